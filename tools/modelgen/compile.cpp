// The image: a 24-byte header, the item directory right after it, then the
// items in id order, each starting on a 4-byte boundary.
//
//   0  "LQSP"           signature
//   4  total size       of the whole image
//   8  directory end    first byte after the directory
//  12  directory offset (24)
//  16  reserved         0
//  20  format version   in the high 16 bits
#include "modelgen.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "description.h"
#include "encoder.h"
#include "layout.h"

namespace modelgen {
namespace {

constexpr uint32_t kHeaderSize = 24;
// A directory of more entries than this is a typo, not a model.
constexpr int64_t kMaxDirectoryEntries = 4096;

void store32(std::vector<uint8_t>& image, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        image[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

std::string hex4(int64_t v)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%04llX", static_cast<unsigned long long>(v));
    return buf;
}

uint32_t checkedFormat(const Description& d)
{
    if (d.format < 0)
        throw DescriptionError(1, "the description has no 'format' line");
    if (d.format < kOldestFormat || d.format > kNewestFormat)
        throw DescriptionError(d.formatLine, "format " + hex4(d.format) + " is outside " + hex4(kOldestFormat) +
                                                 " to " + hex4(kNewestFormat));
    return static_cast<uint32_t>(d.format);
}

uint32_t checkedDirectory(const Description& d)
{
    if (d.directoryEntries < 0)
        return static_cast<uint32_t>(highestItemId());
    if (d.directoryEntries > kMaxDirectoryEntries)
        throw DescriptionError(d.directoryLine, "directory of " + std::to_string(d.directoryEntries) +
                                                    " entries is too large");
    return static_cast<uint32_t>(d.directoryEntries);
}

const ItemSpec& checkedItem(const ItemBlock& block, uint32_t entries)
{
    const ItemSpec* spec = findItem(block.id);
    if (!spec)
        throw DescriptionError(block.line, "unknown item id " + std::to_string(block.id));
    if (spec->name != block.name) {
        const ItemSpec* named = findItemByName(block.name);
        if (named)
            throw DescriptionError(block.line, "item " + std::to_string(block.id) + " is " +
                                                   std::string(spec->name) + "; " + block.name + " is item " +
                                                   std::to_string(named->id));
        throw DescriptionError(block.line, "unknown item name '" + block.name + "' (item " +
                                               std::to_string(block.id) + " is " + std::string(spec->name) + ")");
    }
    if (block.id > entries)
        throw DescriptionError(block.line, "item " + std::to_string(block.id) + " lies beyond the directory of " +
                                               std::to_string(entries) + " entries");
    return *spec;
}

std::vector<uint8_t> build(const Description& d)
{
    uint32_t version = checkedFormat(d);
    uint32_t entries = checkedDirectory(d);

    std::vector<const ItemBlock*> blocks;
    std::set<int64_t> ids;
    for (const ItemBlock& b : d.items) {
        checkedItem(b, entries);
        if (!ids.insert(b.id).second)
            throw DescriptionError(b.line, "item " + std::to_string(b.id) + " given twice");
        blocks.push_back(&b);
    }
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const ItemBlock* a, const ItemBlock* b) { return a->id < b->id; });

    const uint32_t directoryEnd = kHeaderSize + 4 * entries;
    std::vector<uint8_t> image(directoryEnd, 0);
    for (const ItemBlock* b : blocks) {
        const ItemSpec& spec = *findItem(b->id);
        size_t start = image.size();
        encodeBlock(*spec.layout, b->body, version, image);
        // An item of no bytes would share its offset with the next item or
        // sit at the end of the image, where no item offset may point.
        if (image.size() == start)
            image.resize(start + 4, 0);
        while (image.size() % 4 != 0)
            image.push_back(0);
        store32(image, kHeaderSize + 4 * (b->id - 1), static_cast<uint32_t>(start));
    }
    // The directory end must lie below the total size even without items.
    if (image.size() == directoryEnd)
        image.resize(directoryEnd + 4, 0);
    if (image.size() > UINT32_MAX)
        throw DescriptionError(1, "the model data would exceed 4 GiB");

    image[0] = 'L';
    image[1] = 'Q';
    image[2] = 'S';
    image[3] = 'P';
    store32(image, 4, static_cast<uint32_t>(image.size()));
    store32(image, 8, directoryEnd);
    store32(image, 12, kHeaderSize);
    store32(image, 16, 0);
    store32(image, 20, version << 16);
    return image;
}

}  // namespace

Result compile(std::string_view description, std::string_view sourceName)
{
    Result r;
    try {
        r.bytes = build(parseDescription(description));
    } catch (const DescriptionError& e) {
        r.bytes.clear();
        r.error = std::string(sourceName) + ":" + std::to_string(e.line()) + ": " + e.what();
    }
    return r;
}

}  // namespace modelgen
