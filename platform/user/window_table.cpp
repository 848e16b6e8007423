#include "user/window_table.h"

#include <win/windows.h>

#include <mutex>
#include <unordered_set>

namespace winplat::user {
namespace {

struct WindowTable {
  std::mutex lock;
  std::unordered_set<HWND> live;
};

// Never destroyed: a window may be checked from a thread that outlives
// static destruction at process exit.
WindowTable& table() {
  static auto* instance = new WindowTable;
  return *instance;
}

}  // namespace

bool add_window(HWND window) {
  if (window == nullptr) return false;
  std::lock_guard guard(table().lock);
  return table().live.insert(window).second;
}

bool remove_window(HWND window) {
  std::lock_guard guard(table().lock);
  return table().live.erase(window) != 0;
}

bool is_window(HWND window) {
  if (window == nullptr) return false;
  std::lock_guard guard(table().lock);
  return table().live.count(window) != 0;
}

}  // namespace winplat::user

WINPLAT_API BOOL IsWindow(HWND window) { return winplat::user::is_window(window) ? TRUE : FALSE; }
