// Feeds arbitrary text to the description compiler: it must either
// produce an image whose header is consistent or an error, never crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "modelgen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    modelgen::Result r = modelgen::compile(text, "fuzz");
    if (r.ok()) {
        if (r.bytes.size() < 24 || r.bytes[0] != 'L' || r.bytes[1] != 'Q')
            std::abort();
        uint32_t total = r.bytes[4] | r.bytes[5] << 8 | r.bytes[6] << 16 | uint32_t{r.bytes[7]} << 24;
        if (total != r.bytes.size())
            std::abort();
    } else if (!r.bytes.empty()) {
        std::abort();
    }
    return 0;
}
