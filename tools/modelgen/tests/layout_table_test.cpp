// The item table itself: every defined id has one layout, and no layout
// stores one name twice at any version (the encoder could not tell which
// element a field means).
#include <gtest/gtest.h>

#include "modelgen.h"

#include <set>
#include <string>

#include "layout.h"

namespace modelgen_test {
namespace {

using modelgen::Element;
using modelgen::ElementType;
using modelgen::Layout;

bool overlap(const Element& a, const Element& b) { return a.from < b.until && b.from < a.until; }

void checkLayout(const Layout& layout, const std::string& where, std::set<const Layout*>& seen)
{
    if (!seen.insert(&layout).second)
        return;
    const auto& el = layout.elements;
    for (size_t i = 0; i < el.size(); ++i) {
        EXPECT_LT(el[i].from, el[i].until) << where << ": '" << el[i].name << "' has an empty version range";
        bool isRow = el[i].type == ElementType::Records;
        for (size_t j = i + 1; j < el.size(); ++j) {
            bool otherRow = el[j].type == ElementType::Records;
            if (el[i].type == ElementType::Count || el[j].type == ElementType::Count || isRow != otherRow)
                continue;
            if (el[i].name == el[j].name) {
                EXPECT_FALSE(overlap(el[i], el[j])) << where << ": '" << el[i].name << "' twice at one version";
            }
        }
        if (el[i].type == ElementType::Count) {
            bool found = false;
            for (const Element& r : el)
                found = found || (r.type == ElementType::Records && r.name == el[i].ref && !r.counted &&
                                  r.from == el[i].from && r.until == el[i].until);
            EXPECT_TRUE(found) << where << ": count of '" << el[i].ref << "' has no uncounted rows beside it";
        }
        if (isRow) {
            ASSERT_NE(el[i].layout, nullptr) << where;
            checkLayout(*el[i].layout, where + "/" + std::string(el[i].name), seen);
        }
    }
}

TEST(ModelLayoutTable, EveryDefinedIdHasALayoutAndANameOfItsOwn)
{
    std::set<std::string_view> names;
    for (int id = 1; id <= modelgen::highestItemId(); ++id) {
        const modelgen::ItemSpec* spec = modelgen::findItem(id);
        if (id == 8 || id == 9) {
            EXPECT_EQ(spec, nullptr) << "id " << id << " is not an item";
            continue;
        }
        ASSERT_NE(spec, nullptr) << "id " << id << " has no layout";
        EXPECT_EQ(spec->id, id);
        EXPECT_TRUE(names.insert(spec->name).second) << "name " << spec->name << " used twice";
        EXPECT_EQ(modelgen::findItemByName(spec->name), spec);
    }
    EXPECT_EQ(modelgen::findItem(0), nullptr);
    EXPECT_EQ(modelgen::findItem(97), nullptr);
}

TEST(ModelLayoutTable, NoNameIsStoredTwiceAtOneVersion)
{
    std::set<const Layout*> seen;
    for (int id = 1; id <= modelgen::highestItemId(); ++id)
        if (const modelgen::ItemSpec* spec = modelgen::findItem(id))
            checkLayout(*spec->layout, std::string(spec->name), seen);
}

}  // namespace
}  // namespace modelgen_test

namespace modelgen_test {
namespace {

// Every item compiles empty at every format version: a layout whose
// counts, lists or version ranges did not fit together would fail here.
TEST(ModelLayoutTable, EveryItemCompilesEmptyAtEveryVersion)
{
    for (uint32_t v = modelgen::kOldestFormat; v <= modelgen::kNewestFormat; ++v) {
        std::string text = "format " + std::to_string(v) + "\n";
        for (int id = 1; id <= modelgen::highestItemId(); ++id)
            if (const modelgen::ItemSpec* spec = modelgen::findItem(id))
                text += "item " + std::to_string(id) + " " + std::string(spec->name) + "\nend\n";
        modelgen::Result r = modelgen::compile(text, "all.txt");
        ASSERT_TRUE(r.ok()) << "format 0x" << std::hex << v << ": " << r.error;
        ASSERT_GE(r.bytes.size(), 24u + 4 * 96 + 4 * 94) << "every item takes at least 4 bytes";
    }
}

}  // namespace
}  // namespace modelgen_test
