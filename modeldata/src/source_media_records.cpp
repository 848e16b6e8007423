#include "source_media_records.h"

#include "counted_words.h"
#include "name_blocks.h"
#include "query.h"

namespace modeldata {

namespace {

template <typename Record>
Record ReadRecord(const ImageView& v, uint64_t rec, SourceMediaKind kind, uint16_t list2Capacity) {
  const SourceMediaLayout l = ParseSourceMediaRecord(v, rec, kind);
  const uint64_t fields = rec + l.shift;
  Record r{};
  r.id = v.lo16(rec);
  r.nameId = v.lo16(rec + 4);
  for (int i = 0; i < 4; ++i) r.values[i] = v.u32(fields + 8 + 4 * i);
  if (kind == SourceMediaKind::Media) {
    // Media records give their two u32 in the other order.
    r.value20 = v.u32(fields + 28);
    r.value24 = v.u32(fields + 24);
  } else {
    r.value20 = v.u32(fields + 24);
    r.value24 = v.u32(fields + 28);
  }
  r.value32 = v.lo16(fields + 32);
  CopyCountedWords(v, l.list1.at, &r.count1, r.list1, 64);
  r.value36 = v.lo16(l.valueAfter1);
  CopyCountedWords(v, l.list2.at, &r.count2, r.list2, list2Capacity);
  return r;
}

}  // namespace

SourceRecord ReadSourceRecord(const ImageView& view, uint64_t rec, SourceMediaKind kind) {
  return ReadRecord<SourceRecord>(view, rec, kind, 16);
}

MediaRecord ReadMediaRecord(const ImageView& view, uint64_t rec) {
  return ReadRecord<MediaRecord>(view, rec, SourceMediaKind::Media, 20);
}

SourceNamesRecord ReadSourceNames(const ImageView& view, uint64_t rec, SourceMediaKind kind) {
  const SourceMediaLayout l = ParseSourceMediaRecord(view, rec, kind);
  SourceNamesRecord r{};
  r.id = view.lo16(rec);
  PutText(reinterpret_cast<uint8_t*>(r.nameA), sizeof(r.nameA), StoredName(view, l.names, 32));
  PutText(reinterpret_cast<uint8_t*>(r.nameB), sizeof(r.nameB), StoredName(view, l.names + 32, 32));
  return r;
}

AltRecord20 ReadSourceMediaAlt(const ImageView& view, uint64_t rec, SourceMediaKind kind) {
  const SourceMediaLayout l = ParseSourceMediaRecord(view, rec, kind);
  return ReadAltRecord20(view, view.lo16(rec), view.u32(rec + l.shift + 32), view.u32(l.valueAfter1),
                         l.tail);
}

}  // namespace modeldata
