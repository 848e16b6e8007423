// Any bytes: the decoder reports problems, never reads out of bounds.
#include "testing/pclxl/job.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pclxl::Job job = pclxl::decode(std::string_view(reinterpret_cast<const char*>(data), size));
  (void)job.dump();
  return 0;
}
