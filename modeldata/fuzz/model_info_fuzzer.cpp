// Fuzz target: mdGetMyPrinterInfo over arbitrary images. Every input is
// asked every question (all ids, kinds and a few indexes, with and without
// a buffer, with an exact and a too small one). The image is held in a
// block of exactly its size and its TotalSize is made to match, as a loader
// would only accept it then; any read or write outside the image or the
// buffers is a finding.
#include "printer_info.h"
#include "tests/info_sweep.h"

#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8 || size > (1u << 20)) return 0;
  std::unique_ptr<uint8_t[]> image(new uint8_t[size]);
  std::memcpy(image.get(), data, size);
  modeldata::store_u32(image.get() + modeldata::header::kTotalSize, static_cast<uint32_t>(size));
  const WORD extraIndex = size > 24 ? modeldata::load_u16(data + size - 2) : 3;
  modeldata::testing::SweepQueries(&modeldata::GetMyPrinterInfo,
                                   reinterpret_cast<const ModelData*>(image.get()), extraIndex,
                                   [](WORD, WORD, DWORD, DWORD result) {
                                     if (!modeldata::testing::IsContractResult(result)) std::abort();
                                   });
  return 0;
}
