// Item 27, the finisher units (index = finisher id). Header: u32 count;
// records from 4, laid out by format version (record_layouts.h):
//
//   before 0x011B  head 16 {id, name id, value 1, value 2}; counted list
//                  of 16-byte entries {id, name id, u32, u32}
//   0x011B on      head (16; 32 from 0x011C; 76 from 0x0125); u32 P1;
//                  list L1; u32 P2; list L2; u32 P3; list L3 of
//                  sub-records {fixed part; two counted lists; 12 bytes}
//
// Entries and sub-records begin with u32 id and u32 name id. Kinds 1 and 3
// answer per finisher; every other kind flattens the entries of all
// matching finishers and answers 1168 when there is none. Where the
// placement of a value is ours to choose (kinds 6, 9, 10), the record
// comment in model_records.h says what lands where.
#include "counted_words.h"
#include "extractors.h"
#include "name_blocks.h"
#include "record_layouts.h"

#include <modeldata/model_records.h>

#include <algorithm>
#include <cstddef>

namespace modeldata {

namespace {

struct FinisherHead {
  uint64_t value1, value2;  // offsets in the record
  bool hasShortName;
};

FinisherHead HeadOf(uint16_t version) {
  if (version >= 0x011C) return {24, 28, true};
  return {8, 12, false};
}

// A u32 of an entry, 0 where the entry is too short to hold it.
uint32_t EntryU32(const ImageView& v, uint64_t entry, uint32_t entrySize, uint32_t offset) {
  return offset + 4 <= entrySize ? v.u32(entry + offset) : 0;
}

// The sub-records of a finisher: visit(sub layout).
template <typename Visit>
void ForEachSub(const ImageView& v, const FinisherLayout& f, Visit&& visit) {
  uint64_t at = FirstFinisherSub(f);
  for (uint32_t i = 0; i < f.l3.count && !v.overrun(); ++i) {
    const FinisherSubLayout sub = ParseFinisherSub(v, at);
    visit(sub);
    at = sub.end;
  }
}

template <typename Visit>
void ForEachMatchingFinisher(Query& q, const ModelItemCursor& c, Visit&& visit) {
  ForEachRecord(q, c, [&](uint64_t rec) {
    if (q.index == 0 || StoredIdMatches(q.view.u32(rec), q.index)) {
      visit(rec, ParseFinisher(q.view, rec));
    }
  });
}

FinisherRecord ReadFinisher(const ImageView& v, uint64_t rec) {
  const FinisherLayout f = ParseFinisher(v, rec);
  const FinisherHead h = HeadOf(v.version());
  FinisherRecord r{};
  r.id = v.lo16(rec);
  r.nameId = v.lo16(rec + 4);
  r.value1 = v.u32(rec + h.value1);
  r.value2 = v.u32(rec + h.value2);
  if (!f.hasParts) {
    CopyStridedValues(v, f.entries16.at, 16, 0, 2, &r.count, r.ids, 4);
  } else {
    ForEachSub(v, f, [&](const FinisherSubLayout& sub) {
      if (r.count < 4) r.ids[r.count++] = v.lo16(sub.at);
    });
  }
  return r;
}

FinisherUnitRecord ReadFinisherUnit(const ImageView& v, uint64_t rec) {
  const FinisherLayout f = ParseFinisher(v, rec);
  const FinisherHead h = HeadOf(v.version());
  FinisherUnitRecord r{};
  r.id = v.lo16(rec);
  r.nameId = v.lo16(rec + 4);
  if (h.hasShortName) {
    PutText(reinterpret_cast<uint8_t*>(r.shortName), sizeof(r.shortName), StoredName(v, rec + 8, 16));
  }
  r.value1 = v.u32(rec + h.value1);
  r.value2 = v.u32(rec + h.value2);
  r.punchWord = v.lo16(f.p1);
  r.staplerWord = v.lo16(f.p2);
  r.defaultBinIndex = v.lo16(f.p3);
  CopyStridedValues(v, f.l1.at, static_cast<uint16_t>(f.l1.stride), 0, 2, &r.countL1, r.idsL1, 4);
  CopyStridedValues(v, f.l2.at, static_cast<uint16_t>(f.l2.stride), 0, 2, &r.countL2, r.idsL2, 4);
  ForEachSub(v, f, [&](const FinisherSubLayout& sub) {
    if (r.countL3 < 4) r.idsL3[r.countL3++] = v.lo16(sub.at);
  });
  return r;
}

FinisherSubRecordRecord ReadSubRecord(const ImageView& v, uint16_t finisherId,
                                      const FinisherSubLayout& sub) {
  const bool first = v.version() == 0x011B;
  FinisherSubRecordRecord r{};
  r.finisherId = finisherId;
  r.subId = v.lo16(sub.at);
  r.nameId = v.lo16(sub.at + 4);
  if (!first) {
    r.value = EntryU32(v, sub.at, sub.fixedSize, 8);
    r.fixedWords[0] = static_cast<uint16_t>(EntryU32(v, sub.at, sub.fixedSize, 12));
    r.fixedWords[1] = static_cast<uint16_t>(EntryU32(v, sub.at, sub.fixedSize, 16));
  }
  for (int i = 0; i < 3; ++i) r.tail[i] = v.u32(sub.tail + 4 * i);
  CopyStridedValues(v, sub.listA.at, static_cast<uint16_t>(sub.listA.stride), 0, 2, &r.count1,
                    r.list1, 64);
  CopyStridedValues(v, sub.listB.at, static_cast<uint16_t>(sub.listB.stride), 0, 2, &r.count2,
                    r.list2, 16);
  return r;
}

// Kind 12 leaves the bytes it does not name as the caller had them.
void WriteNamedEntryUncleared(const ImageView& v, uint16_t finisherId, uint64_t entry, uint8_t* out) {
  using R = FinisherNamedEntryRecord;
  store_u16(out + offsetof(R, finisherId), finisherId);
  store_u16(out + offsetof(R, entryId), v.lo16(entry));
  store_u16(out + offsetof(R, x1), v.lo16(entry + 4));
  store_u32(out + offsetof(R, x2), v.u32(entry + 8));
  store_u16(out + offsetof(R, x3), v.lo16(entry + 12));
  store_u16(out + offsetof(R, x4), v.lo16(entry + 16));
  PutText(out + offsetof(R, name), 32, StoredName(v, entry + 20, 32));
}

template <typename Record>
Record ReadNamedEntry(const ImageView& v, uint16_t finisherId, uint64_t entry) {
  Record r{};
  r.finisherId = finisherId;
  r.x1 = v.lo16(entry + 4);
  r.x2 = v.u32(entry + 8);
  r.x3 = v.lo16(entry + 12);
  r.x4 = v.lo16(entry + 16);
  PutText(reinterpret_cast<uint8_t*>(r.name), 32, StoredName(v, entry + 20, 32));
  return r;
}

template <typename Record>
Record ReadEntryValues(const ImageView& v, uint16_t finisherId, uint64_t entry, uint32_t stride) {
  Record r{};
  r.finisherId = finisherId;
  r.entryId = v.lo16(entry);
  r.entryNameId = v.lo16(entry + 4);
  for (uint32_t i = 0; i < 6; ++i) r.values[i] = EntryU32(v, entry, stride, 8 + 4 * i);
  return r;
}

enum class List { L1, L2 };

// Flattened answers over the entries of L1 or L2 of every matching finisher.
template <typename Fill>
DWORD EmitListEntries(Query& q, const ModelItemCursor& c, List list, uint32_t size, Fill&& fill,
                      bool clear = true) {
  return EmitFlattened(
      q, size, EmptyAnswer::NotFound,
      [&](auto&& visit) {
        ForEachMatchingFinisher(q, c, [&](uint64_t rec, const FinisherLayout& f) {
          if (!f.hasParts) return;
          const CountedList& l = list == List::L1 ? f.l1 : f.l2;
          const uint16_t finisherId = q.view.lo16(rec);
          for (uint32_t i = 0; i < l.count && !q.view.overrun(); ++i) {
            visit([&](uint8_t* out) { fill(finisherId, l.entry(i), l.stride, out); });
          }
        });
      },
      clear);
}

// Flattened answers over the sub-records of every matching finisher.
template <typename Fill>
DWORD EmitSubRecords(Query& q, const ModelItemCursor& c, uint32_t size, Fill&& fill) {
  return EmitFlattened(q, size, EmptyAnswer::NotFound, [&](auto&& visit) {
    ForEachMatchingFinisher(q, c, [&](uint64_t rec, const FinisherLayout& f) {
      if (!f.hasParts) return;
      const uint16_t finisherId = q.view.lo16(rec);
      ForEachSub(q.view, f, [&](const FinisherSubLayout& sub) {
        visit([&](uint8_t* out) { fill(finisherId, sub, out); });
      });
    });
  });
}

// Kinds 7 and 8: the entries of each sub-record's first or second list.
DWORD EmitSubListEntries(Query& q, const ModelItemCursor& c, bool secondList) {
  const ImageView& v = q.view;
  return EmitFlattened(q, sizeof(FinisherSubEntryRecord), EmptyAnswer::NotFound, [&](auto&& visit) {
    ForEachMatchingFinisher(q, c, [&](uint64_t rec, const FinisherLayout& f) {
      if (!f.hasParts) return;
      const uint16_t finisherId = v.lo16(rec);
      ForEachSub(v, f, [&](const FinisherSubLayout& sub) {
        const CountedList& l = secondList ? sub.listB : sub.listA;
        for (uint32_t i = 0; i < l.count && !v.overrun(); ++i) {
          const uint64_t e = l.entry(i);
          visit([&](uint8_t* out) {
            FinisherSubEntryRecord r{};
            r.finisherId = finisherId;
            r.subId = v.lo16(sub.at);
            r.entryId = v.lo16(e);
            for (uint32_t j = 0; j < 3; ++j) r.values[j] = EntryU32(v, e, l.stride, 4 + 4 * j);
            PutRecord(out, r);
          });
        }
      });
    });
  });
}

}  // namespace

DWORD GetFinishers(Query& q) {
  ModelItemCursor c;
  const DWORD started = BeginQueryWalk(q, c);
  if (started != ERROR_SUCCESS) return started;
  const ImageView& v = q.view;
  const uint16_t version = q.version();
  const bool first = version == 0x011B;
  switch (q.kind) {
    case 1:
      return EmitPerRecord(q, c, sizeof(FinisherRecord), IdCompare::Stored,
                           [&](uint64_t rec, uint8_t* out) { PutRecord(out, ReadFinisher(v, rec)); });
    case 2:
      return EmitFlattened(q, sizeof(FinisherEntryRecord), EmptyAnswer::NotFound, [&](auto&& visit) {
        ForEachMatchingFinisher(q, c, [&](uint64_t, const FinisherLayout& f) {
          if (!f.hasParts) {
            for (uint32_t i = 0; i < f.entries16.count && !v.overrun(); ++i) {
              const uint64_t e = f.entries16.entry(i);
              visit([&](uint8_t* out) {
                PutRecord(out, FinisherEntryRecord{v.lo16(e), v.lo16(e + 4), v.u32(e + 8), v.u32(e + 12), 0});
              });
            }
            return;
          }
          ForEachSub(v, f, [&](const FinisherSubLayout& sub) {
            visit([&](uint8_t* out) {
              PutRecord(out, FinisherEntryRecord{v.lo16(sub.at), v.lo16(sub.at + 4), v.u32(sub.tail + 4),
                                                 v.u32(sub.tail + 8), 0});
            });
          });
        });
      });
    case 3:
      if (version < 0x011B) return RefuseKind(q);
      return EmitPerRecord(q, c, sizeof(FinisherUnitRecord), IdCompare::Stored,
                           [&](uint64_t rec, uint8_t* out) { PutRecord(out, ReadFinisherUnit(v, rec)); });
    case 4:
      if (version < 0x011B) return RefuseKind(q);
      return EmitListEntries(q, c, List::L1, sizeof(FinisherListEntryRecord),
                             [&](uint16_t finisherId, uint64_t e, uint32_t stride, uint8_t* out) {
                               const uint32_t more = version >= 0x0125 ? 52 : 12;
                               FinisherListEntryRecord r{};
                               r.finisherId = finisherId;
                               r.entryId = v.lo16(e);
                               r.entryNameId = v.lo16(e + 4);
                               r.value = first ? 0 : EntryU32(v, e, stride, 8);
                               for (uint32_t i = 0; i < 3; ++i) r.more[i] = EntryU32(v, e, stride, more + 4 * i);
                               PutRecord(out, r);
                             });
    case 5:
      if (version < 0x011B) return RefuseKind(q);
      return EmitListEntries(q, c, List::L2, sizeof(FinisherListEntryRecord),
                             [&](uint16_t finisherId, uint64_t e, uint32_t stride, uint8_t* out) {
                               const uint32_t more = version >= 0x0129 ? 84 : (version >= 0x0125 ? 52 : 12);
                               FinisherListEntryRecord r{};
                               r.finisherId = finisherId;
                               r.entryId = v.lo16(e);
                               r.entryNameId = v.lo16(e + 4);
                               r.value = first ? 0 : EntryU32(v, e, stride, 8);
                               for (uint32_t i = 0; i < 2; ++i) r.more[i] = EntryU32(v, e, stride, more + 4 * i);
                               PutRecord(out, r);
                             });
    case 6:
      if (version < 0x011B) return RefuseKind(q);
      return EmitSubRecords(q, c, sizeof(FinisherSubRecordRecord),
                            [&](uint16_t finisherId, const FinisherSubLayout& sub, uint8_t* out) {
                              PutRecord(out, ReadSubRecord(v, finisherId, sub));
                            });
    case 7:
    case 8:
      if (version < 0x011B) return RefuseKind(q);
      return EmitSubListEntries(q, c, q.kind == 8);
    case 9:
      if (version < 0x011D) return RefuseKind(q);
      return EmitListEntries(q, c, List::L2, sizeof(FinisherL2ValuesRecord),
                             [&](uint16_t finisherId, uint64_t e, uint32_t stride, uint8_t* out) {
                               PutRecord(out, ReadEntryValues<FinisherL2ValuesRecord>(v, finisherId, e, stride));
                             });
    case 10:
      if (version < 0x011F) return RefuseKind(q);
      return EmitListEntries(q, c, List::L1, sizeof(FinisherL1ValuesRecord),
                             [&](uint16_t finisherId, uint64_t e, uint32_t stride, uint8_t* out) {
                               PutRecord(out, ReadEntryValues<FinisherL1ValuesRecord>(v, finisherId, e, stride));
                             });
    case 11:
      if (version < 0x0125) return RefuseKind(q);
      return EmitFlattened(q, sizeof(FinisherInfoRecord), EmptyAnswer::NotFound, [&](auto&& visit) {
        ForEachMatchingFinisher(q, c, [&](uint64_t rec, const FinisherLayout&) {
          visit([&](uint8_t* out) {
            FinisherInfoRecord r{};
            r.id = v.lo16(rec);
            r.nameId = v.lo16(rec + 4);
            r.f1 = v.u32(rec + 24);
            r.f2 = v.u32(rec + 32);
            r.f3 = v.lo16(rec + 36);
            r.f4 = v.lo16(rec + 40);
            PutText(reinterpret_cast<uint8_t*>(r.name), 32, StoredName(v, rec + 44, 32));
            PutRecord(out, r);
          });
        });
      });
    case 12:
      if (version < 0x0125) return RefuseKind(q);
      return EmitListEntries(
          q, c, List::L1, sizeof(FinisherNamedEntryRecord),
          [&](uint16_t finisherId, uint64_t e, uint32_t, uint8_t* out) {
            WriteNamedEntryUncleared(v, finisherId, e, out);
          },
          false);
    case 13:
      if (version < 0x0125) return RefuseKind(q);
      return EmitListEntries(q, c, List::L2, sizeof(FinisherNamedEntryRecord),
                             [&](uint16_t finisherId, uint64_t e, uint32_t, uint8_t* out) {
                               FinisherNamedEntryRecord r = ReadNamedEntry<FinisherNamedEntryRecord>(v, finisherId, e);
                               r.entryId = v.lo16(e);
                               PutRecord(out, r);
                             });
    case 14:
      if (version < 0x0125) return RefuseKind(q);
      return EmitSubRecords(q, c, sizeof(FinisherNamedSubRecord),
                            [&](uint16_t finisherId, const FinisherSubLayout& sub, uint8_t* out) {
                              FinisherNamedSubRecord r = ReadNamedEntry<FinisherNamedSubRecord>(v, finisherId, sub.at);
                              r.subId = v.lo16(sub.at);
                              PutRecord(out, r);
                            });
    case 15:
      if (version < 0x0129) return RefuseKind(q);
      return EmitListEntries(q, c, List::L2, sizeof(FinisherNamedEntry2Record),
                             [&](uint16_t finisherId, uint64_t e, uint32_t, uint8_t* out) {
                               FinisherNamedEntry2Record r =
                                   ReadNamedEntry<FinisherNamedEntry2Record>(v, finisherId, e);
                               r.entryId = v.lo16(e);
                               PutText(reinterpret_cast<uint8_t*>(r.secondName), 32, StoredName(v, e + 52, 32));
                               PutRecord(out, r);
                             });
    default:
      return RefuseKind(q);
  }
}

}  // namespace modeldata
