#include "item_cursor.h"

#include "record_layouts.h"

#include <modeldata/model_data.h>

namespace modeldata {

namespace {

enum class StepKind { Size, NoNext, EndWalk };

struct Step {
  StepKind kind = StepKind::NoNext;
  uint64_t size = 0;
};

Step Fixed(uint64_t size) { return {StepKind::Size, size}; }
Step Until(uint64_t record, uint64_t end) { return {StepKind::Size, end - record}; }

// The size of the record at `record`, by item id and format version.
Step RecordSize(const ImageView& view, const ModelItemCursor& c, uint64_t record) {
  const uint16_t v = view.version();
  const uint16_t id = c.ItemId;
  if (id >= 80 && id <= 94) return Fixed(4);
  switch (id) {
    case 7: return Fixed(24);
    case 18: return Fixed(8 + uint64_t{view.u32(record + 4)});
    case 20: return Until(record, ParsePaperRecord(view, record).end);
    case 22: return Until(record, ParseSourceMediaRecord(view, record, SourceMediaKind::Media).end);
    case 24: return Until(record, ParseSourceMediaRecord(view, record, SourceMediaKind::Source).end);
    case 25:
      if (v < 0x010B) return {StepKind::EndWalk, 0};
      if (v <= 0x0110) return Fixed(80);
      if (v <= 0x0129) return Fixed(84);
      return Fixed(88);
    case 26: return Until(record, ParseTrayGroup(view, record).end);
    case 27: return Until(record, ParseFinisher(view, record).end);
    case 32:
    case 51: return Fixed(20);
    case 33:
    case 35:
    case 36: return Fixed(16);
    case 34:
      if (v < 0x011B) return Fixed(20);
      return Until(record, ParseOutputBin(view, record).end);
    case 37: return Fixed(4 + 4 * uint64_t{view.u32(record)});
    case 39: return Fixed(v < 0x0120 ? 104 : 168);
    case 41: return Fixed(12);
    case 42: return Until(record, ParseQualityMode(view, record).end);
    case 43: {
      const uint64_t cells = uint64_t{view.u32(record + 4)} * view.u32(record + 8);
      return Fixed(16 + ((cells + 3) & ~uint64_t{3}));
    }
    case 46: return Fixed(4);
    case 47:
      if (v < 0x010D) return Fixed(4);
      if (v <= 0x0111) return Fixed(12);
      if (v <= 0x0117) return Fixed(16);
      return Fixed(20);
    case 53: return Fixed(48);
    case 65: return Until(record, PjlRecordEnd(view, record));
    case 69: return Fixed(264);
    case 70:
    case 76: return Fixed(8);
    case 71:
      if (c.Selector == 1 || c.Selector == 2) return Until(record, PriorCheckRecordEnd(view, record));
      return {StepKind::NoNext, 0};
    case 95: return Fixed(8 + 4 * uint64_t{view.u32(record + 4)});
    default: return {StepKind::NoNext, 0};
  }
}

// Start of a counted walk: n at item + countAt, first record at item +
// firstAt. An empty item is an error (50) or a walk without records.
DWORD StartCounted(const ImageView& view, ModelItemCursor* c, uint32_t countAt, uint32_t firstAt,
                   bool emptyIsSuccess) {
  const int32_t n = view.i32(uint64_t{c->Item} + countAt);
  if (view.overrun()) return ERROR_INVALID_DATA;
  if (n <= 0) return emptyIsSuccess ? ERROR_SUCCESS : ERROR_NOT_SUPPORTED;
  if (uint64_t{c->Item} + firstAt >= view.total()) return ERROR_INVALID_DATA;
  c->Count = n;
  c->Current = c->Item + firstAt;
  c->Remaining = n - 1;
  return ERROR_SUCCESS;
}

DWORD StartText(const ImageView& view, ModelItemCursor* c) {
  if (view.u32(c->Item) == 0) return view.overrun() ? ERROR_INVALID_DATA : ERROR_NOT_SUPPORTED;
  c->Current = c->Item + 4;
  return ERROR_SUCCESS;
}

DWORD StartPdlName(const ImageView& view, ModelItemCursor* c) {
  if (c->Selector < 0 || c->Selector > 2) return ERROR_SUCCESS;  // no record: the empty text
  if (c->Selector < 2) return StartText(view, c);
  if (view.version() < 0x012D) return ERROR_NOT_SUPPORTED;
  const uint64_t n0 = view.u32(c->Item);
  const uint32_t flag = view.u32(c->Item + 4 + n0);
  if (view.overrun()) return ERROR_INVALID_DATA;
  if (flag == 0) return ERROR_NOT_SUPPORTED;
  if (c->Item + 8 + n0 >= view.total()) return ERROR_INVALID_DATA;
  c->Current = static_cast<uint32_t>(c->Item + 8 + n0);
  return ERROR_SUCCESS;
}

DWORD StartPriorCheck(const ImageView& view, ModelItemCursor* c) {
  if (view.version() < 0x0116) return ERROR_SUCCESS;
  if (c->Selector == 1) return StartCounted(view, c, 8, 16, false);
  if (c->Selector != 2) return ERROR_SUCCESS;
  // List 2 starts after every record of list 1.
  const int32_t n1 = view.i32(uint64_t{c->Item} + 8);
  uint64_t p = uint64_t{c->Item} + 16;
  for (int32_t i = 0; i < n1 && !view.overrun(); ++i) {
    p = PriorCheckRecordEnd(view, p);
    if (p > view.total()) view.MarkOverrun();
  }
  if (view.overrun()) return ERROR_INVALID_DATA;
  const DWORD result = StartCounted(view, c, 12, 0, false);
  if (result != ERROR_SUCCESS || !c->has_record()) return result;
  if (p >= view.total()) return ERROR_INVALID_DATA;
  c->Current = static_cast<uint32_t>(p);
  return ERROR_SUCCESS;
}

DWORD StartWalk(const ImageView& view, ModelItemCursor* c) {
  const uint16_t id = c->ItemId;
  const uint16_t v = view.version();
  if ((id >= 80 && id <= 95)) return StartCounted(view, c, 0, 4, false);
  switch (id) {
    case 1: case 2: case 3: case 4: case 5: case 6:
      c->Current = c->Item;
      return ERROR_SUCCESS;
    case 10: case 11: case 15: case 16: case 17:
      return StartText(view, c);
    case 14:
      return StartPdlName(view, c);
    case 7: case 18: case 26: case 27: case 32: case 33: case 37: case 43: case 69: case 70:
    case 76:
      return StartCounted(view, c, 0, 4, false);
    case 20: return StartCounted(view, c, 0, 20, false);
    case 22: case 24: case 34: case 42: return StartCounted(view, c, 0, 8, false);
    case 41: return StartCounted(view, c, 0, 12, false);
    case 39: return StartCounted(view, c, 8, 12, false);
    case 47: return StartCounted(view, c, 0, v < 0x012C ? 8 : 12, false);
    case 25: return StartCounted(view, c, 24, 28, true);
    case 35: return StartCounted(view, c, 4, 8, true);
    case 36: return StartCounted(view, c, 20, 24, true);
    case 46: return StartCounted(view, c, 4, 8, true);
    case 51: return v < 0x0119 ? ERROR_SUCCESS : StartCounted(view, c, 8, 12, false);
    case 53: return v < 0x0113 ? ERROR_SUCCESS : StartCounted(view, c, 8, 12, false);
    case 65: return v < 0x012D ? ERROR_SUCCESS : StartCounted(view, c, 8, 12, false);
    case 71: return StartPriorCheck(view, c);
    case 21: case 23: case 75:
      c->Current = c->Item;
      c->Remaining = -1;
      c->Count = 1;
      return ERROR_SUCCESS;
    case 8: case 9: case 12: case 13: case 19: case 67: case 68: case 72: case 77: case 79:
      return ERROR_NOT_SUPPORTED;
    default:
      return ERROR_SUCCESS;
  }
}

// Every record the header counts must lie inside the image.
bool RecordsInside(const ImageView& view, const ModelItemCursor& c) {
  if (!c.has_record()) return true;
  uint64_t record = c.Current;
  for (int32_t i = 0; i < c.Count; ++i) {
    const Step step = RecordSize(view, c, record);
    if (view.overrun()) return false;
    if (step.kind != StepKind::Size) return true;
    if (!view.Contains(record, step.size)) return false;
    record += step.size;
  }
  return true;
}

}  // namespace

DWORD BeginItemWalk(const ImageView& view, uint16_t id, ModelItemCursor* cursor) {
  const int16_t selector = cursor->Selector;
  *cursor = ModelItemCursor{};
  cursor->Selector = selector;
  cursor->ItemId = id;
  cursor->Version = view.version_dword();
  uint32_t item = 0;
  const DWORD found = FindModelDataItem(view, static_cast<int16_t>(id), &item);
  if (found != ERROR_SUCCESS) return found;
  cursor->Item = item;
  const DWORD started = StartWalk(view, cursor);
  if (view.overrun()) return ERROR_INVALID_DATA;
  if (started != ERROR_SUCCESS) return started;
  if (!RecordsInside(view, *cursor)) {
    view.MarkOverrun();
    return ERROR_INVALID_DATA;
  }
  return ERROR_SUCCESS;
}

bool NextItem(const ImageView& view, ModelItemCursor* c) {
  if (c->Remaining <= 0 || !c->has_record()) {
    c->Current = 0;
    return false;
  }
  const Step step = RecordSize(view, *c, c->Current);
  if (step.kind == StepKind::NoNext) return false;
  if (step.kind == StepKind::EndWalk) {
    c->Current = 0;
    c->Remaining = 0;
    return false;
  }
  const uint64_t next = uint64_t{c->Current} + step.size;
  if (view.overrun() || next >= view.total()) {
    view.MarkOverrun();
    c->Current = 0;
    return false;
  }
  c->Current = static_cast<uint32_t>(next);
  // Item 37 keeps its count: its reader stops by the header's count.
  if (c->ItemId != 37) --c->Remaining;
  return true;
}

}  // namespace modeldata
