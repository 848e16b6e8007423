// Layout-driven writer of item data. Checks come first (every field and row
// of the block must name an element the version stores), then the elements
// the version stores are written in order; anything not given is zero.
#include "encoder.h"

#include <cstdio>
#include <map>
#include <string>

namespace modelgen {
namespace {

// Upper bound for a matrix of threshold bytes (width × height); model
// matrices are a few kilobytes, so this only stops typos.
constexpr int64_t kMaxMatrixBytes = 1 << 24;

std::string hex4(uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", v);
    return buf;
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void padTo4(std::vector<uint8_t>& out, size_t start)
{
    while ((out.size() - start) % 4 != 0)
        out.push_back(0);
}

bool isRowElement(const Element& e) { return e.type == ElementType::Records; }
bool isFieldElement(const Element& e) { return e.type != ElementType::Records && e.type != ElementType::Count; }

// Refuses a name that the layout has, but not at this version, naming the
// versions that do store it.
[[noreturn]] void refuseVersion(const std::vector<const Element*>& variants, const std::string& what,
                                const std::string& name, uint32_t version, int line)
{
    uint32_t newer = kNoUpperBound;
    uint32_t lastUntil = 0;
    for (const Element* e : variants) {
        if (e->from > version && e->from < newer)
            newer = e->from;
        if (e->until <= version && e->until > lastUntil)
            lastUntil = e->until;
    }
    if (newer != kNoUpperBound && lastUntil != 0)
        throw DescriptionError(line, what + " '" + name + "' is not stored in format " + hex4(version) +
                                         " (only before " + hex4(lastUntil) + " and from " + hex4(newer) + ")");
    if (newer != kNoUpperBound)
        throw DescriptionError(line, what + " '" + name + "' needs format " + hex4(newer) +
                                         " or newer (this file is " + hex4(version) + ")");
    throw DescriptionError(line, what + " '" + name + "' is not stored from format " + hex4(lastUntil) +
                                     " on (this file is " + hex4(version) + ")");
}

class BlockWriter {
public:
    BlockWriter(const Layout& layout, const Node& node, uint32_t version, std::vector<uint8_t>& out)
        : layout_(layout), node_(node), version_(version), out_(out) {}

    void run()
    {
        check();
        for (const Element& e : layout_.elements)
            if (e.storedIn(version_))
                write(e);
    }

private:
    void check()
    {
        std::map<std::string, int> seen;
        for (const Field& f : node_.fields) {
            if (!seen.emplace(f.key, f.line).second)
                throw DescriptionError(f.line, "field '" + f.key + "' given twice in the " +
                                                   std::string(layout_.what));
            std::vector<const Element*> variants;
            for (const Element& e : layout_.elements)
                if (isFieldElement(e) && e.name == f.key)
                    variants.push_back(&e);
            if (variants.empty())
                throw DescriptionError(f.line, "unknown field '" + f.key + "' in the " + std::string(layout_.what));
            const Element* stored = nullptr;
            for (const Element* e : variants)
                if (e->storedIn(version_))
                    stored = e;
            if (!stored)
                refuseVersion(variants, "field", f.key, version_, f.line);
            fields_[stored] = &f;
        }
        for (const Node& r : node_.rows) {
            std::vector<const Element*> variants;
            for (const Element& e : layout_.elements)
                if (isRowElement(e) && e.name == r.tag)
                    variants.push_back(&e);
            if (variants.empty())
                throw DescriptionError(r.line, "unknown record '" + r.tag + "' in the " + std::string(layout_.what));
            bool stored = false;
            for (const Element* e : variants)
                stored = stored || e->storedIn(version_);
            if (!stored)
                refuseVersion(variants, "record", r.tag, version_, r.line);
        }
    }

    const Field* given(const Element& e) const
    {
        auto it = fields_.find(&e);
        return it == fields_.end() ? nullptr : it->second;
    }

    int64_t number(const Element& e, const Field& f, int64_t lo, int64_t hi) const
    {
        if (f.value.type != Value::Type::Number)
            throw DescriptionError(f.line, "field '" + f.key + "' takes a number");
        if (f.value.number < lo || f.value.number > hi)
            throw DescriptionError(f.line, "value " + std::to_string(f.value.number) + " of field '" + f.key +
                                               "' does not fit its " +
                                               (e.type == ElementType::U16 ? "16" : "32") + " bits");
        return f.value.number;
    }

    const std::vector<int64_t>& numbers(const Field& f) const
    {
        if (f.value.type != Value::Type::List)
            throw DescriptionError(f.line, "field '" + f.key + "' takes a list [...]");
        return f.value.list;
    }

    void checkListValues(const Field& f, int64_t lo, int64_t hi) const
    {
        for (int64_t v : f.value.list)
            if (v < lo || v > hi)
                throw DescriptionError(f.line, "value " + std::to_string(v) + " in field '" + f.key +
                                                   "' is out of range");
    }

    const std::string& textOf(const Field& f) const
    {
        if (f.value.type != Value::Type::Text)
            throw DescriptionError(f.line, "field '" + f.key + "' takes a text \"...\"");
        return f.value.text;
    }

    int64_t scalarValue(const Element& e, int64_t lo, int64_t hi)
    {
        int64_t v = e.fallback;
        if (const Field* f = given(e))
            v = number(e, *f, lo, hi);
        values_[std::string(e.name)] = v;
        return v;
    }

    void write(const Element& e)
    {
        const Field* f = given(e);
        switch (e.type) {
        case ElementType::U32:
            put32(out_, static_cast<uint32_t>(scalarValue(e, INT32_MIN, UINT32_MAX)));
            break;
        case ElementType::U16:
            put16(out_, static_cast<uint16_t>(scalarValue(e, INT16_MIN, UINT16_MAX)));
            break;
        case ElementType::U32Array: {
            std::vector<int64_t> v;
            if (f) {
                v = numbers(*f);
                checkListValues(*f, INT32_MIN, UINT32_MAX);
                if (v.size() > e.size)
                    throw DescriptionError(f->line, "field '" + f->key + "' holds at most " +
                                                        std::to_string(e.size) + " values in format " +
                                                        hex4(version_));
            }
            v.resize(e.size, 0);
            for (int64_t x : v)
                put32(out_, static_cast<uint32_t>(x));
            break;
        }
        case ElementType::Chars: {
            std::string s = f ? textOf(*f) : std::string();
            if (s.size() + 1 > e.size)
                throw DescriptionError(f->line, "text of field '" + f->key + "' is longer than " +
                                                    std::to_string(e.size - 1) + " characters");
            s.resize(e.size, '\0');
            out_.insert(out_.end(), s.begin(), s.end());
            break;
        }
        case ElementType::Text: {
            size_t start = out_.size();
            std::string s = f ? textOf(*f) : std::string();
            out_.insert(out_.end(), s.begin(), s.end());
            out_.push_back(0);
            padTo4(out_, start);
            break;
        }
        case ElementType::SizedText: {
            if (!f) {
                put32(out_, 0);
                break;
            }
            const std::string& s = textOf(*f);
            size_t area = (s.size() + 1 + 3) / 4 * 4;
            put32(out_, static_cast<uint32_t>(area));
            size_t start = out_.size();
            out_.insert(out_.end(), s.begin(), s.end());
            out_.push_back(0);
            padTo4(out_, start);
            break;
        }
        case ElementType::List: {
            std::vector<int64_t> v;
            if (f) {
                v = numbers(*f);
                checkListValues(*f, INT32_MIN, UINT32_MAX);
            }
            put32(out_, static_cast<uint32_t>(v.size()));
            for (int64_t x : v)
                put32(out_, static_cast<uint32_t>(x));
            break;
        }
        case ElementType::PairList: {
            std::vector<int64_t> v;
            if (f) {
                v = numbers(*f);
                checkListValues(*f, INT32_MIN, UINT32_MAX);
                if (v.size() % 2 != 0)
                    throw DescriptionError(f->line, "field '" + f->key + "' takes pairs: an even number of values");
            }
            put32(out_, static_cast<uint32_t>(v.size() / 2));
            for (int64_t x : v)
                put32(out_, static_cast<uint32_t>(x));
            break;
        }
        case ElementType::Count:
            put32(out_, static_cast<uint32_t>(rowCount(e.ref)));
            break;
        case ElementType::Records:
            if (e.counted)
                put32(out_, static_cast<uint32_t>(rowCount(e.name)));
            for (const Node& r : node_.rows)
                if (r.tag == e.name)
                    BlockWriter(*e.layout, r, version_, out_).run();
            break;
        case ElementType::Bytes:
            writeBytes(e, f);
            break;
        }
    }

    size_t rowCount(std::string_view tag) const
    {
        size_t n = 0;
        for (const Node& r : node_.rows)
            n += r.tag == tag;
        return n;
    }

    void writeBytes(const Element& e, const Field* f)
    {
        int64_t size = e.size;
        if (!e.ref.empty()) {
            auto w = values_.find(std::string(e.ref));
            auto h = values_.find(std::string(e.ref2));
            int64_t width = w == values_.end() ? 0 : w->second;
            int64_t height = h == values_.end() ? 0 : h->second;
            size = (width < 0 || height < 0) ? -1 : width * height;
            if (size < 0 || size > kMaxMatrixBytes)
                throw DescriptionError(f ? f->line : node_.line, std::string(e.ref) + " × " +
                                                                     std::string(e.ref2) + " of the " +
                                                                     std::string(layout_.what) + " is out of range");
        }
        std::vector<int64_t> v;
        if (f) {
            v = numbers(*f);
            checkListValues(*f, 0, 255);
            if (static_cast<int64_t>(v.size()) > size)
                throw DescriptionError(f->line, "field '" + f->key + "' holds at most " + std::to_string(size) +
                                                    " bytes");
        }
        v.resize(static_cast<size_t>(size), 0);
        size_t start = out_.size();
        for (int64_t x : v)
            out_.push_back(static_cast<uint8_t>(x));
        padTo4(out_, start);
    }

    const Layout& layout_;
    const Node& node_;
    uint32_t version_;
    std::vector<uint8_t>& out_;
    std::map<const Element*, const Field*> fields_;
    std::map<std::string, int64_t> values_;
};

}  // namespace

void encodeBlock(const Layout& layout, const Node& node, uint32_t version, std::vector<uint8_t>& out)
{
    BlockWriter(layout, node, version, out).run();
}

}  // namespace modelgen
