#include "defaults.h"

#include "model_answers.h"

#include <modeldata/model_records.h>

#include <cstring>

namespace modeldata {

int GetPaperDimensions(const ModelData* image, uint16_t paperId, uint16_t* width, uint16_t* length) {
  if (image == nullptr || width == nullptr || length == nullptr) return 0;
  const int16_t id = static_cast<int16_t>(paperId);
  if (id >= 456 || id == 256 || id == 0) return 0;
  *width = 0;
  *length = 0;
  PaperSizeRecord record{};
  if (AskRecord(image, kPaperSizes, paperId, 4, &record) != ERROR_SUCCESS) return 0;
  *width = record.width;
  *length = record.length;
  return 1;
}

DWORD SetDefaultDevmode(const ModelData* image, DEVMODEA* out, const SystemFacts& facts) {
  if (image == nullptr) return ERROR_INVALID_DATA;
  if (!IsUsableDevmode(out)) return ERROR_INVALID_PARAMETER;
  const AnsiDevmode dm(out);
  std::memset(dm.bytes() + kDevmodeHeadSize, 0, dm.blockSize() - kDevmodeHeadSize);
  const DWORD result = SetPublicDefaults(image, dm, facts);
  if (result != ERROR_SUCCESS) return result;
  return SetPrivateDefaults(image, dm, facts);
}

}  // namespace modeldata
