// The table of every item the model data format defines.
#include <map>

#include "item_families.h"

namespace modelgen {
namespace {

const std::map<int64_t, const ItemSpec*>& byId()
{
    static const std::map<int64_t, const ItemSpec*> table = [] {
        std::map<int64_t, const ItemSpec*> t;
        for (const auto* family : {&textItems(), &paperItems(), &unitItems(), &renderingItems(),
                                     &deviceItems(), &fixedItems()})
            for (const ItemSpec& spec : *family)
                t.emplace(spec.id, &spec);
        return t;
    }();
    return table;
}

}  // namespace

const ItemSpec* findItem(int64_t id)
{
    auto it = byId().find(id);
    return it == byId().end() ? nullptr : it->second;
}

const ItemSpec* findItemByName(std::string_view name)
{
    for (const auto& [id, spec] : byId())
        if (spec->name == name)
            return spec;
    return nullptr;
}

// The directory always has room for every id the format defines, so that
// a lookup of any id stays inside it.
int highestItemId() { return 96; }

}  // namespace modelgen
