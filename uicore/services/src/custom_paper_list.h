// The user's own papers for one printer model, kept in UDPAPER.DAT in the
// user's data folder of the model. Their paper ids start at 456.
//
// Item pointers returned by the list stay valid until the next Load, Add
// or Remove.
#pragma once

#include "custom_paper_file.h"

#include <uicore/model_context.h>

#include <win/types.h>

#include <string>
#include <vector>

namespace uicore {

inline constexpr WORD kFirstCustomPaperId = 456;
inline constexpr WORD kLastCustomPaperCounter = 0x7FFF;
inline constexpr char16_t kCustomPaperFileName[] = u"UDPAPER.DAT";

class CCustomPaperList {
 public:
  CCustomPaperList() = default;
  virtual ~CCustomPaperList() = default;

  // The list's file is UDPAPER.DAT in this folder. Without a folder there
  // is no file: nothing loads and nothing is saved.
  void SetFolder(const WCHAR* folder);
  // The user's data folder of the context's model.
  void SetFolderForModel(const ModelContext* context);
  const std::u16string& GetPath() const { return path_; }

  // Drops the items and reads the file. 1 when the file is a paper file;
  // 0 with an empty list when it is missing, damaged or not readable.
  int Load();
  // Writes the file anew beside the old one and puts it in place; a
  // missing folder is made. 1, or 0 with the last error set.
  int Save();

  WORD GetCount() const { return static_cast<WORD>(items_.size()); }
  // 0-based; NULL when out of range.
  const CustomPaperItem* GetItem(int index) const;
  // Appends a copy under a new id (returned through *id when given). 1, or
  // 0 when no id is free or the list is full.
  int Add(const CustomPaperItem& item, WORD* id = nullptr);
  // Takes one paper out of the list (0 for a bad index).
  int Remove(int index);
  // Puts `item` in the place of the paper at `index`, which keeps its id
  // (0 for a bad index).
  int Replace(int index, const CustomPaperItem& item);
  // Case-insensitive, on the name converted to ANSI (32 bytes).
  const CustomPaperItem* FindByName(const WCHAR* name) const;
  const CustomPaperItem* FindById(WORD id) const;
  // The size (0.1 mm) of the paper with this id; 0 when there is none.
  int GetSize(WORD id, short* width, short* length) const;
  // A paper id not handed out before: counting up from 456, and once the
  // counter is spent the lowest id no item uses. 0 when none is free.
  WORD NextId();

  // The ids of the user's papers, in list order.
  std::vector<WORD> ListIds() const;

  static bool IsValidHeader(const uint8_t* header16) { return IsValidCustomPaperHeader(header16); }

 private:
  std::u16string path_;
  std::vector<CustomPaperItem> items_;
  WORD nextId_ = 0;
};

}  // namespace uicore
