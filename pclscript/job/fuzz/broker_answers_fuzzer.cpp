// The answers the driver takes back from a block the broker (or anything
// else holding the name) left behind: the first byte picks the prompt
// type, the rest is the block. Nothing is read outside the block or a
// text field, and the job's device mode keeps its sizes.
#include "job/broker_blocks.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static constexpr DWORD kTypes[] = {1, 4, 8, 2};
  const DWORD type = kTypes[data[0] % 4];
  // A copy of exactly the block's bytes, so that a read past it is seen.
  const std::vector<uint8_t> block(data + 1, data + size);
  modeldata::WorkingDevmode dm{};
  dm.dm.dmSize = 220;
  dm.dm.dmDriverExtra = 1100;
  pclscript::readJobInputAnswers(block.data(), block.size(), type,
                                 modeldata::PrivateDevmodeView(dm.privatePart, modeldata::PrivateLayout::k1100));
  pclscript::readPriorCheckAnswer(block.data(), block.size(), dm);
  if (dm.dm.dmSize != 220 || dm.dm.dmDriverExtra != 1100) std::abort();
  return 0;
}
