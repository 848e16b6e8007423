// The user's list of named watermarks (H5KDWM.PWM in the user's data
// folder):
//
//   0   "VRTD"
//   4   u32 header size (24; not checked when read)
//   8   u32 version (1)
//   12  u32 0, 16 u32 0
//   20  u32 number of records
//   24  216-byte watermark records, in list order
//
// Reading trusts nothing of the file: the count is bounded by the bytes
// that are there, records of another version or size are left out and
// every record kept is sanitized. Writing goes to a temporary file that
// replaces the list only once it was written whole.
#pragma once

#include "watermark_record.h"

#include <uicore/model_context.h>

#include <win/types.h>

#include <string>
#include <vector>

namespace uicore {

inline constexpr size_t kWatermarkListHeaderBytes = 24;
inline constexpr uint32_t kWatermarkListVersion = 1;
// A list longer than this is not a list the dialog made.
inline constexpr size_t kMaxWatermarkListBytes = kWatermarkListHeaderBytes + 4096 * kWatermarkRecordBytes;

// The records of a list file's bytes; false (and no records) for a file
// that is not a list of this version.
bool ParseWatermarkList(const uint8_t* bytes, size_t size, std::vector<WatermarkRecord>* records);
std::vector<uint8_t> BuildWatermarkList(const std::vector<WatermarkRecord>& records);

// The list file of a model: the user's folder and the model's file name
// (ModelItem.WatermarkFileName, else H5KDWM.PWM); empty when there is no
// folder.
std::u16string WatermarkListPath(const ModelContext* context);
// The file of the same name beside the model data library (the shipped
// list).
std::u16string ShippedWatermarkListPath(const ModelContext* context);

// Reads the user's list; a missing list is first copied, once, from the
// shipped one (never over an existing file). An unreadable list is empty.
std::vector<WatermarkRecord> LoadWatermarkListFile(const std::u16string& path, const std::u16string& shipped);

// Writes the list whole (version 1 and size 216 in every record). 0, or
// the Win32 error; the old file is as it was on failure.
DWORD SaveWatermarkListFile(const std::u16string& path, const std::vector<WatermarkRecord>& records);

// The index of the first record of that name, letter case aside (-1).
int FindWatermarkEntryByName(const std::vector<WatermarkRecord>& records, const std::string& name);

}  // namespace uicore

namespace uicore {

// The entry of the list that a record stands for: the entry of its name
// when it is the same watermark once the print mode's restrictions are
// applied to the record (-1: none, or the record was changed).
int FindListedWatermark(const std::vector<WatermarkRecord>& records, const WatermarkRecord& record,
                        const WatermarkRestrictions& restrictions);

}  // namespace uicore
