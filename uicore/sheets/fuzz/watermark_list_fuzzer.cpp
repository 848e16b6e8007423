// libFuzzer target of the watermark list reader: any bytes as the list
// file. Every record kept is within its ranges, and a list written from
// what was read reads back the same.
#include "watermark_list_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uicore::WatermarkRecord> records;
  if (!uicore::ParseWatermarkList(data, size, &records)) return 0;
  for (const uicore::WatermarkRecord& r : records) {
    if (r.pointSize() < uicore::kMinPointSize || r.pointSize() > uicore::kMaxPointSize) __builtin_trap();
    if (r.angleTenths() < 0 || r.angleTenths() > uicore::kMaxAngleTenths || r.frame() > 2) __builtin_trap();
    if (r.name().size() > 63 || r.text().size() > 63 || r.faceName().size() > 31) __builtin_trap();
  }
  const std::vector<uint8_t> again = uicore::BuildWatermarkList(records);
  std::vector<uicore::WatermarkRecord> back;
  if (!uicore::ParseWatermarkList(again.data(), again.size(), &back) || back.size() != records.size()) {
    __builtin_trap();
  }
  for (size_t i = 0; i < back.size(); ++i) {
    if (!uicore::IsSameWatermark(back[i], records[i])) __builtin_trap();
  }
  return 0;
}
