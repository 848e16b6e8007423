// Icons, cursors and bitmaps from the test program's resources and from
// the system, and the checks that keep damaged images out.
#include "window_fixture.h"

#include "user/image_decode.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>

using namespace winplat::testing;

namespace {

constexpr DWORD kSentinel = 0xDEADBEEF;

SIZE bitmap_size(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectW(bitmap, sizeof(info), &info);
  return SIZE{info.bmWidth, info.bmHeight};
}

// An icon drawn on white at its own size: the pixel at (x, y).
COLORREF drawn_icon_pixel(HICON icon, int x, int y) {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 48, -48, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP surface = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, surface);
  RECT all{0, 0, 48, 48};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  COLORREF color = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(surface);
  return color;
}

TEST_F(WindowTest, IconsComeInTheSizeNearestTheOneAskedFor) {
  auto small = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(IDI_TEST), IMAGE_ICON, 16, 16, 0));
  auto large = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(IDI_TEST), IMAGE_ICON, 30, 30, 0));
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(small, &info));
  EXPECT_TRUE(info.fIcon);
  EXPECT_EQ(bitmap_size(info.hbmColor).cx, 16);
  EXPECT_EQ(pixel(info.hbmColor, 3, 3), RGB(255, 0, 0));
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  // 30 x 30 takes the 32 x 32 image, stretched to what was asked.
  ASSERT_TRUE(GetIconInfo(large, &info));
  EXPECT_EQ(bitmap_size(info.hbmColor).cx, 30);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  EXPECT_TRUE(DestroyIcon(small));
  SetLastError(kSentinel);
  EXPECT_FALSE(DestroyIcon(small));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_CURSOR_HANDLE));
  DestroyIcon(large);
}

TEST_F(WindowTest, IconsDrawThroughTheirMask) {
  HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_TEST));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(drawn_icon_pixel(icon, 16, 16), RGB(0, 0, 255)) << "the 32 x 32 image, opaque inside";
  EXPECT_EQ(drawn_icon_pixel(icon, 1, 1), RGB(255, 255, 255)) << "its masked border lets the background show";
  EXPECT_EQ(drawn_icon_pixel(icon, 40, 40), RGB(255, 255, 255));
  EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_TEST)), icon) << "LoadIcon's icons are shared";
  EXPECT_TRUE(DestroyIcon(icon)) << "destroying a shared icon does nothing";
  EXPECT_EQ(drawn_icon_pixel(icon, 16, 16), RGB(0, 0, 255));
}

TEST_F(WindowTest, CursorsKeepTheirHotspot) {
  HCURSOR cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_TEST_CURSOR));
  ASSERT_NE(cursor, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 3u);
  EXPECT_EQ(info.yHotspot, 5u);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), nullptr);
  EXPECT_EQ(SetCursor(cursor), nullptr);
  EXPECT_EQ(GetCursor(), cursor);
}

TEST_F(WindowTest, BitmapsKeepTheirRowsTopToBottom) {
  HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(IDB_TEST));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap_size(bitmap).cx, 4);
  EXPECT_EQ(bitmap_size(bitmap).cy, 3);
  EXPECT_EQ(pixel(bitmap, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(pixel(bitmap, 3, 1), RGB(0, 255, 0));
  EXPECT_EQ(pixel(bitmap, 2, 2), RGB(0, 0, 255));
  DeleteObject(bitmap);
  auto section = static_cast<HBITMAP>(LoadImageW(nullptr, MAKEINTRESOURCEW(IDB_TEST), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(pixel(section, 0, 2), RGB(0, 0, 255));
  DeleteObject(section);
}

TEST_F(WindowTest, MissingImagesFailWithTheResourceError) {
  SetLastError(kSentinel);
  EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(9999)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  SetLastError(kSentinel);
  EXPECT_EQ(LoadImageW(nullptr, MAKEINTRESOURCEW(IDB_TEST), 7, 0, 0, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  for (LPCWSTR id : {IDI_APPLICATION, IDI_ERROR, IDI_QUESTION, IDI_WARNING, IDI_INFORMATION}) {
    HICON system = LoadIconW(nullptr, id);
    ASSERT_NE(system, nullptr);
    bool ink = false;
    for (int y = 0; y < 32 && !ink; y += 2) {
      for (int x = 0; x < 32 && !ink; x += 2) ink = drawn_icon_pixel(system, x, y) != RGB(255, 255, 255);
    }
    EXPECT_TRUE(ink) << "the system icons show something";
  }
}

TEST_F(WindowTest, ImagesFromFilesAreReadFromTheMachine) {
  std::filesystem::path source = std::filesystem::path(WINPLAT_SOURCE_DIR) / "platform/user/tests/resources";
  std::filesystem::copy_file(source / "test.bmp", machine().drive_c() / "picture.bmp");
  std::filesystem::copy_file(source / "test.ico", machine().drive_c() / "picture.ico");
  auto bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, u"C:\\picture.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(pixel(bitmap, 1, 0), RGB(255, 0, 0));
  DeleteObject(bitmap);
  auto icon = static_cast<HICON>(LoadImageW(nullptr, u"C:\\picture.ico", IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(drawn_icon_pixel(icon, 8, 8), RGB(255, 0, 0));
  DestroyIcon(icon);
  SetLastError(kSentinel);
  EXPECT_EQ(LoadImageW(nullptr, u"C:\\missing.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

std::vector<uint8_t> resource(WORD id, LPCWSTR type) {
  HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), type);
  auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, found)));
  return std::vector<uint8_t>(bytes, bytes + SizeofResource(nullptr, found));
}

TEST_F(WindowTest, DamagedImagesAreRefusedWhereverTheyAreCut) {
  using namespace winplat::user;
  std::vector<uint8_t> group = resource(IDI_TEST, RT_GROUP_ICON);
  ASSERT_TRUE(parse_icon_group(group, false).has_value());
  EXPECT_FALSE(parse_icon_group(group, true).has_value()) << "an icon group is no cursor group";
  for (size_t size = 0; size < group.size(); ++size) {
    EXPECT_FALSE(parse_icon_group(std::span(group).first(size), false).has_value()) << size;
  }
  std::vector<uint8_t> dib = resource(IDB_TEST, RT_BITMAP);
  ASSERT_TRUE(check_packed_dib(dib).has_value());
  for (size_t size = 0; size < dib.size(); ++size) {
    EXPECT_FALSE(check_packed_dib(std::span(dib).first(size)).has_value()) << size;
  }
  auto entries = parse_icon_group(group, false);
  std::vector<uint8_t> image = resource(entries->front().id, RT_ICON);
  ASSERT_TRUE(decode_icon_image(image, false).has_value());
  // (A 32-bit image may leave out its whole mask: alpha stands in.)
  size_t withoutMask = 40 + 16 * 16 * 4;
  EXPECT_TRUE(decode_icon_image(std::span(image).first(withoutMask), false).has_value());
  for (size_t size = 0; size + 1 < image.size(); size += 5) {
    if (size == withoutMask) continue;
    EXPECT_FALSE(decode_icon_image(std::span(image).first(size), false).has_value()) << size;
  }
  // A header that claims a huge image is refused before anything is made.
  std::vector<uint8_t> huge = image;
  huge[4] = 0xFF;
  huge[5] = 0xFF;
  EXPECT_FALSE(decode_icon_image(huge, false).has_value());
}

TEST_F(WindowTest, IconStaticsLoadTheirIconAndTakeItsSize) {
  HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_FULL), nullptr,
                                   [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  ASSERT_NE(dialog, nullptr);
  HWND icon = GetDlgItem(dialog, IDC_ICON);
  EXPECT_EQ(SendMessageW(icon, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_TEST))));
  RECT rect{};
  GetWindowRect(icon, &rect);
  EXPECT_EQ(rect.right - rect.left, 32);
  EXPECT_EQ(rect.bottom - rect.top, 32);
  HICON other = LoadIconW(nullptr, IDI_WARNING);
  EXPECT_EQ(SendMessageW(icon, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(other)),
            reinterpret_cast<LRESULT>(LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_TEST))));
  EXPECT_EQ(SendMessageW(icon, STM_GETIMAGE, IMAGE_ICON, 0), reinterpret_cast<LRESULT>(other));
  EXPECT_EQ(SendMessageW(icon, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
}

TEST_F(WindowTest, ClipboardTextComesInBothForms) {
  EXPECT_TRUE(OpenClipboard(nullptr));
  HWND other = make_log_window();
  SetLastError(kSentinel);
  EXPECT_FALSE(OpenClipboard(other)) << "one opener at a time";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 6);
  std::memcpy(GlobalLock(block), "caf\xe9", 5);
  GlobalUnlock(block);
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr) << "setting needs EmptyClipboard first";
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  auto* wide = static_cast<const char16_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
  EXPECT_EQ(std::u16string(wide), u"caf\u00e9");
  EXPECT_TRUE(CloseClipboard());
  SetLastError(kSentinel);
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  EXPECT_FALSE(CloseClipboard());
}

}  // namespace
