// Fuzz target: mdReviseDevmode over arbitrary device modes against the
// sample colour model. The first input byte steers the harness so that the
// fuzzer reaches the revision itself often:
//   bits 0-1  private size: as given, 908, 1100, 1100
//   bit 2     dmSize 156 (the ANSI DEVMODE)
//   bit 3     write the private signature
//   bits 4-5  mode: 2, 2, 1, the byte's high nibble (any other mode)
//   bit 6     revise in place (one block as input and output)
//   bit 7     metric country
// The device modes are blocks of exactly dmSize + dmDriverExtra bytes, as
// the callers make them; any access outside them is a finding.
#include "revise.h"

#include <modeldata/private_devmode.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace {

const std::vector<uint8_t>& SampleModel() {
  static const std::vector<uint8_t> bytes = [] {
    std::ifstream file(MODELDATA_FUZZ_SAMPLE_MODEL, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (b.empty()) std::abort();
    return b;
  }();
  return bytes;
}

struct Block {
  std::unique_ptr<uint8_t[]> bytes;
  DEVMODEA* dm() const { return reinterpret_cast<DEVMODEA*>(bytes.get()); }
};

Block MakeDevmode(const uint8_t* data, size_t size, uint8_t control) {
  uint8_t head[40] = {};
  std::memcpy(head, data, size < sizeof(head) ? size : sizeof(head));
  uint16_t dmSize = modeldata::load_u16(head + 36);
  uint16_t extra = modeldata::load_u16(head + 38);
  if (control & 0x4) dmSize = 156;
  switch (control & 0x3) {
    case 1: extra = 908; break;
    case 2:
    case 3: extra = 1100; break;
    default: break;
  }
  const size_t total = size_t{dmSize} + extra;
  Block block{std::unique_ptr<uint8_t[]>(new uint8_t[total < 40 ? 40 : total]())};
  std::memcpy(block.bytes.get(), data, size < total ? size : total);
  if (total >= 40) {
    modeldata::store_u16(block.bytes.get() + 36, dmSize);
    modeldata::store_u16(block.bytes.get() + 38, extra);
  }
  // A private part that would overlap the header has no signature to set.
  if ((control & 0x8) && dmSize >= 40 && total >= size_t{dmSize} + 4) {
    modeldata::store_u32(block.bytes.get() + dmSize, modeldata::kPrivateSignature);
  }
  return block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 70000) return 0;
  const uint8_t control = data[0];
  const auto* image = reinterpret_cast<const ModelData*>(SampleModel().data());
  const modeldata::SystemFacts facts{(control & 0x80) != 0, false};
  DWORD mode = 2;
  switch ((control >> 4) & 0x3) {
    case 2: mode = 1; break;
    case 3: mode = control >> 4; break;
    default: break;
  }
  Block in = MakeDevmode(data + 1, size - 1, control);
  if (control & 0x40) {
    modeldata::ReviseDevmode(image, in.dm(), in.dm(), mode, facts);
    return 0;
  }
  // The output has the input's sizes, filled with the defaults first as
  // the interface core does.
  const DEVMODEA* dm = in.dm();
  const size_t total = size_t{dm->dmSize} + dm->dmDriverExtra;
  Block out{std::unique_ptr<uint8_t[]>(new uint8_t[total < 40 ? 40 : total]())};
  std::memcpy(out.bytes.get(), in.bytes.get(), 40);
  modeldata::ReviseDevmode(image, nullptr, out.dm(), 1, facts);
  modeldata::ReviseDevmode(image, in.dm(), out.dm(), mode, facts);
  return 0;
}
