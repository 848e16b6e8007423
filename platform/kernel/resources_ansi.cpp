// The A forms of the resource calls: names and texts in the ANSI code
// page, through the W forms.
#include "kernel/ansi_args.h"

#include <win/kernel.h>

#include <cstring>

using namespace winplat;

namespace {

// A resource type or name: ordinals stay as they are, texts are widened.
class IdArg {
 public:
  explicit IdArg(LPCSTR value) : ordinal_(IS_INTRESOURCE(value)), text_(ordinal_ ? nullptr : value) {
    if (ordinal_) value_ = MAKEINTRESOURCEW(static_cast<WORD>(reinterpret_cast<ULONG_PTR>(value)));
  }
  LPCWSTR get() const { return ordinal_ ? value_ : text_.c_str(); }

 private:
  bool ordinal_;
  ansi::Arg text_;
  LPCWSTR value_ = nullptr;
};

}  // namespace

WINPLAT_API HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  IdArg wideName(name), wideType(type);
  return FindResourceW(module, wideName.get(), wideType.get());
}

WINPLAT_API HRSRC FindResourceExA(HMODULE module, LPCSTR type, LPCSTR name, WORD language) {
  IdArg wideType(type), wideName(name);
  return FindResourceExW(module, wideType.get(), wideName.get(), language);
}

// The string in the ANSI code page, cut between characters to fit
// bufferMax - 1 bytes and terminated; the result counts its bytes. There is
// no pointer form for the A call.
WINPLAT_API int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax) {
  if (buffer == nullptr || bufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const WCHAR* text = nullptr;
  int length = LoadStringW(instance, id, reinterpret_cast<LPWSTR>(&text), 0);
  if (length <= 0 || text == nullptr) {
    buffer[0] = 0;
    return 0;
  }
  ansi::copy_field(std::u16string_view(text, static_cast<size_t>(length)), buffer,
                   static_cast<size_t>(bufferMax));
  return static_cast<int>(std::strlen(buffer));
}
