// Pictures of windows: every visible window paints through its own
// messages, owner-drawn controls through WM_DRAWITEM, and the picture
// shows each control's state; the user area's drawing calls.
#include "window_fixture.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace winplat::testing;

namespace {

// The control's rectangle in the picture of its top-level window.
RECT in_picture(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  RECT top{};
  GetWindowRect(GetAncestor(control, GA_ROOT), &top);
  OffsetRect(&rect, -top.left, -top.top);
  return rect;
}

// How many pixels of a rectangle of the picture are not the colour.
int count_other(HBITMAP picture, const RECT& rect, COLORREF color) {
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) count += pixel(picture, x, y) != color ? 1 : 0;
  }
  return count;
}

INT_PTR CALLBACK quiet(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST_F(WindowTest, PicturesAreWrittenAsPngFilesOfTheWindowsSize) {
  HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_FULL), nullptr, quiet, 0);
  ASSERT_NE(dialog, nullptr);
  auto path = machine().root() / "dialog.png";
  if (const char* keep = std::getenv("WINPLAT_KEEP_PICTURES")) {
    CheckDlgButton(dialog, IDC_CHECK, BST_CHECKED);
    CheckDlgButton(dialog, IDC_RADIO2, BST_CHECKED);
    SendDlgItemMessageW(dialog, IDC_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Letter"));
    SendDlgItemMessageW(dialog, IDC_COMBO, CB_SETCURSEL, 0, 0);
    for (const char16_t* item : {u"First", u"Second", u"Third"}) {
      SendDlgItemMessageW(dialog, IDC_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    SendDlgItemMessageW(dialog, IDC_LIST, LB_SETCURSEL, 1, 0);
    SetDlgItemTextW(dialog, IDC_NAME, u"Some text");
    EnableWindow(GetDlgItem(dialog, IDC_OTHER2), FALSE);
    winplat_render_window_png(dialog, (std::filesystem::path(keep) / "full.png").string().c_str());
  }
  ASSERT_TRUE(winplat_render_window_png(dialog, path.string().c_str()));
  std::ifstream file(path, std::ios::binary);
  std::vector<unsigned char> head(24);
  file.read(reinterpret_cast<char*>(head.data()), 24);
  ASSERT_EQ(file.gcount(), 24);
  EXPECT_EQ(head[1], 'P');
  EXPECT_EQ(head[2], 'N');
  EXPECT_EQ(head[3], 'G');
  auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
  RECT rect{};
  GetWindowRect(dialog, &rect);
  EXPECT_EQ(be32(16), rect.right - rect.left);
  EXPECT_EQ(be32(20), rect.bottom - rect.top);
  EXPECT_FALSE(winplat_render_window_png(dialog, (machine().root() / "no/such/folder/x.png").string().c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(winplat_render_window_png(reinterpret_cast<HWND>(0x777770), path.string().c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowTest, PicturesShowEachControlsStateAndLeaveOutHiddenOnes) {
  HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_FULL), nullptr, quiet, 0);
  ASSERT_NE(dialog, nullptr);
  HWND check = GetDlgItem(dialog, IDC_CHECK);
  RECT box = in_picture(check);
  box.right = box.left + 13;
  HBITMAP unchecked = winplat_render_window(dialog);
  CheckDlgButton(dialog, IDC_CHECK, BST_CHECKED);
  HBITMAP checked = winplat_render_window(dialog);
  int uncheckedInk = count_other(unchecked, box, GetSysColor(COLOR_WINDOW));
  int checkedInk = count_other(checked, box, GetSysColor(COLOR_WINDOW));
  EXPECT_GT(checkedInk, uncheckedInk + 10) << "the check mark is drawn";

  RECT list = in_picture(GetDlgItem(dialog, IDC_LIST));
  InflateRect(&list, -4, -4);
  EXPECT_GT(count_other(checked, list, GetSysColor(COLOR_BTNFACE)), 0) << "the list is there";
  ShowWindow(GetDlgItem(dialog, IDC_LIST), SW_HIDE);
  HBITMAP hidden = winplat_render_window(dialog);
  EXPECT_EQ(count_other(hidden, list, GetSysColor(COLOR_BTNFACE)), 0) << "a hidden control leaves the dialog's face";

  RECT caption{4, 4, 60, 20};
  EXPECT_GT(count_other(checked, caption, GetSysColor(COLOR_BTNFACE)), 0) << "the caption bar is drawn";
  DeleteObject(unchecked);
  DeleteObject(checked);
  DeleteObject(hidden);
}

TEST_F(WindowTest, OwnerDrawnControlsPaintThroughTheirParent) {
  std::vector<UINT> kinds;
  HWND dialog = CreateDialogParamW(
      nullptr, MAKEINTRESOURCEW(IDD_OWNERDRAW), nullptr,
      [](HWND, UINT message, WPARAM, LPARAM lParam) -> INT_PTR {
        if (message != WM_DRAWITEM) return FALSE;
        auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        auto* kinds = reinterpret_cast<std::vector<UINT>*>(GetPropW(GetParent(draw->hwndItem), u"kinds"));
        kinds->push_back(draw->CtlType);
        RECT client{};
        GetClientRect(draw->hwndItem, &client);
        EXPECT_TRUE(EqualRect(&client, &draw->rcItem) || draw->CtlType == ODT_COMBOBOX);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(draw->hDC, &draw->rcItem, red);
        DeleteObject(red);
        return TRUE;
      },
      0);
  ASSERT_NE(dialog, nullptr);
  SetPropW(dialog, u"kinds", reinterpret_cast<HANDLE>(&kinds));
  HBITMAP picture = winplat_render_window(dialog);
  EXPECT_THAT(kinds, ::testing::UnorderedElementsAre(static_cast<UINT>(ODT_COMBOBOX), static_cast<UINT>(ODT_STATIC),
                                                     static_cast<UINT>(ODT_BUTTON)));
  RECT picture_rect = in_picture(GetDlgItem(dialog, IDC_PICTURE));
  EXPECT_EQ(pixel(picture, (picture_rect.left + picture_rect.right) / 2, (picture_rect.top + picture_rect.bottom) / 2),
            RGB(255, 0, 0));
  DeleteObject(picture);
}

TEST_F(WindowTest, EdgesAndFocusFramesDrawInTheClassicColours) {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 20, -20, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP surface = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, surface);
  struct Case {
    UINT edge;
    COLORREF topLeft;
    COLORREF bottomRight;
  };
  const Case cases[] = {
      {EDGE_RAISED, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW)},
      {EDGE_SUNKEN, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)},
      {EDGE_ETCHED, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)},
  };
  for (const Case& c : cases) {
    RECT rect{0, 0, 20, 20};
    ASSERT_TRUE(DrawEdge(dc, &rect, c.edge, BF_RECT | BF_ADJUST | BF_MIDDLE));
    EXPECT_EQ(rect.left, 2) << "BF_ADJUST shrinks by the two lines";
    EXPECT_EQ(GetPixel(dc, 0, 5), c.topLeft) << c.edge;
    EXPECT_EQ(GetPixel(dc, 19, 5), c.bottomRight) << c.edge;
    EXPECT_EQ(GetPixel(dc, 10, 10), GetSysColor(COLOR_BTNFACE));
  }
  RECT all{0, 0, 20, 20};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  RECT focus{2, 2, 18, 18};
  DrawFocusRect(dc, &focus);
  int dots = 0;
  for (int x = 2; x < 18; ++x) dots += GetPixel(dc, x, 2) != RGB(255, 255, 255) ? 1 : 0;
  EXPECT_EQ(dots, 8) << "every other pixel";
  DrawFocusRect(dc, &focus);
  EXPECT_EQ(GetPixel(dc, 2, 2), RGB(255, 255, 255)) << "drawn twice, it is gone";
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(surface);
}

}  // namespace
