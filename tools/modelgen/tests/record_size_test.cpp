// The size every item takes at each format version where its records
// grow: one small description per item, compiled at the versions around
// each gate. The expected sizes follow the record extents of the format
// (header, fixed part, counted lists, name blocks, closing dwords).
#include <cstdio>

#include "golden.h"

namespace modelgen_test {
namespace {

struct SizeCase {
    const char* body;  // item block, without format line
    uint32_t version;
    uint32_t size;     // bytes of the item
};

uint32_t itemSize(const char* body, uint32_t version)
{
    char head[32];
    std::snprintf(head, sizeof head, "format 0x%04X\n", version);
    Bytes image = compileOk(std::string(head) + body);
    if (image.empty())
        return 0;
    return static_cast<uint32_t>(image.size()) - dwordAt(image, 8);
}

const char kPaper[] = "item 20 PaperSizes\n paper id=1\nend\n";
const char kCustom[] = "item 21 CustomSizeRange\nend\n";
const char kMedia[] = "item 22 MediaTypes\n media id=1\nend\n";
const char kSource[] = "item 24 PaperSources\n source id=1\nend\n";
const char kGroup[] = "item 26 SourceGroups\n group id=1 {\n  source id=2\n }\nend\n";
const char kDuplex[] = "item 25 DuplexUnit\n mode id=1\nend\n";
const char kFinisher[] = "item 27 Finishers\n finisher id=1\nend\n";
const char kPunch[] = "item 27 Finishers\n finisher id=1 {\n  punch id=2\n }\nend\n";
const char kStaple[] = "item 27 Finishers\n finisher id=1 {\n  staple id=2\n }\nend\n";
const char kFinisherBin[] = "item 27 Finishers\n finisher id=1 {\n  bin id=2\n }\nend\n";
const char kBin[] = "item 34 OutputBins\n bin id=1\nend\n";
const char kFont[] = "item 39 DeviceFonts\n font name=\"Courier\"\nend\n";
const char kQuality[] = "item 42 QualityModes\n mode id=1\nend\n";
const char kOption46[] = "item 46 Option46\n values=[1]\nend\n";
const char kPrintMode[] = "item 47 PrintModes\n mode value=1\nend\n";
const char kQuery[] = "item 51 DeviceQueryInfo\nend\n";
const char kQueryAlias[] = "item 51 DeviceQueryInfo\n alias name=\"X\"\nend\n";
const char kErrors[] = "item 53 ErrorReportModes\nend\n";
const char kErrorsMode[] = "item 53 ErrorReportModes\n mode id=1\nend\n";
const char kPjl[] = "item 65 PjlItems\nend\n";
const char kPjlLine[] = "item 65 PjlItems\n pjl item=1 {\n  line text=\"ab\"\n }\nend\n";
const char kPclXl[] = "item 19 PclXlVersion\nend\n";
const char kBooklet[] = "item 29 BookletSupport\nend\n";
const char kJobMode1[] = "item 60 JobMode1\nend\n";
const char kJobMode2[] = "item 73 JobMode2\nend\n";
const char kNup[] = "item 28 NupSupport\nend\n";
const char kDept[] = "item 63 DeptCodeSettings\nend\n";

const SizeCase kCases[] = {
    // Papers: 20 header + 100 (fixed 88, list 1, T, list 2), then the name
    // block, pairs, list 3 and the three closing dwords.
    {kPaper, 0x0108, 20 + 100},
    {kPaper, 0x0109, 20 + 140},
    {kPaper, 0x010B, 20 + 144},
    {kPaper, 0x0110, 20 + 176},
    {kPaper, 0x011A, 20 + 180},
    {kPaper, 0x0122, 20 + 192},
    // Custom sizes: 12 limits and no S/T before 0x0108, 16 from it.
    {kCustom, 0x0107, 4 + 48 + 24 + 4 + 4},
    {kCustom, 0x0108, 4 + 64 + 24 + 4 + 4 + 4 + 4},
    {kCustom, 0x0109, 108 + 40},
    {kCustom, 0x0110, 108 + 72},
    {kCustom, 0x011A, 108 + 72 + 4},
    {kCustom, 0x0120, 108 + 72 + 8},
    {kCustom, 0x0122, 108 + 72 + 20},
    // Media: 8 header + 48; name block 40, 72 from 0x010C; the flags after
    // the last record from 0x012A.
    {kMedia, 0x0101, 8 + 48},
    {kMedia, 0x0109, 8 + 88},
    {kMedia, 0x010C, 8 + 120},
    {kMedia, 0x011A, 8 + 124},
    {kMedia, 0x0122, 8 + 136},
    {kMedia, 0x012A, 8 + 136 + 4},
    // Sources: the name block stays 40; two names from 0x0123.
    {kSource, 0x0101, 8 + 48},
    {kSource, 0x0110, 8 + 88},
    {kSource, 0x0122, 8 + 104},
    {kSource, 0x0123, 8 + 168},
    // Tray groups: 16-byte head (32 from 0x012B), trays, m, a nested
    // source with one more dword from 0x0125.
    {kGroup, 0x0101, 4 + 24 + 48},
    {kGroup, 0x0124, 4 + 24 + 168},
    {kGroup, 0x0125, 4 + 24 + 172},
    {kGroup, 0x012B, 4 + 40 + 172},
    // Duplex: 28 header; modes 80, 84 from 0x0111, 88 from 0x012A; the
    // four limits after the modes from 0x011A.
    {kDuplex, 0x010B, 28 + 80},
    {kDuplex, 0x0111, 28 + 84},
    {kDuplex, 0x011A, 28 + 84 + 16},
    {kDuplex, 0x012A, 28 + 88 + 16},
    // Finishers: head 16 (32 from 0x011C, 76 from 0x0125) and the parts.
    {kFinisher, 0x011A, 4 + 16 + 4},
    {kFinisher, 0x011B, 4 + 16 + 24},
    {kFinisher, 0x011C, 4 + 32 + 16 + 8 + 24 + 8},
    {kFinisher, 0x011D, 4 + 32 + 24},
    {kFinisher, 0x0125, 4 + 76 + 24},
    {kPunch, 0x011B, 4 + 16 + 24 + 24},
    {kPunch, 0x011F, 4 + 16 + 24 + 28 + 16},
    {kPunch, 0x0121, 4 + 32 + 24 + 32},
    {kPunch, 0x0125, 4 + 76 + 24 + 72},
    {kStaple, 0x011B, 4 + 16 + 24 + 16},
    {kStaple, 0x011C, 4 + 32 + 56 + 20},
    {kStaple, 0x0125, 4 + 76 + 24 + 60},
    {kStaple, 0x0129, 4 + 76 + 24 + 92},
    {kFinisherBin, 0x011B, 4 + 16 + 24 + 8 + 8 + 12},
    {kFinisherBin, 0x011C, 4 + 32 + 56 + 16 + 8 + 12},
    {kFinisherBin, 0x011D, 4 + 32 + 24 + 44 + 8 + 12},
    {kFinisherBin, 0x0125, 4 + 76 + 24 + 84 + 8 + 12},
    // Output bins: 20 bytes before 0x011B; head 12/44/84/100 + two lists
    // + 12 from it.
    {kBin, 0x011A, 8 + 20},
    {kBin, 0x011B, 8 + 12 + 8 + 12},
    {kBin, 0x011D, 8 + 44 + 8 + 12},
    {kBin, 0x0125, 8 + 84 + 8 + 12},
    {kBin, 0x012B, 8 + 100 + 8 + 12},
    // Fonts: 104, 168 from 0x0120; a dword after the fonts from 0x011A.
    {kFont, 0x0119, 12 + 104},
    {kFont, 0x011A, 12 + 104 + 4},
    {kFont, 0x0120, 12 + 168 + 4},
    // Quality modes: 28, 36, 40, 44, 52, then three lists.
    {kQuality, 0x0105, 8 + 28},
    {kQuality, 0x0106, 8 + 36},
    {kQuality, 0x010E, 8 + 40},
    {kQuality, 0x010F, 8 + 44},
    {kQuality, 0x0114, 8 + 52},
    {kQuality, 0x011A, 8 + 52 + 12},
    {kOption46, 0x012A, 12},
    {kOption46, 0x012B, 12 + 4 + 64},
    // Print modes: 4, 12, 16, 20; a second header value from 0x012C.
    {kPrintMode, 0x010C, 8 + 4},
    {kPrintMode, 0x010D, 8 + 12},
    {kPrintMode, 0x0112, 8 + 16},
    {kPrintMode, 0x0118, 8 + 20},
    {kPrintMode, 0x012C, 12 + 20},
    // Items that were one fixed record before they held lists.
    {kQuery, 0x0118, 8},
    {kQueryAlias, 0x0119, 12 + 20},
    {kErrors, 0x0112, 8},
    {kErrorsMode, 0x0113, 12 + 48},
    {kPjl, 0x011D, 4},
    {kPjl, 0x011E, 8},
    {kPjlLine, 0x012D, 12 + 20 + 8 + 4},
    // Fixed records: dwords come with the versions whose answers read them;
    // a record with none stored still takes 4 bytes.
    {kPclXl, 0x0125, 4},
    {kPclXl, 0x0126, 4},
    {kPclXl, 0x0128, 8},
    {kPclXl, 0x012C, 12},
    {kBooklet, 0x0101, 16},
    {kBooklet, 0x010C, 20},
    {kBooklet, 0x011A, 48},
    {kBooklet, 0x011B, 60},
    {kNup, 0x010B, 4},
    {kNup, 0x010C, 12},
    {kNup, 0x011A, 36},
    {kJobMode1, 0x0119, 8},
    {kJobMode1, 0x011A, 24},
    {kJobMode1, 0x012E, 88},
    {kJobMode2, 0x0119, 4},
    {kJobMode2, 0x011A, 24},
    {kDept, 0x012A, 8},
    {kDept, 0x012B, 48},
};

TEST(ModelRecordSizes, FollowTheDeclaredFormatVersion)
{
    for (const SizeCase& c : kCases) {
        uint32_t got = itemSize(c.body, c.version);
        EXPECT_EQ(got, c.size) << "format 0x" << std::hex << c.version << std::dec << ":\n" << c.body;
    }
}

TEST(ModelRecordSizes, ListsAndTextsAddTheirLength)
{
    // Paper with 3 values in list 1, 2 pairs and a 5-character name block.
    EXPECT_EQ(itemSize("item 20 PaperSizes\n paper id=1 list1=[1,2,3] pairs=[1,2,3,4]\nend\n", 0x010B),
              20u + 144 + 12 + 16);
    // Link record: 8 + the text area (6 characters + NUL, padded to 8).
    EXPECT_EQ(itemSize("item 18 LinkTexts\n link id=1 text=\"abcdef\"\nend\n", 0x0101), 4u + 8 + 8);
    // Halftone matrix 3 × 3: 16 + 9 bytes padded to 12.
    EXPECT_EQ(itemSize("item 43 HalftoneMatrices\n matrix width=3 height=3\nend\n", 0x0101), 4u + 16 + 12);
    // Constraint rule with two values; installed-option set with two ids.
    EXPECT_EQ(itemSize("item 95 ConstraintPairs\n rule item=1 values=[2,3]\nend\n", 0x0101), 4u + 8 + 8);
    EXPECT_EQ(itemSize("item 37 InstalledOptionDefaults\n set items=[25,26]\nend\n", 0x0101), 4u + 4 + 8);
    // Prior-print check: 16 header + one list-1 record with one entry.
    EXPECT_EQ(itemSize("item 71 PriorPrintCheck\n list1 id=1 {\n  entry key=1 value=2\n }\nend\n", 0x0116),
              16u + 16 + 8);
}

}  // namespace
}  // namespace modelgen_test
