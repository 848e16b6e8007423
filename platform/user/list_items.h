// The items of a list box or combo box list: texts (or, for owner-drawn
// lists without LBS_HASSTRINGS, only data), item data, selection marks and
// heights, with Windows' rules for sorted insertion and searching.
#pragma once

#include <win/windows.h>

#include <functional>
#include <string>
#include <vector>

namespace winplat::user {

struct ListItem {
  std::u16string text;
  ULONG_PTR data = 0;
  bool selected = false;
  UINT height = 0;
};

class ListItems {
 public:
  // hasStrings false: an owner-drawn list that keeps data only (the value
  // given to ADDSTRING is the item's data).
  ListItems(bool hasStrings, bool sorted) : hasStrings_(hasStrings), sorted_(sorted) {}

  using Compare = std::function<int(const ListItem&, const ListItem&)>;
  // Set for sorted lists without strings: asks the owner (WM_COMPAREITEM).
  void set_compare(Compare compare) { compare_ = std::move(compare); }

  bool has_strings() const { return hasStrings_; }
  size_t size() const { return items_.size(); }
  bool valid(INT_PTR index) const { return index >= 0 && static_cast<size_t>(index) < items_.size(); }
  ListItem& at(size_t index) { return items_[index]; }
  const ListItem& at(size_t index) const { return items_[index]; }

  // The value of ADDSTRING / INSERTSTRING as an item.
  ListItem item_from(LPARAM value) const;
  // Adds at the sorted place (sorted lists) or the end; the index.
  size_t add(ListItem item);
  // Inserts at an index (-1: the end); -1 when the index is past the end.
  INT_PTR insert(INT_PTR index, ListItem item);
  void remove(size_t index) { items_.erase(items_.begin() + static_cast<ptrdiff_t>(index)); }
  void clear() { items_.clear(); }

  // The first item after `start` (-1: from the top), wrapping around, whose
  // text begins with (exact: equals) `value`, compared without regard to
  // case; for lists without strings, whose data equals it. -1 when none.
  INT_PTR find(INT_PTR start, LPARAM value, bool exact) const;

 private:
  int compare(const ListItem& a, const ListItem& b) const;

  bool hasStrings_;
  bool sorted_;
  Compare compare_;
  std::vector<ListItem> items_;
};

// GETTEXT for an item: copies the text (or the data of a list without
// strings) to the buffer and returns its length in characters.
LRESULT copy_item_text(const ListItems& items, size_t index, LPARAM buffer);
LRESULT item_text_length(const ListItems& items, size_t index);

// The owner's part in the items of a list box (`type` ODT_LISTBOX) or a
// combo box (ODT_COMBOBOX), asked through the control's parent.
// The order of two items of a sorted list without strings (WM_COMPAREITEM);
// 0 while the control has no parent.
ListItems::Compare owner_compare(HWND control, UINT type);
// WM_DELETEITEM for an item leaving the list: sent for every item of an
// owner-drawn list, otherwise only for items that carry data.
void notify_item_deleted(HWND control, UINT type, bool ownerDrawn, const ListItem& item, size_t index);

}  // namespace winplat::user
