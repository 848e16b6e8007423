// The walk over one item's records.
//
// BeginItemWalk looks the item up, positions the cursor on its first
// record (where the item's header says the records start) and checks that
// every record the header counts lies inside the image; an item that
// reaches past TotalSize is refused with 13 before any record is read.
// NextItem steps by the size of the current record, which for most items
// depends on the format version and on counts inside the record.
#pragma once

#include "image_view.h"

#include <win/errors.h>
#include <win/types.h>

#include <cstdint>

namespace modeldata {

struct ModelItemCursor {
  uint32_t Version = 0;   // the header's FormatVersion dword
  uint32_t Item = 0;      // offset of the item's data
  uint32_t Current = 0;   // offset of the current record; 0 = none
  int32_t Remaining = 0;  // records left after the current one
  uint16_t ItemId = 0;
  // A sub-choice set before the walk (item 14: the text wanted; item 71:
  // the list); kept when the cursor is reset.
  int16_t Selector = 0;
  // The record count the item's header gives (0 when it gives none).
  int32_t Count = 0;

  bool has_record() const { return Current != 0; }
};

// 0, 13 (bad image, or an item reaching past its end) or 50 (absent item,
// an id that cannot be walked, or an empty item where emptiness is an
// error). Success may leave the cursor without a record.
DWORD BeginItemWalk(const ImageView& view, uint16_t id, ModelItemCursor* cursor);

// Moves to the next record; false (and no record) at the end.
bool NextItem(const ImageView& view, ModelItemCursor* cursor);

}  // namespace modeldata
