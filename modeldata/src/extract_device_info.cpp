// Extractors for the items about the device and its job stream (46, 51,
// 53, 65, 71). Files older than an item's counted form answer from the
// fixed record instead; offsets are named where they are read.
#include "extractors.h"
#include "name_blocks.h"
#include "record_layouts.h"

#include <modeldata/model_records.h>

#include <algorithm>

namespace modeldata {

namespace {

// Checks the image's format version without the walk (a null image counts
// as the oldest format). 0, or 13 for a bad image.
DWORD VersionOf(Query& q, uint16_t* version) {
  // The view is not opened in this case, so a caller must not read from q.view on the strength of
  // this success.
  if (q.image == nullptr) {
    *version = kMinFormatVersion;
    return ERROR_SUCCESS;
  }
  const DWORD opened = q.view.Open(q.image);
  if (opened != ERROR_SUCCESS) return opened;
  *version = q.view.version();
  return ERROR_SUCCESS;
}

// Items that files older than `since` do not carry: they are answered from
// the fixed record. False when the answer is already made (the fixed
// record's, or 13 for a bad image): *answer holds it then.
bool CarriedSince(Query& q, uint16_t since, DWORD* answer) {
  // Version and outcome travel separately: the return value says whether to go on with the walk,
  // and *answer is the result to hand back when it says no.
  uint16_t version = 0;
  *answer = VersionOf(q, &version);
  if (*answer != ERROR_SUCCESS) return false;
  // The version that introduced the item already counts as carrying it. A null image reports the
  // oldest version, so it takes the fixed-record path for items introduced later.
  if (version >= since) return true;
  *answer = GetFixedItem(q);
  return false;
}

// The kinds that answer the item header: its first u32, or both.
DWORD EmitHeaderWord(Query& q, uint64_t item) {
  // Reads inside the callback, so the word is fetched only when EmitSingle calls it with an output
  // place.
  return EmitSingle(q, 4, [&](uint8_t* out) { store_u32(out, q.view.u32(item)); });
}
DWORD EmitHeaderWords(Query& q, uint64_t item) {
  return EmitSingle(q, sizeof(TwoWordsRecord), [&](uint8_t* out) {
    PutRecord(out, TwoWordsRecord{q.view.u32(item), q.view.u32(item + 4)});
  });
}

}  // namespace

// Unlike the other extractors here, this one has no fixed-record path. Kinds 1 and 2 go straight
// to the walk, and only kind 3 depends on the file's version.
DWORD GetOption46(Query& q) {
  if (q.kind == 3) {
    // Kind 3 needs a 0x012B file; it is refused before the image is read.
    uint16_t version = 0;
    // A null image would count as the oldest format, so kind 3 is refused without opening
    // anything.
    if (q.image == nullptr) return RefuseKind(q);
    const DWORD opened = VersionOf(q, &version);
    if (opened != ERROR_SUCCESS) return opened;
    if (version < 0x012B) return RefuseKind(q);
  }
  ModelItemCursor c;
  const DWORD started = BeginQueryWalk(q, c);
  if (started != ERROR_SUCCESS) return started;
  const ImageView& v = q.view;
  const uint64_t item = c.Item;
  switch (q.kind) {
    case 1:
      return EmitHeaderWord(q, item);
    case 2:
      // Each answer is just the low 16 bits of the record's first word, two bytes per record.
      return EmitPerRecord(q, c, 2, IdCompare::Low16,
                           [&](uint64_t rec, uint8_t* out) { store_u16(out, v.lo16(rec)); });
    case 3: {
      // Finds the data behind the list: 8 bytes of header, then 4 per record, with a negative
      // count taken as 0. A count of 3 puts the extra word at item + 20, the first name at item +
      // 24 and the second at item + 56. The 64-bit product keeps a large count from wrapping.
      const uint64_t after = item + 8 + 4 * uint64_t{static_cast<uint32_t>(std::max(c.Count, 0))};
      return EmitSingle(q, sizeof(Option46NamesRecord), [&](uint8_t* out) {
        Option46NamesRecord r{};
        r.value = v.u32(item);
        r.afterList = v.u32(after);
        PutText(reinterpret_cast<uint8_t*>(r.nameA), 32, StoredName(v, after + 4, 32));
        // 36 is the 4-byte word plus the 32 bytes of the first name.
        PutText(reinterpret_cast<uint8_t*>(r.nameB), 32, StoredName(v, after + 36, 32));
        PutRecord(out, r);
      });
    }
    default:
      return RefuseKind(q);
  }
}

// Kinds 1 and 2 return header words, kind 3 the list of names. Files before 0x0119 never reach the
// switch, whatever the kind.
DWORD GetDeviceQueryInfo(Query& q) {
  // The returned value may be a success from the fixed record as well as an error; in both cases
  // the query is finished.
  if (DWORD answer = 0; !CarriedSince(q, 0x0119, &answer)) return answer;
  ModelItemCursor c;
  const DWORD started = BeginQueryWalk(q, c);
  if (started != ERROR_SUCCESS) return started;
  const ImageView& v = q.view;
  const uint64_t item = c.Item;
  switch (q.kind) {
    case 1:
      return EmitHeaderWord(q, item);
    case 2:
      return EmitHeaderWords(q, item);
    case 3:
      // An index here means the place in the list. The other per-record lists in these extractors
      // compare it with the low 16 bits of an id.
      return EmitPerRecord(q, c, sizeof(DeviceAliasRecord), IdCompare::Position,
                           [&](uint64_t rec, uint8_t* out) {
                             DeviceAliasRecord r{};
                             r.value = v.u32(rec);
                             // The 16 name bytes follow directly after the 4-byte value.
                             PutText(reinterpret_cast<uint8_t*>(r.name), 16, StoredName(v, rec + 4, 16));
                             PutRecord(out, r);
                           });
    default:
      return RefuseKind(q);
  }
}

// Kind 1 is the answer SetReportingDefaults relies on: the flags come from the first header word
// and the default mode from the second.
DWORD GetErrorReportModes(Query& q) {
  if (DWORD answer = 0; !CarriedSince(q, 0x0113, &answer)) return answer;
  ModelItemCursor c;
  const DWORD started = BeginQueryWalk(q, c);
  if (started != ERROR_SUCCESS) return started;
  const ImageView& v = q.view;
  const uint64_t item = c.Item;
  switch (q.kind) {
    case 1:
      return EmitHeaderWords(q, item);
    case 2:
      // The four leading values take 4 bytes each in the file but only their low 16 bits are kept,
      // which is why the reads step by 4 and the name starts at 16.
      return EmitPerRecord(q, c, sizeof(ErrorReportModeRecord), IdCompare::Low16,
                           [&](uint64_t rec, uint8_t* out) {
                             ErrorReportModeRecord r{};
                             r.id = v.lo16(rec);
                             r.a = v.lo16(rec + 4);
                             r.b = v.lo16(rec + 8);
                             r.c = v.lo16(rec + 12);
                             PutText(reinterpret_cast<uint8_t*>(r.name), 32, StoredName(v, rec + 16, 32));
                             PutRecord(out, r);
                           });
    default:
      return RefuseKind(q);
  }
}

// Kinds 1 and 2 give the header, kind 3 one fixed-size record per item, and kind 4 one record per
// text, so an item with several texts appears several times in kind 4.
DWORD GetPjlItems(Query& q) {
  if (DWORD answer = 0; !CarriedSince(q, 0x012D, &answer)) return answer;
  ModelItemCursor c;
  const DWORD started = BeginQueryWalk(q, c);
  if (started != ERROR_SUCCESS) return started;
  const ImageView& v = q.view;
  const uint64_t item = c.Item;
  switch (q.kind) {
    case 1:
      return EmitHeaderWord(q, item);
    case 2:
      return EmitHeaderWords(q, item);
    case 3:
      return EmitPerRecord(q, c, sizeof(PjlItemRecord), IdCompare::Low16, [&](uint64_t rec, uint8_t* out) {
        PjlItemRecord r{};
        // Copies the 16-byte head whole; the texts behind it are reached only through kind 4.
        for (int i = 0; i < 4; ++i) r.values[i] = v.u32(rec + 4 * i);
        PutRecord(out, r);
      });
    case 4:
      // Asks for NotFound when no text is visited, so an item that is listed but has no text
      // entries does not pass for a success.
      return EmitFlattened(q, sizeof(PjlTextRecord), EmptyAnswer::NotFound, [&](auto&& visit) {
        ForEachRecord(q, c, [&](uint64_t rec) {
          // Index 0 takes each item; another index keeps only items whose low 16 id bits match.
          if (q.index != 0 && !Low16Matches(v.u32(rec), q.index)) return;
          const uint32_t n = v.u32(rec + 16);
          uint64_t sub = rec + 20;
          // The count comes from the file, so the overrun test ends the loop once a read has
          // passed the end of the data, however large the count is.
          for (uint32_t i = 0; i < n && !v.overrun(); ++i) {
            const uint32_t length = v.u32(sub + 4);
            visit([&](uint8_t* out) {
              PjlTextRecord r{};
              r.itemId = v.u32(rec);
              r.variant = v.u32(sub);
              // An entry of length 0 is still reported, with the text left zeroed by the
              // initializer.
              if (length != 0) PutText(reinterpret_cast<uint8_t*>(r.text), 56, v.Text(sub + 8, length));
              PutRecord(out, r);
            });
            // Entries are packed without padding: 4 bytes of variant, 4 of length, then the text.
            // With a first text of 5 bytes, entries start at rec + 20 and rec + 33.
            sub += 8 + uint64_t{length};
          }
        });
      });
    default:
      return RefuseKind(q);
  }
}

namespace {

// Serves both lists, whose records differ in how many keys they hold; capacity must not exceed the
// size of the record's keys array.
template <typename Record>
Record ReadPriorCheckList(const ImageView& v, uint64_t rec, uint16_t capacity) {
  Record r{};
  r.id = v.lo16(rec);
  r.a = v.lo16(rec + 4);
  r.b = v.lo16(rec + 8);
  // Keys beyond the capacity are dropped and count tells how many were kept: 10 stored keys with a
  // capacity of 8 give a count of 8.
  const uint32_t n = std::min<uint32_t>(v.u32(rec + 12), capacity);
  r.count = static_cast<uint16_t>(n);
  // Stored keys are 8 bytes apart. Only the low half of the first word is kept here; the second
  // word is available through kinds 2 and 4.
  for (uint32_t i = 0; i < n; ++i) r.keys[i] = v.lo16(rec + 16 + 8 * uint64_t{i});
  return r;
}

}  // namespace

// Offers each of the two lists in two shapes: flattened, one answer per key (kinds 2 and 4), or
// grouped, one answer per record with its keys in an array (kinds 3 and 5).
DWORD GetPriorPrintCheck(Query& q) {
  if (DWORD answer = 0; !CarriedSince(q, 0x0116, &answer)) return answer;
  // Kinds 2 and 3 read list 1, kinds 4 and 5 list 2; kind 1 only the header.
  const int16_t selector = (q.kind == 2 || q.kind == 3) ? 1 : (q.kind == 4 || q.kind == 5) ? 2 : 0;
  ModelItemCursor c;
  // The selector picks the list the cursor walks, which is why the paired kinds below can share
  // one body.
  const DWORD started = BeginQueryWalk(q, c, selector);
  if (started != ERROR_SUCCESS) return started;
  const ImageView& v = q.view;
  switch (q.kind) {
    case 1:
      return EmitHeaderWords(q, c.Item);
    case 2:
    case 4:
      // Finding no key is reported as Success here, unlike the text kind of GetPjlItems.
      return EmitFlattened(q, sizeof(PriorCheckKeyRecord), EmptyAnswer::Success, [&](auto&& visit) {
        ForEachRecord(q, c, [&](uint64_t rec) {
          const uint32_t n = v.u32(rec + 12);
          for (uint32_t i = 0; i < n && !v.overrun(); ++i) {
            const uint64_t sub = rec + 16 + 8 * uint64_t{i};
            // The index is compared with the key, not with the record holding it, so one key can
            // be returned from several records. Kinds 3 and 5 compare it with the record's own id.
            if (q.index != 0 && !Low16Matches(v.u32(sub), q.index)) continue;
            visit([&](uint8_t* out) {
              // The key and its second word come first, then the three leading values of the
              // record it belongs to, repeated for each of that record's keys.
              PutRecord(out, PriorCheckKeyRecord{v.lo16(sub), 0, v.u32(sub + 4), v.lo16(rec),
                                                 v.lo16(rec + 4), v.lo16(rec + 8), 0});
            });
          }
        });
      });
    case 3:
      return EmitPerRecord(q, c, sizeof(PriorCheckList1Record), IdCompare::Low16,
                           [&](uint64_t rec, uint8_t* out) {
                             // List 1 has room for 64 keys per record, list 2 below for 8.
                             PutRecord(out, ReadPriorCheckList<PriorCheckList1Record>(v, rec, 64));
                           });
    case 5:
      return EmitPerRecord(q, c, sizeof(PriorCheckList2Record), IdCompare::Low16,
                           [&](uint64_t rec, uint8_t* out) {
                             PutRecord(out, ReadPriorCheckList<PriorCheckList2Record>(v, rec, 8));
                           });
    default:
      return RefuseKind(q);
  }
}

}  // namespace modeldata
