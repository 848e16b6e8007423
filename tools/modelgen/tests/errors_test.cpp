// Refused descriptions: each error names the line it was found on.
#include <gtest/gtest.h>

#include "modelgen.h"

namespace modelgen_test {
namespace {

struct ErrorCase {
    const char* text;
    const char* error;  // the whole expected message, with file and line
};

const ErrorCase kCases[] = {
    // Items.
    {"format 0x0101\nitem 8 Nothing\nend\n", "m.txt:2: unknown item id 8"},
    {"format 0x0101\n\nitem 97 Beyond\nend\n", "m.txt:3: unknown item id 97"},
    {"format 0x0101\nitem 20 PaperSize\nend\n", "m.txt:2: unknown item name 'PaperSize' (item 20 is PaperSizes)"},
    {"format 0x0101\nitem 21 PaperSizes\nend\n", "m.txt:2: item 21 is CustomSizeRange; PaperSizes is item 20"},
    {"format 0x0101\nitem 11 ModelName\nend\nitem 11 ModelName\nend\n", "m.txt:4: item 11 given twice"},
    {"format 0x0101\ndirectory 10\nitem 11 ModelName\nend\n",
     "m.txt:3: item 11 lies beyond the directory of 10 entries"},
    // Fields and records.
    {"format 0x0101\nitem 20 PaperSizes\n paper id=1 widht=2100\nend\n",
     "m.txt:3: unknown field 'widht' in the paper record"},
    {"format 0x0101\nitem 20 PaperSizes\n resolution=600\n resolution=300\nend\n",
     "m.txt:4: field 'resolution' given twice in the paper sizes item"},
    {"format 0x0101\nitem 27 Finishers\n finisher id=1 {\n   unit id=2\n }\nend\n",
     "m.txt:4: unknown record 'unit' in the finisher record"},
    {"format 0x0101\nitem 7 ModuleList\n module id=1 name=\"K9PTSP-LONGNAME.DLL\"\nend\n",
     "m.txt:3: text of field 'name' is longer than 15 characters"},
    {"format 0x0101\nitem 7 ModuleList\n module id=65536\nend\n",
     "m.txt:3: value 65536 of field 'id' does not fit its 16 bits"},
    {"format 0x0101\nitem 13 PrintRate\n d0=0x100000000\nend\n",
     "m.txt:3: value 4294967296 of field 'd0' does not fit its 32 bits"},
    {"format 0x0101\nitem 13 PrintRate\n d0=\"fast\"\nend\n", "m.txt:3: field 'd0' takes a number"},
    {"format 0x0101\nitem 11 ModelName\n text=5\nend\n", "m.txt:3: field 'text' takes a text \"...\""},
    {"format 0x0101\nitem 20 PaperSizes\n paper margins=[1,2,3,4,5]\nend\n",
     "m.txt:3: field 'margins' holds at most 4 values in format 0x0101"},
    {"format 0x0110\nitem 20 PaperSizes\n paper pairs=[1,2,3]\nend\n",
     "m.txt:3: field 'pairs' takes pairs: an even number of values"},
    {"format 0x0101\nitem 43 HalftoneMatrices\n matrix width=2 height=2 thresholds=[1,2,3,4,5]\nend\n",
     "m.txt:3: field 'thresholds' holds at most 4 bytes"},
    {"format 0x0101\nitem 69 ToneCurves\n curve curve=[256]\nend\n",
     "m.txt:3: value 256 in field 'curve' is out of range"},
    // Format versions.
    {"format 0x010B\nitem 25 DuplexUnit\n mode id=1 {\n   x1=2\n   x4=3\n }\nend\n",
     "m.txt:5: field 'x4' needs format 0x0111 or newer (this file is 0x010B)"},
    {"format 0x0120\nitem 20 PaperSizes\n paper id=1 alt=[1,2,3]\nend\n",
     "m.txt:3: field 'alt' needs format 0x0122 or newer (this file is 0x0120)"},
    {"format 0x011A\nitem 27 Finishers\n finisher id=1 {\n  punch id=1\n }\nend\n",
     "m.txt:4: record 'punch' needs format 0x011B or newer (this file is 0x011A)"},
    {"format 0x011B\nitem 27 Finishers\n finisher id=1 {\n  entry id=1\n }\nend\n",
     "m.txt:4: record 'entry' is not stored from format 0x011B on (this file is 0x011B)"},
    {"format 0x011C\nitem 27 Finishers\n finisher id=1 {\n  bin id=1 {\n   paper id=1\n  }\n }\nend\n",
     "m.txt:5: record 'paper' is not stored in format 0x011C (only before 0x011C and from 0x011D)"},
    {"format 0x011B\nitem 34 OutputBins\n bin id=1 x=1 {\n  head=[1]\n }\nend\n",
     "m.txt:4: field 'head' needs format 0x011D or newer (this file is 0x011B)"},
    {"format 0x0101\nitem 19 PclXlVersion\n d0=0x20001\nend\n",
     "m.txt:3: field 'd0' needs format 0x0126 or newer (this file is 0x0101)"},
    {"format 0x012E\nitem 60 JobMode1\n d16=1\nend\n",
     "m.txt:3: field 'd16' is not stored from format 0x012E on (this file is 0x012E)"},
    // The header.
    {"item 11 ModelName\nend\n", "m.txt:1: the description has no 'format' line"},
    {"# a model\nformat 0x0130\n", "m.txt:2: format 0x0130 is outside 0x0101 to 0x012F"},
    {"format 0x0100\n", "m.txt:1: format 0x0100 is outside 0x0101 to 0x012F"},
    {"format 0x0101\nformat 0x0102\n", "m.txt:2: format given twice"},
    {"format 0x0101\ndirectory 5000\n", "m.txt:2: directory of 5000 entries is too large"},
    // Syntax.
    {"format 0x0101\nitem 11 ModelName\n text=\"open\nend\n", "m.txt:3: unterminated text"},
    {"format 0x0101\nitem 11 ModelName\n", "m.txt:3: missing 'end' for the block of line 2"},
    {"format 0x0101\nitem 20 PaperSizes\n paper id=1 {\n  width=1\nend\n",
     "m.txt:6: missing '}' for the block of line 3"},
    {"format 0x0101\nitem 13 PrintRate\n d0 = 5 $\nend\n", "m.txt:3: unexpected character '$'"},
    {"format 0x0101\nitem 46 Option46\n values=[1, 2\n   3]\nend\n",
     "m.txt:4: expected ',' or ']' in the list, found number 3"},
    {"format 0x0101\nitem 46 Option46\n values=[5..1]\nend\n", "m.txt:3: range runs backwards"},
    {"format 0x0101\nitem 13 PrintRate\n d0=12abc\nend\n", "m.txt:3: malformed number"},
    {"format 0x0101\nwidth=3\n", "m.txt:2: expected 'format', 'directory' or 'item', found 'width'"},
};

TEST(ModelErrors, NameTheLineAndTheFault)
{
    for (const ErrorCase& c : kCases) {
        modelgen::Result r = modelgen::compile(c.text, "m.txt");
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_TRUE(r.bytes.empty()) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace modelgen_test
