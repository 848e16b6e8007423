// The shipped sample models: both descriptions compile, the files the
// build made are exactly what they compile to, and the items the driver
// set looks up by name say what the models are.
#include <cstring>
#include <fstream>
#include <sstream>

#include "golden.h"

namespace modelgen_test {
namespace {

// Longest PJL format the driver reads: char[56] with its NUL.
constexpr size_t kLongestPjlFormat = 55;

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Sample {
    const char* description;
    const char* file;
    uint32_t format;
};

const Sample kSamples[] = {
    {"k9pt75c.txt", "K9PT75C.DAT", 0x012F},
    {"k9pt20m.txt", "K9PT20M.DAT", 0x0126},
};

Bytes compileSample(const Sample& s)
{
    std::string path = std::string(WINPLAT_SOURCE_DIR) + "/resources/models/" + s.description;
    std::string text = readText(path);
    EXPECT_FALSE(text.empty()) << path;
    modelgen::Result r = modelgen::compile(text, s.description);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.bytes;
}

std::string textAt(const Bytes& b, size_t at, size_t limit)
{
    std::string s;
    while (at < b.size() && s.size() < limit && b[at] != 0)
        s += static_cast<char>(b[at++]);
    return s;
}

std::string plainText(const Bytes& image, uint16_t id) { return textAt(itemBytes(image, id), 0, 260); }

std::string sizedText(const Bytes& image, uint16_t id)
{
    Bytes item = itemBytes(image, id);
    return dwordAt(item, 0) == 0 ? std::string() : textAt(item, 4, dwordAt(item, 0));
}

std::string moduleName(const Bytes& image, uint16_t entry)
{
    Bytes item = itemBytes(image, 7);
    uint32_t n = dwordAt(item, 0);
    for (uint32_t i = 0; i < n; ++i) {
        size_t rec = 4 + 24 * i;
        if ((dwordAt(item, rec) & 0xFFFF) == entry)
            return textAt(item, rec + 8, 16);
    }
    return {};
}

TEST(ModelSamples, CompileAndMatchTheBuiltFiles)
{
    for (const Sample& s : kSamples) {
        Bytes image = compileSample(s);
        ASSERT_FALSE(image.empty()) << s.description;
        EXPECT_EQ(dwordAt(image, 20), s.format << 16) << s.description;
        EXPECT_EQ(dwordAt(image, 4), image.size()) << s.description;

        std::string built = readText(std::string(WINPLAT_BIN_DIR) + "/models/" + s.file);
        ASSERT_FALSE(built.empty()) << "the build did not make models/" << s.file;
        EXPECT_TRUE(sameBytes(Bytes(built.begin(), built.end()), image)) << s.file;
    }
}

TEST(ModelSamples, NameTheDeliverablesByTheirFileNames)
{
    for (const Sample& s : kSamples) {
        Bytes image = compileSample(s);
        EXPECT_EQ(plainText(image, 1), "K9PTSP.DLL") << s.file;
        EXPECT_EQ(plainText(image, 2) + "2k.Dll", "K9PTUI2k.Dll") << s.file;
        EXPECT_EQ(plainText(image, 3), "K9PTGC2K.DLL") << s.file;
        EXPECT_FALSE(plainText(image, 4).empty()) << s.file << ": resource module";
        EXPECT_EQ(moduleName(image, 1), "QVRXAC32.DLL") << s.file;
        EXPECT_EQ(moduleName(image, 2), "QVRXPC32.DLL") << s.file;
        EXPECT_EQ(moduleName(image, 3), "QVRXDC32.DLL") << s.file;
        EXPECT_EQ(moduleName(image, 10), "K9PTDI32.DLL") << s.file;
        EXPECT_EQ(sizedText(image, 14), "PCL XL") << s.file;
        EXPECT_FALSE(sizedText(image, 11).empty()) << s.file;
        EXPECT_FALSE(sizedText(image, 15).empty()) << s.file;
    }
}

TEST(ModelSamples, ColourModelDeclaresItsClassResolutionsAndJobTypes)
{
    Bytes image = compileSample(kSamples[0]);
    EXPECT_EQ(dwordAt(itemBytes(image, 19), 0), 0x20001u) << "PCL XL class 2.1";
    Bytes res = itemBytes(image, 41);
    ASSERT_EQ(dwordAt(res, 0), 2u) << "two resolutions";
    EXPECT_EQ(dwordAt(res, 12 + 4), 600u);
    EXPECT_EQ(dwordAt(res, 24 + 4), 1200u);
    EXPECT_NE(dwordAt(itemBytes(image, 40), 0), 0u) << "colour";
    EXPECT_EQ(dwordAt(itemBytes(image, 25), 0) & 0x2, 0x2u) << "standard duplex unit";
    EXPECT_GE(dwordAt(itemBytes(image, 27), 0), 2u) << "no-finisher record and the staple finisher";
    EXPECT_EQ(dwordAt(itemBytes(image, 26), 0), 2u) << "feed cabinet and large-capacity feeder";
    for (uint16_t id : {35, 36, 60, 61, 62, 63, 21, 65, 71})
        EXPECT_FALSE(itemBytes(image, id).empty()) << "item " << id;
}

TEST(ModelSamples, MonochromeModelIsMinimal)
{
    Bytes image = compileSample(kSamples[1]);
    EXPECT_EQ(dwordAt(itemBytes(image, 19), 0), 0x20000u) << "PCL XL class 2.0";
    EXPECT_EQ(dwordAt(itemBytes(image, 40), 0), 0u) << "monochrome";
    EXPECT_EQ(dwordAt(itemBytes(image, 41), 0), 1u) << "one resolution";
    EXPECT_EQ(dwordAt(itemBytes(image, 24), 0), 2u) << "automatic and Tray 1";
    for (uint16_t id : {25, 26, 27, 34, 35, 36, 60, 61, 62, 63})
        EXPECT_TRUE(itemBytes(image, id).empty()) << "item " << id << " is an option the model lacks";
}

TEST(ModelSamples, JobHeaderFormatsFitTheirField)
{
    Bytes pjl = itemBytes(compileSample(kSamples[0]), 65);
    uint32_t count = dwordAt(pjl, 8);
    ASSERT_GT(count, 0u);
    size_t at = 12;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t item = dwordAt(pjl, at);
        uint32_t lines = dwordAt(pjl, at + 16);
        at += 20;
        for (uint32_t k = 0; k < lines; ++k) {
            uint32_t area = dwordAt(pjl, at + 4);
            std::string text = textAt(pjl, at + 8, area);
            EXPECT_LE(text.size(), kLongestPjlFormat) << "PJL item " << item << ": " << text;
            at += 8 + area;
        }
    }
    EXPECT_EQ(at, pjl.size()) << "records end where the item ends";
}

}  // namespace
}  // namespace modelgen_test
