// Questions about the model: every one goes to K9PTSP's mdGetMyPrinterInfo
// over the ModelData image.
//
// ModelInfoBinding binds the export of a context's module. CModelDataQuery
// is one question: it runs the two-call size protocol on first use and
// owns the answer block, which is valid only while the object lives.
#pragma once

#include <uicore/model_context.h>

#include <modeldata/exports.h>
#include <win/windows.h>

#include <cstring>

namespace uicore {

struct ModelInfoBinding {
  explicit ModelInfoBinding(const ModelContext* context);

  HMODULE module = nullptr;
  const ModelData* image = nullptr;
  // NULL when the context, its module or the export is missing.
  modeldata::MdGetMyPrinterInfoFn entry = nullptr;
};

class CModelDataQuery {
 public:
  // Asks through a context's K9PTSP; nothing is asked yet.
  CModelDataQuery(const ModelContext* context, WORD id, WORD index, DWORD kind);
  // Loads K9PTSP from the printer's driver directory for this object.
  CModelDataQuery(HANDLE printer, const ModelData* image, WORD id, WORD index, DWORD kind);
  // Loads the printer's model data image and K9PTSP for this object.
  CModelDataQuery(HANDLE printer, WORD id, WORD index, DWORD kind);
  ~CModelDataQuery();
  CModelDataQuery(const CModelDataQuery&) = delete;
  CModelDataQuery& operator=(const CModelDataQuery&) = delete;

  // The answer block, or NULL; the thread's last error is the fetch's code.
  void* GetData();
  // Records in the answer (0 on failure); sets the last error the same way.
  DWORD GetCount();
  // 87 for a NULL output (nothing fetched); else the fetch's code, with the
  // block and count, or NULL and 0.
  DWORD GetDataAndCount(void** data, DWORD* count);
  // Byte size of the answer block: 0 unless a fetch succeeded, and never
  // more than was allocated, whatever the callee reported afterwards.
  DWORD GetSize() const { return data_ && lastError_ == 0 ? (size_ < allocated_ ? size_ : allocated_) : 0; }
  // The two-call fetch; the Win32 code.
  DWORD Fetch();
  void Reset();

 private:
  void BindFrom(const ModelContext* context);
  void BindFromPrinter(HANDLE printer, const ModelData* image);
  bool NeedsFetch() const { return lastError_ == 0 && data_ == nullptr; }
  void FetchDroppingFailure();

  ModelInfoBinding* binding_ = nullptr;
  void* data_ = nullptr;
  DWORD size_ = 0;
  DWORD count_ = 0;
  DWORD allocated_ = 0;
  WORD id_;
  WORD index_;
  DWORD kind_;
  DWORD lastError_ = 0;
  ModelData* loadedImage_ = nullptr;
  HMODULE loadedModule_ = nullptr;
};

// The first record of an answer as a typed copy: true when the answer
// holds at least sizeof(Record) bytes. Records are packed little-endian
// images, so a byte copy is their value.
template <typename Record>
bool ReadFirstRecord(const ModelContext* context, WORD id, WORD index, DWORD kind, Record* out) {
  CModelDataQuery query(context, id, index, kind);
  const void* data = query.GetData();
  if (data == nullptr || query.GetCount() == 0 || query.GetSize() < sizeof(Record)) return false;
  std::memcpy(out, data, sizeof(Record));
  return true;
}

// The records of an answer as an array, the count bounded by the bytes
// the answer really holds.
template <typename Record>
const Record* RecordsOf(CModelDataQuery& query, DWORD* count) {
  const void* data = query.GetData();
  const DWORD reported = query.GetCount();
  const DWORD fits = query.GetSize() / sizeof(Record);
  *count = data ? (reported < fits ? reported : fits) : 0;
  return *count ? static_cast<const Record*>(data) : nullptr;
}

// The first dword of an item's answer (flags words of the fixed items).
bool ReadFirstDword(const ModelContext* context, WORD id, DWORD kind, DWORD* out);

// Whether the item answers the kind with at least one record.
bool HasRecords(const ModelContext* context, WORD id, DWORD kind);

}  // namespace uicore
