// Device items: device query information, error report modes, PJL items,
// the prior-print check, capability flags, the value lists and the
// constraint pairs. Items 51, 53 and 65 were single fixed records in older
// formats and keep their first dwords when they grow lists.
#include "item_families.h"

namespace modelgen {
namespace {

const Layout kAlias{"alias record", {u32("value"), chars("name", 16)}};

const Layout kDeviceQueryInfo{"device query info item", {
    u32("flags"),
    u32("value"),
    countOf("alias").since(0x0119),
    records("alias", kAlias).since(0x0119).uncounted(),
}};

const Layout kErrorReportMode{"error report mode record", {
    u32("id"),
    u32("a"),
    u32("b"),
    u32("c"),
    chars("name", 32),
}};

const Layout kErrorReportModes{"error report modes item", {
    u32("flags"),
    u32("default"),  // its low 16 bits are used
    countOf("mode").since(0x0113),
    records("mode", kErrorReportMode).since(0x0113).uncounted(),
}};

// A PJL text variant of one PJL item.
const Layout kPjlLine{"PJL text record", {u32("variant"), sizedText("text")}};

const Layout kPjlItem{"PJL item record", {
    u32("item"),
    u32s("values", 3),
    records("line", kPjlLine),
}};

const Layout kPjlItems{"PJL items item", {
    u32("flags"),
    u32("value").since(0x011E),
    countOf("pjl").since(0x012D),
    records("pjl", kPjlItem).since(0x012D).uncounted(),
}};

const Layout kCheckEntry{"check entry record", {u32("key"), u32("value")}};

const Layout kCheck{"check record", {
    u32("id"),
    u32("a"),
    u32("b"),
    records("entry", kCheckEntry),
}};

// Two lists whose counts both stand in the header, list 1's records
// followed by list 2's.
const Layout kPriorPrintCheck{"prior-print check item", {
    u32("flags").since(0x0116),
    u32("value").since(0x0116),
    countOf("list1").since(0x0116),
    countOf("list2").since(0x0116),
    records("list1", kCheck).since(0x0116).uncounted(),
    records("list2", kCheck).since(0x0116).uncounted(),
}};

const Layout kCapability{"capability record", {u32("id"), u32("value")}};
const Layout kCapabilityFlags{"capability flags item", {records("flag", kCapability)}};

const Layout kValueList{"value list item", {list("values")}};

const Layout kConstraintRule{"constraint record", {u32("item"), list("values")}};
const Layout kConstraintPairs{"constraint pairs item", {records("rule", kConstraintRule)}};

}  // namespace

const std::vector<ItemSpec>& deviceItems()
{
    static const std::vector<ItemSpec> items{
        {51, "DeviceQueryInfo", &kDeviceQueryInfo},
        {53, "ErrorReportModes", &kErrorReportModes},
        {65, "PjlItems", &kPjlItems},
        {71, "PriorPrintCheck", &kPriorPrintCheck},
        {76, "CapabilityFlags", &kCapabilityFlags},
        {80, "ValueList80", &kValueList},
        {81, "ValueList81", &kValueList},
        {82, "ValueList82", &kValueList},
        {83, "ValueList83", &kValueList},
        {84, "ValueList84", &kValueList},
        {85, "ValueList85", &kValueList},
        {86, "ValueList86", &kValueList},
        {87, "ValueList87", &kValueList},
        {88, "ValueList88", &kValueList},
        {89, "ValueList89", &kValueList},
        {90, "ValueList90", &kValueList},
        {91, "ValueList91", &kValueList},
        {92, "ValueList92", &kValueList},
        {93, "ValueList93", &kValueList},
        {94, "ValueList94", &kValueList},
        {95, "ConstraintPairs", &kConstraintPairs},
    };
    return items;
}

}  // namespace modelgen
