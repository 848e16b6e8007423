#include "query.h"

namespace modeldata {

DWORD BeginQueryWalk(Query& q, ModelItemCursor& cursor, int16_t selector) {
  const DWORD opened = q.view.Open(q.image);
  if (opened != ERROR_SUCCESS) return opened;
  cursor.Selector = selector;
  return BeginItemWalk(q.view, q.id, &cursor);
}

DWORD LookUp(Query& q, uint32_t* item) {
  const DWORD opened = q.view.Open(q.image);
  if (opened != ERROR_SUCCESS) return opened;
  return FindModelDataItem(q.view, static_cast<int16_t>(q.id), item);
}

DWORD RefuseKind(const Query& q) {
  q.SetCount(0);
  return ERROR_NOT_SUPPORTED;
}

void PutText(uint8_t* field, size_t size, std::string_view text) {
  if (size == 0) return;
  const size_t n = text.size() < size ? text.size() : size - 1;
  if (n != 0) std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, size - n);
}

bool SizeCheck(const Query& q, uint64_t needed, DWORD* result) {
  if (needed > 0xFFFFFFFFu) {
    // No image that fits in memory holds this many records.
    *result = ERROR_INVALID_DATA;
    return false;
  }
  if (q.out == nullptr) {
    *q.pcb = static_cast<DWORD>(needed);
    q.SetCount(0);
    *result = ERROR_SUCCESS;
    return false;
  }
  if (*q.pcb < needed) {
    *q.pcb = static_cast<DWORD>(needed);
    q.SetCount(0);
    *result = ERROR_INSUFFICIENT_BUFFER;
    return false;
  }
  return true;
}

}  // namespace modeldata
