#include "user/list_items.h"

#include "kernel/text.h"
#include "user/message_send.h"

#include <algorithm>
#include <cstring>

namespace winplat::user {
namespace {

bool starts_with_folded(std::u16string_view text, std::u16string_view prefix) {
  if (prefix.size() > text.size()) return false;
  return text::iequals(text.substr(0, prefix.size()), prefix);
}

}  // namespace

ListItem ListItems::item_from(LPARAM value) const {
  ListItem item;
  if (hasStrings_) {
    item.text = std::u16string(text::wview(reinterpret_cast<LPCWSTR>(value)));
  } else {
    item.data = static_cast<ULONG_PTR>(value);
  }
  return item;
}

int ListItems::compare(const ListItem& a, const ListItem& b) const {
  if (!hasStrings_ && compare_) return compare_(a, b);
  std::u16string left = text::upper(a.text);
  std::u16string right = text::upper(b.text);
  return left < right ? -1 : (left == right ? 0 : 1);
}

size_t ListItems::add(ListItem item) {
  if (!sorted_) {
    items_.push_back(std::move(item));
    return items_.size() - 1;
  }
  // After the last item that does not sort after it, as Windows places
  // equal items.
  auto place = std::find_if(items_.begin(), items_.end(), [&](const ListItem& other) { return compare(other, item) > 0; });
  size_t index = static_cast<size_t>(place - items_.begin());
  items_.insert(place, std::move(item));
  return index;
}

INT_PTR ListItems::insert(INT_PTR index, ListItem item) {
  if (index == -1) index = static_cast<INT_PTR>(items_.size());
  if (index < 0 || static_cast<size_t>(index) > items_.size()) return -1;
  items_.insert(items_.begin() + index, std::move(item));
  return index;
}

INT_PTR ListItems::find(INT_PTR start, LPARAM value, bool exact) const {
  if (items_.empty()) return -1;
  size_t count = items_.size();
  size_t first = (start < 0 || static_cast<size_t>(start) >= count) ? 0 : static_cast<size_t>(start) + 1;
  std::u16string_view wanted = hasStrings_ ? text::wview(reinterpret_cast<LPCWSTR>(value)) : std::u16string_view();
  for (size_t step = 0; step < count; ++step) {
    size_t index = (first + step) % count;
    const ListItem& item = items_[index];
    bool match = hasStrings_ ? (exact ? text::iequals(item.text, wanted) : starts_with_folded(item.text, wanted))
                             : item.data == static_cast<ULONG_PTR>(value);
    if (match) return static_cast<INT_PTR>(index);
  }
  return -1;
}

LRESULT copy_item_text(const ListItems& items, size_t index, LPARAM buffer) {
  if (buffer == 0) return -1;
  const ListItem& item = items.at(index);
  if (!items.has_strings()) {
    std::memcpy(reinterpret_cast<void*>(buffer), &item.data, sizeof(item.data));
    return static_cast<LRESULT>(sizeof(item.data));
  }
  auto* out = reinterpret_cast<WCHAR*>(buffer);
  item.text.copy(out, item.text.size());
  out[item.text.size()] = 0;
  return static_cast<LRESULT>(item.text.size());
}

LRESULT item_text_length(const ListItems& items, size_t index) {
  return items.has_strings() ? static_cast<LRESULT>(items.at(index).text.size()) : static_cast<LRESULT>(sizeof(ULONG_PTR));
}

ListItems::Compare owner_compare(HWND control, UINT type) {
  return [control, type](const ListItem& a, const ListItem& b) {
    HWND parent = GetParent(control);
    COMPAREITEMSTRUCT compare{type, static_cast<UINT>(GetDlgCtrlID(control)), control, 0, a.data, 0, b.data, 0};
    return parent != nullptr ? static_cast<int>(send(parent, WM_COMPAREITEM, compare.CtlID, reinterpret_cast<LPARAM>(&compare)))
                             : 0;
  };
}

void notify_item_deleted(HWND control, UINT type, bool ownerDrawn, const ListItem& item, size_t index) {
  if (!ownerDrawn && item.data == 0) return;
  HWND parent = GetParent(control);
  if (parent == nullptr) return;
  DELETEITEMSTRUCT notice{type, static_cast<UINT>(GetDlgCtrlID(control)), static_cast<UINT>(index), control, item.data};
  send(parent, WM_DELETEITEM, static_cast<WPARAM>(notice.CtlID), reinterpret_cast<LPARAM>(&notice));
}

}  // namespace winplat::user
