// The model checks the revision makes of papers, sources and media.
#include "model_answers.h"
#include "revise.h"

#include <modeldata/model_records.h>

#include <algorithm>

namespace modeldata {

int IsValidPaperSource(const ModelData* image, uint16_t source) {
  IdAndNameId record{};
  DWORD count = 0;
  if (AskInto(image, kPaperSources, source, 1, &record, sizeof(record), &count) == ERROR_SUCCESS &&
      count == 1 && record.id == source) {
    return 1;
  }
  const Answer groups = AskAll(image, kSourceGroups, 0, 2);
  for (DWORD g = 0; groups.ok() && g < groups.count; ++g) {
    TrayGroupRecord group;
    std::memcpy(&group, groups.record(g, sizeof(group)), sizeof(group));
    for (uint16_t i = 0; i < std::min<uint16_t>(group.nestedCount, 4); ++i) {
      if (group.nested[i] == source) return 1;
    }
  }
  return 0;
}

int IsValidMediaType(const ModelData* image, uint32_t media) {
  const uint16_t id = static_cast<uint16_t>(media);
  IdAndNameId record{};
  DWORD count = 0;
  return AskInto(image, kMediaTypes, id, 1, &record, sizeof(record), &count) == ERROR_SUCCESS &&
                 count == 1 && record.id == id
             ? 1
             : 0;
}

namespace {

// A limit at 600 dpi in 0.1 mm: ((dots / 6) x 254) / 100, each division
// truncating.
int32_t DotsAt600ToTenthMm(uint16_t dots) { return ((dots / 6) * 254) / 100; }

// Limits of kind 1: largest width, length (0.1 mm) at 0 and 1; largest
// width, length (dots) at 2 and 3; smallest width, length (0.1 mm) at 4
// and 5; smallest width, length (dots) at 6 and 7.
bool WithinRange(const ModelData* image, uint16_t item, int16_t width, int16_t length) {
  CustomSizeRangeRecord range{};
  if (AskRecord(image, item, 0, 1, &range) != ERROR_SUCCESS) return false;
  const uint16_t* l = range.limits;
  const int32_t minWidth = std::min<int32_t>(l[4], DotsAt600ToTenthMm(l[6]));
  const int32_t maxWidth = std::max<int32_t>(l[0], DotsAt600ToTenthMm(l[2]));
  const int32_t minLength = std::min<int32_t>(l[5], DotsAt600ToTenthMm(l[7]));
  const int32_t maxLength = std::max<int32_t>(l[1], DotsAt600ToTenthMm(l[3]));
  return width >= minWidth && width <= maxWidth && length >= minLength && length <= maxLength;
}

}  // namespace

int CheckPaperSize(const ModelData* image, uint16_t paperId, int16_t width, int16_t length) {
  if (paperId == 0) return 0;
  const int16_t id = static_cast<int16_t>(paperId);
  const bool customUser = id == DMPAPER_USER && width > 0 && length > 0;
  if (id < 456 && !customUser) {
    IdAndNameId record{};
    return AskRecord(image, kPaperSizes, paperId, 3, &record) == ERROR_SUCCESS ? 1 : 0;
  }
  if (WithinRange(image, kCustomSizeRange, width, length)) return 2;
  return WithinRange(image, kCustomSizeRange2, width, length) ? 2 : 0;
}

}  // namespace modeldata
