// Helpers for golden-byte tests of model data images: little-endian
// builders for expected bytes, and a comparison that reports the first
// differing dword with its offset instead of two hex blobs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "modelgen.h"

namespace modelgen_test {

using Bytes = std::vector<uint8_t>;

// Expected bytes assembled piece by piece, each piece commented at the call.
class Golden {
public:
    Golden& u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b_.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    Golden& u32s(std::initializer_list<uint32_t> vs)
    {
        for (uint32_t v : vs)
            u32(v);
        return *this;
    }
    Golden& u16(uint16_t v)
    {
        b_.push_back(static_cast<uint8_t>(v));
        b_.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    // A text in a field of exactly size bytes, NUL-filled.
    Golden& chars(std::string_view s, size_t size)
    {
        std::string t(s);
        t.resize(size, '\0');
        b_.insert(b_.end(), t.begin(), t.end());
        return *this;
    }
    Golden& zeros(size_t n)
    {
        b_.insert(b_.end(), n, 0);
        return *this;
    }
    Golden& raw(std::initializer_list<uint8_t> vs)
    {
        b_.insert(b_.end(), vs);
        return *this;
    }
    const Bytes& bytes() const { return b_; }
    size_t size() const { return b_.size(); }

private:
    Bytes b_;
};

inline uint32_t dwordAt(const Bytes& b, size_t at)
{
    uint32_t v = 0;
    for (size_t i = 0; i < 4 && at + i < b.size(); ++i)
        v |= uint32_t{b[at + i]} << (8 * i);
    return v;
}

inline std::string dwordDump(const Bytes& b, size_t at)
{
    char buf[64];
    if (at >= b.size())
        return "(past the end)";
    std::snprintf(buf, sizeof buf, "0x%08X (%u)", dwordAt(b, at), dwordAt(b, at));
    return buf;
}

// Compares actual bytes of an image region with the expected ones; on a
// mismatch names the first differing dword as an offset from `base`.
inline ::testing::AssertionResult sameBytes(const Bytes& actual, const Bytes& expected, size_t base = 0)
{
    size_t n = std::max(actual.size(), expected.size());
    for (size_t i = 0; i < n; ++i) {
        if (i < actual.size() && i < expected.size() && actual[i] == expected[i])
            continue;
        size_t at = i & ~size_t{3};
        return ::testing::AssertionFailure()
               << "first difference at offset " << (base + at) << " (+" << at << "): expected "
               << dwordDump(expected, at) << ", got " << dwordDump(actual, at) << "; sizes expected "
               << expected.size() << ", got " << actual.size();
    }
    return ::testing::AssertionSuccess();
}

// Compiles a description that must be valid.
inline Bytes compileOk(std::string_view text)
{
    modelgen::Result r = modelgen::compile(text, "test.txt");
    EXPECT_TRUE(r.ok()) << r.error;
    return r.bytes;
}

// The data of item `id` of a compiled image: from its directory offset to
// the next item's offset (or the end of the image).
inline Bytes itemBytes(const Bytes& image, uint16_t id)
{
    uint32_t dir = dwordAt(image, 12);
    uint32_t end = dwordAt(image, 8);
    uint32_t at = dwordAt(image, dir + 4 * (id - 1));
    if (at == 0)
        return {};
    uint32_t next = static_cast<uint32_t>(image.size());
    for (uint32_t e = dir; e + 4 <= end; e += 4) {
        uint32_t o = dwordAt(image, e);
        if (o > at && o < next)
            next = o;
    }
    return Bytes(image.begin() + at, image.begin() + next);
}

}  // namespace modelgen_test
