// Icon and cursor objects, DrawIconEx and the icon calls.
#include "user/icon_object.h"

#include "user/dib_header.h"

#include <map>
#include <mutex>

namespace winplat::user {
namespace {

struct IconObject {
  bool icon = true;
  POINT hotspot{};
  int width = 0;
  int height = 0;
  HBITMAP color = nullptr;  // 32 bpp, black where transparent
  HBITMAP mask = nullptr;   // 1 bpp, set where transparent
  bool shared = false;
};

struct Icons {
  std::mutex lock;
  std::map<HICON, IconObject> objects;
  uintptr_t next = 0x00030010;
};

Icons& icons() {
  static auto* instance = new Icons;
  return *instance;
}

HBITMAP color_bitmap(int width, int height, const std::vector<uint32_t>& color) {
  BITMAPINFO info = top_down_32(width, height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap != nullptr && bits != nullptr) {
    auto* out = static_cast<uint32_t*>(bits);
    for (size_t i = 0; i < color.size(); ++i) out[i] = color[i];
  }
  return bitmap;
}

HBITMAP mask_bitmap(int width, int height, const std::vector<uint8_t>& transparent) {
  // CreateBitmap rows are padded to 16 bits.
  size_t stride = (static_cast<size_t>(width) + 15) / 16 * 2;
  std::vector<uint8_t> rows(stride * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (transparent[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] != 0) {
        rows[static_cast<size_t>(y) * stride + static_cast<size_t>(x) / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return CreateBitmap(width, height, 1, 1, rows.data());
}

IconPixels scaled(const IconPixels& pixels, int width, int height) {
  IconPixels out;
  out.width = width;
  out.height = height;
  out.hotspot = POINT{pixels.hotspot.x * width / pixels.width, pixels.hotspot.y * height / pixels.height};
  out.color.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  out.transparent.resize(out.color.size());
  for (int y = 0; y < height; ++y) {
    int sy = y * pixels.height / height;
    for (int x = 0; x < width; ++x) {
      int sx = x * pixels.width / width;
      size_t from = static_cast<size_t>(sy) * static_cast<size_t>(pixels.width) + static_cast<size_t>(sx);
      size_t to = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
      out.color[to] = pixels.color[from];
      out.transparent[to] = pixels.transparent[from];
    }
  }
  return out;
}

bool find_icon(HICON handle, IconObject& out) {
  std::lock_guard guard(icons().lock);
  auto found = icons().objects.find(handle);
  if (found == icons().objects.end()) return false;
  out = found->second;
  return true;
}

HICON add_icon(IconObject object) {
  std::lock_guard guard(icons().lock);
  auto handle = reinterpret_cast<HICON>(icons().next);
  icons().next += 4;
  icons().objects.emplace(handle, object);
  return handle;
}

// A copy of a bitmap (same size and kind).
HBITMAP copy_bitmap(HBITMAP source, bool mono) {
  BITMAP info{};
  if (source == nullptr || GetObjectW(source, sizeof(info), &info) == 0) return nullptr;
  HDC from = CreateCompatibleDC(nullptr);
  HDC to = CreateCompatibleDC(nullptr);
  HBITMAP copy = nullptr;
  if (mono) {
    copy = CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr);
  } else {
    copy = color_bitmap(info.bmWidth, info.bmHeight, std::vector<uint32_t>(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight)));
  }
  if (copy != nullptr) {
    HGDIOBJ oldFrom = SelectObject(from, source);
    HGDIOBJ oldTo = SelectObject(to, copy);
    BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
  }
  DeleteDC(from);
  DeleteDC(to);
  return copy;
}

bool destroy(HICON handle, DWORD error) {
  IconObject object;
  {
    std::lock_guard guard(icons().lock);
    auto found = icons().objects.find(handle);
    if (found == icons().objects.end()) {
      SetLastError(error);
      return false;
    }
    // Shared images belong to the system: destroying them does nothing.
    if (found->second.shared) return true;
    object = found->second;
    icons().objects.erase(found);
  }
  DeleteObject(object.color);
  DeleteObject(object.mask);
  return true;
}

}  // namespace

HICON make_icon(const IconPixels& pixels, bool icon, int width, int height, bool shared) {
  if (pixels.width <= 0 || pixels.height <= 0) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  bool resize = width > 0 && height > 0 && (width != pixels.width || height != pixels.height);
  IconPixels holder;
  if (resize) holder = scaled(pixels, width, height);
  const IconPixels& image = resize ? holder : pixels;
  IconObject object;
  object.icon = icon;
  object.hotspot = icon ? POINT{image.width / 2, image.height / 2} : image.hotspot;
  object.width = image.width;
  object.height = image.height;
  object.color = color_bitmap(image.width, image.height, image.color);
  object.mask = mask_bitmap(image.width, image.height, image.transparent);
  object.shared = shared;
  if (object.color == nullptr || object.mask == nullptr) {
    if (object.color != nullptr) DeleteObject(object.color);
    if (object.mask != nullptr) DeleteObject(object.mask);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return add_icon(object);
}

bool icon_size(HICON icon, SIZE& size) {
  IconObject object;
  if (!find_icon(icon, object)) return false;
  size = SIZE{object.width, object.height};
  return true;
}

}  // namespace winplat::user

using namespace winplat::user;

WINPLAT_API BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flicker,
                            UINT flags) {
  (void)step;
  (void)flicker;
  IconObject object;
  if (!find_icon(icon, object)) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  if (dc == nullptr) return FALSE;
  if (width == 0) width = (flags & DI_DEFAULTSIZE) != 0 ? GetSystemMetrics(SM_CXICON) : object.width;
  if (height == 0) height = (flags & DI_DEFAULTSIZE) != 0 ? GetSystemMetrics(SM_CYICON) : object.height;
  if ((flags & DI_NORMAL) == 0) flags |= DI_NORMAL;
  HDC source = CreateCompatibleDC(nullptr);
  // Mask bits read through the target's colours: 0 as black (the icon
  // covers), 1 as white (the background stays).
  COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
  COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(source, object.mask);
  bool both = (flags & DI_NORMAL) == DI_NORMAL;
  if ((flags & DI_MASK) != 0) {
    StretchBlt(dc, x, y, width, height, source, 0, 0, object.width, object.height, both ? SRCAND : SRCCOPY);
  }
  if ((flags & DI_IMAGE) != 0) {
    SelectObject(source, object.color);
    StretchBlt(dc, x, y, width, height, source, 0, 0, object.width, object.height, both ? SRCINVERT : SRCCOPY);
  }
  SelectObject(source, old);
  DeleteDC(source);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
  return TRUE;
}

WINPLAT_API BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
  return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

WINPLAT_API BOOL DestroyIcon(HICON icon) { return destroy(icon, ERROR_INVALID_CURSOR_HANDLE) ? TRUE : FALSE; }

WINPLAT_API BOOL DestroyCursor(HCURSOR cursor) { return destroy(cursor, ERROR_INVALID_CURSOR_HANDLE) ? TRUE : FALSE; }

WINPLAT_API BOOL GetIconInfo(HICON icon, PICONINFO info) {
  IconObject object;
  if (info == nullptr || !find_icon(icon, object)) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return FALSE;
  }
  info->fIcon = object.icon ? TRUE : FALSE;
  info->xHotspot = static_cast<DWORD>(object.hotspot.x);
  info->yHotspot = static_cast<DWORD>(object.hotspot.y);
  info->hbmMask = copy_bitmap(object.mask, true);
  info->hbmColor = copy_bitmap(object.color, false);
  return TRUE;
}

WINPLAT_API HICON CreateIconIndirect(PICONINFO info) {
  BITMAP mask{};
  if (info == nullptr || info->hbmMask == nullptr || GetObjectW(info->hbmMask, sizeof(mask), &mask) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  IconObject object;
  object.icon = info->fIcon != FALSE;
  object.width = mask.bmWidth;
  object.height = info->hbmColor != nullptr ? mask.bmHeight : mask.bmHeight / 2;
  object.hotspot = object.icon ? POINT{object.width / 2, object.height / 2}
                               : POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
  object.mask = copy_bitmap(info->hbmMask, true);
  if (info->hbmColor != nullptr) {
    object.color = copy_bitmap(info->hbmColor, false);
  } else {
    object.color = color_bitmap(object.width, object.height,
                                std::vector<uint32_t>(static_cast<size_t>(object.width) * static_cast<size_t>(object.height)));
  }
  if (object.mask == nullptr || object.color == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return add_icon(object);
}

WINPLAT_API HICON CopyIcon(HICON icon) {
  IconObject object;
  if (!find_icon(icon, object)) {
    SetLastError(ERROR_INVALID_CURSOR_HANDLE);
    return nullptr;
  }
  object.mask = copy_bitmap(object.mask, true);
  object.color = copy_bitmap(object.color, false);
  object.shared = false;
  return add_icon(object);
}
