#include "spooler/write_faults.h"

#include <win/winplat.h>

#include <algorithm>
#include <mutex>

namespace winplat::spooler {
namespace {

struct Fault {
  std::mutex lock;
  DWORD countdown = 0;  // 0: none armed
  DWORD bytes = 0;
  DWORD error = 0;
};

Fault& fault() {
  static auto* instance = new Fault;
  return *instance;
}

}  // namespace

bool take_write_fault(DWORD size, DWORD& count, DWORD& error) {
  Fault& f = fault();
  std::lock_guard<std::mutex> guard(f.lock);
  count = size;
  if (f.countdown == 0 || --f.countdown != 0) return false;
  if (f.error != 0) {
    error = f.error;
    return true;
  }
  count = std::min(size, f.bytes);
  return false;
}

}  // namespace winplat::spooler

WINPLAT_API void winplat_spooler_inject_write(DWORD count, DWORD bytes, DWORD error) {
  auto& f = winplat::spooler::fault();
  std::lock_guard<std::mutex> guard(f.lock);
  f.countdown = count;
  f.bytes = bytes;
  f.error = error;
}
