// Items of one fixed record of dwords at the item offset. Their fields are
// named by stored offset: d0 is the dword at +0, d12 the one at +12, s16 a
// char[32] at +16. A dword is stored from the first format version whose
// answers read it, so a file of an older version holds a shorter record.
#include <array>
#include <string>

#include "item_families.h"

namespace modelgen {
namespace {

constexpr uint32_t kLongestRecord = 124;  // item 55: dwords 0 to 120

std::string_view dwordName(uint32_t offset)
{
    static const std::array<std::string, kLongestRecord / 4> names = [] {
        std::array<std::string, kLongestRecord / 4> n;
        for (uint32_t i = 0; i < n.size(); ++i)
            n[i] = "d" + std::to_string(4 * i);
        return n;
    }();
    return names.at(offset / 4);
}

// Dwords first..last (offsets, step 4), stored in [from, until).
std::vector<Element> dwords(uint32_t first, uint32_t last, uint32_t from = kOldestFormat,
                            uint32_t until = kNoUpperBound)
{
    std::vector<Element> out;
    for (uint32_t off = first; off <= last; off += 4)
        out.push_back(u32(dwordName(off)).within(from, until));
    return out;
}

Layout fixed(std::vector<std::vector<Element>> parts)
{
    Layout l{"fixed record", {}};
    for (auto& p : parts)
        l.elements.insert(l.elements.end(), p.begin(), p.end());
    return l;
}

// The job modes: from 0x012E two names come in at +16 and +56 and the
// dwords that sat at +16 and +20 move to +48 and +52.
Layout jobMode(uint32_t firstFrom)
{
    return fixed({
        dwords(0, 4, firstFrom),
        dwords(8, 12, 0x011A),
        dwords(16, 20, 0x011A, 0x012E),
        {chars("s16", 32).since(0x012E)},
        dwords(48, 52, 0x012E),
        {chars("s56", 32).since(0x012E)},
    });
}

const Layout kD0 = fixed({dwords(0, 0)});
const Layout kD0D4 = fixed({dwords(0, 4)});
const Layout kPclXlVersion = fixed({dwords(0, 0, 0x0126), dwords(4, 4, 0x0128), dwords(8, 8, 0x012C)});
const Layout kMaxCopies = fixed({dwords(0, 0), dwords(4, 4, 0x012B)});
const Layout kNupSupport = fixed({dwords(0, 0), dwords(4, 8, 0x010C), dwords(12, 32, 0x011A)});
// Booklet support moved its later dwords back by 12 bytes in 0x011B; the
// offsets name the position in the file of the declared version.
const Layout kBookletSupport = fixed({dwords(0, 12), dwords(16, 16, 0x010C), dwords(20, 44, 0x011A),
                                      dwords(48, 56, 0x011B)});
const Layout kZoomRange = fixed({dwords(0, 8), dwords(12, 12, 0x010C)});
const Layout kColorSupport = fixed({dwords(0, 0), dwords(4, 8, 0x011A)});
const Layout kD0ToD8 = fixed({dwords(0, 8)});
const Layout kD0ToD12 = fixed({dwords(0, 12)});
const Layout kD0ToD16 = fixed({dwords(0, 16)});
const Layout kReverseOrder = fixed({dwords(0, 0), dwords(4, 4, 0x0128)});
const Layout kColorSettings = fixed({dwords(0, 120)});
const Layout kCoverSheets = fixed({dwords(0, 0), dwords(4, 16, 0x011A)});
const Layout kJobMode = jobMode(kOldestFormat);
const Layout kLateJobMode = jobMode(0x011A);
const Layout kDeptCode = fixed({dwords(0, 4), dwords(8, 12, 0x012B), {chars("s16", 32).since(0x012B)}});
const Layout kPosterSupport = fixed({dwords(0, 0), dwords(4, 4, 0x010C), dwords(8, 16, 0x011A)});
const Layout kRotate180 = fixed({dwords(0, 0, 0x011A)});
const Layout kBandingMode = fixed({dwords(0, 8, 0x0126), dwords(12, 12, 0x0127)});
const Layout kLevelRange78 = fixed({dwords(0, 20, 0x012C)});
const Layout kDriverFlags = fixed({dwords(0, 12, 0x012B)});
const Layout kPageFeatureMask = fixed({dwords(0, 4, 0x012F)});

}  // namespace

const std::vector<ItemSpec>& fixedItems()
{
    static const std::vector<ItemSpec> items{
        {12, "Value12", &kD0},
        {13, "PrintRate", &kD0},
        {19, "PclXlVersion", &kPclXlVersion},
        {23, "MaxCopies", &kMaxCopies},
        {28, "NupSupport", &kNupSupport},
        {29, "BookletSupport", &kBookletSupport},
        {30, "FitToPaperSupport", &kD0},
        {31, "ZoomRange", &kZoomRange},
        {38, "CollateSupport", &kD0D4},
        {40, "ColorSupport", &kColorSupport},
        {44, "GrayWeights", &kD0ToD8},
        {45, "LevelRange45", &kD0ToD16},
        {48, "Option48", &kD0D4},
        {49, "Option49", &kD0D4},
        {50, "ReverseOrderSupport", &kReverseOrder},
        {52, "Option52", &kD0ToD12},
        {54, "Option54", &kD0D4},
        {55, "ColorSettings", &kColorSettings},
        {56, "Option56", &kD0D4},
        {57, "CoverSheets", &kCoverSheets},
        {58, "WatermarkSupport", &kD0},
        {59, "OverlaySupport", &kD0},
        {60, "JobMode1", &kJobMode},
        {61, "JobMode4", &kJobMode},
        {62, "JobMode5", &kJobMode},
        {63, "DeptCodeSettings", &kDeptCode},
        {64, "SortModes", &kD0D4},
        {66, "Option66", &kD0},
        {67, "PosterSupport", &kPosterSupport},
        {68, "PrivateSourceFlags", &kD0},
        {72, "Rotate180Support", &kRotate180},
        {73, "JobMode2", &kLateJobMode},
        {74, "JobMode3", &kLateJobMode},
        {77, "BandingMode", &kBandingMode},
        {78, "LevelRange78", &kLevelRange78},
        {79, "DriverFlags", &kDriverFlags},
        {96, "PageFeatureMask", &kPageFeatureMask},
    };
    return items;
}

}  // namespace modelgen
