// Item layouts as tables: each item, and each kind of record inside an
// item, is a sequence of stored elements in file order. An element exists
// only for a range of format versions, which is how records grow (or move
// their fields) with newer formats: the encoder writes exactly the elements
// whose range holds the file's version, so every record comes out at the
// size that version gives it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace modelgen {

// Format versions are the high 16 bits of the header's version dword.
constexpr uint16_t kOldestFormat = 0x0101;
constexpr uint16_t kNewestFormat = 0x012F;
constexpr uint32_t kNoUpperBound = 0x10000;

enum class ElementType {
    U32,       // one stored scalar (u32); signed or unsigned values
    U16,       // a 16-bit half of a dword, for records that store two u16
    U32Array,  // a fixed number of u32 (size = entries); short lists are zero-filled
    Chars,     // char[size] holding a NUL-terminated ANSI text
    Text,      // a NUL-terminated text, zero-padded to a multiple of 4
    SizedText, // u32 area length, then the text area (NUL-terminated, padded to 4);
               // an absent text stores length 0 and no area
    List,      // counted list: u32 n, n u32
    PairList,  // counted list of pairs: u32 n, n {u32 a, u32 b}; given flat
    Count,     // u32 number of the rows of another element (ref)
    Records,   // rows of one record layout, preceded by their count unless
               // a Count element stores it elsewhere
    Bytes,     // size bytes (or ref1 × ref2 when those name fields), padded to 4
};

struct Layout;

struct Element {
    ElementType type = ElementType::U32;
    std::string_view name;
    uint32_t from = kOldestFormat;   // first format version that stores it
    uint32_t until = kNoUpperBound;  // first format version that no longer does
    uint32_t size = 0;               // Chars/Bytes bytes, U32Array entries
    const Layout* layout = nullptr;  // Records: the record layout
    bool counted = true;             // Records: count stored right before
    std::string_view ref;            // Count: counted rows; Bytes: width field
    std::string_view ref2;           // Bytes: height field
    int64_t fallback = 0;            // U32/U16: value when not given

    Element since(uint32_t v) const { Element e = *this; e.from = v; return e; }
    Element before(uint32_t v) const { Element e = *this; e.until = v; return e; }
    Element within(uint32_t v1, uint32_t v2) const { Element e = *this; e.from = v1; e.until = v2; return e; }
    Element orElse(int64_t v) const { Element e = *this; e.fallback = v; return e; }
    Element uncounted() const { Element e = *this; e.counted = false; return e; }
    bool storedIn(uint32_t v) const { return v >= from && v < until; }
};

struct Layout {
    std::string_view what;  // used in messages: "paper record", "item header"
    std::vector<Element> elements;
};

inline Element element(ElementType type, std::string_view n)
{
    Element e;
    e.type = type;
    e.name = n;
    return e;
}
inline Element u32(std::string_view n) { return element(ElementType::U32, n); }
inline Element u16(std::string_view n) { return element(ElementType::U16, n); }
inline Element u32s(std::string_view n, uint32_t count)
{
    Element e = element(ElementType::U32Array, n);
    e.size = count;
    return e;
}
inline Element chars(std::string_view n, uint32_t size)
{
    Element e = element(ElementType::Chars, n);
    e.size = size;
    return e;
}
inline Element text(std::string_view n) { return element(ElementType::Text, n); }
inline Element sizedText(std::string_view n) { return element(ElementType::SizedText, n); }
inline Element list(std::string_view n) { return element(ElementType::List, n); }
inline Element pairs(std::string_view n) { return element(ElementType::PairList, n); }
inline Element countOf(std::string_view rows)
{
    Element e = element(ElementType::Count, rows);
    e.ref = rows;
    return e;
}
inline Element records(std::string_view tag, const Layout& layout)
{
    Element e = element(ElementType::Records, tag);
    e.layout = &layout;
    return e;
}
inline Element bytes(std::string_view n, uint32_t size)
{
    Element e = element(ElementType::Bytes, n);
    e.size = size;
    return e;
}
inline Element matrix(std::string_view n, std::string_view width, std::string_view height)
{
    Element e = element(ElementType::Bytes, n);
    e.ref = width;
    e.ref2 = height;
    return e;
}

// One item of the model data: its id, its name as the description writes
// it, and the layout of its data at the item's offset.
struct ItemSpec {
    uint16_t id;
    std::string_view name;
    const Layout* layout;
};

// Every item the format defines, by id; null for an id it does not.
const ItemSpec* findItem(int64_t id);
const ItemSpec* findItemByName(std::string_view name);
int highestItemId();

}  // namespace modelgen
