// Rendering items: device fonts, resolutions, quality modes, halftone
// matrices, item 46's value list, print modes, tone curves and the
// resource id table.
#include "item_families.h"

namespace modelgen {
namespace {

// Device font: 104 bytes, 168 with the alternate name from 0x0120.
const Layout kFont{"font record", {
    chars("name", 64),
    u32("a"),
    u32("b"),
    chars("name2", 32),
    chars("alternate", 64).since(0x0120),
}};

const Layout kDeviceFonts{"device fonts item", {
    u32("flags"),
    u32("value"),  // its low 16 bits are used
    countOf("font"),
    records("font", kFont).uncounted(),
    u32("extra").since(0x011A),  // right after the last font
}};

const Layout kResolution{"resolution record", {u32("id"), u32("x"), u32("y")}};

const Layout kResolutions{"resolutions item", {
    countOf("resolution"),
    u32("value"),
    u32("default"),
    records("resolution", kResolution).uncounted(),
}};

// Quality mode: 28 bytes, 36 from 0x0106, 40 in 0x010E, 44 to 0x0113, 52
// from 0x0114, followed by three counted lists from 0x011A.
const Layout kQualityMode{"quality mode record", {
    u32("id"),
    u32("name_id"),
    u32("a"),
    u32("b"),
    u32("c"),
    u32("d"),  // its low 16 bits are used
    u32("e"),
    u32("x_dpi").since(0x0106),
    u32("y_dpi").since(0x0106),
    u32("f").since(0x010E),
    u32("g").since(0x010F),
    u32("h").since(0x0114),
    u32("i").since(0x0114),
    list("list1").since(0x011A),
    list("list2").since(0x011A),
    list("list3").since(0x011A),
}};

const Layout kQualityModes{"quality modes item", {
    countOf("mode"),
    u32("default"),
    records("mode", kQualityMode).uncounted(),
}};

// Halftone matrix: width × height threshold bytes, padded to 4.
const Layout kMatrix{"halftone matrix record", {
    u32("id"),
    u32("width"),
    u32("height"),
    u32("value"),
    matrix("thresholds", "width", "height"),
}};

const Layout kHalftoneMatrices{"halftone matrices item", {records("matrix", kMatrix)}};

const Layout kOption46{"option 46 item", {
    u32("value"),
    list("values"),
    u32("extra").since(0x012B),  // right after the last value
    chars("name", 32).since(0x012B),
    chars("name2", 32).since(0x012B),
}};

// Print mode: only the value before 0x010D; then id, name id and value,
// flags from 0x0112 and one more dword from 0x0118.
const Layout kPrintMode{"print mode record", {
    u32("id").since(0x010D),
    u32("name_id").since(0x010D),
    u32("value"),
    u32("flags").since(0x0112),
    u32("extra").since(0x0118),
}};

const Layout kPrintModes{"print modes item", {
    countOf("mode"),
    u32("default"),
    u32("value2").since(0x012C),
    records("mode", kPrintMode).uncounted(),
}};

const Layout kToneCurve{"tone curve record", {u32("id"), u32("value"), bytes("curve", 256)}};
const Layout kToneCurves{"tone curves item", {records("curve", kToneCurve)}};

const Layout kResourceId{"resource id record", {u32("key"), u32("resource")}};
const Layout kResourceIdTable{"resource id table item", {records("entry", kResourceId)}};

}  // namespace

const std::vector<ItemSpec>& renderingItems()
{
    static const std::vector<ItemSpec> items{
        {39, "DeviceFonts", &kDeviceFonts},
        {41, "Resolutions", &kResolutions},
        {42, "QualityModes", &kQualityModes},
        {43, "HalftoneMatrices", &kHalftoneMatrices},
        {46, "Option46", &kOption46},
        {47, "PrintModes", &kPrintModes},
        {69, "ToneCurves", &kToneCurves},
        {70, "ResourceIdTable", &kResourceIdTable},
    };
    return items;
}

}  // namespace modelgen
