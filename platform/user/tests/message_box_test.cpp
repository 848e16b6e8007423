// MessageBoxW/A on a headless machine: which button ends a box, what is
// refused as Windows refuses it, and what the record keeps.
#include "message_box_fixture.h"

#include <win/windows.h>

#include <string>

using winplat::testing::kSentinelError;
using winplat::testing::LiveWindow;
using winplat::testing::MessageBoxTest;
using winplat::testing::recorded_message_boxes;

namespace {

constexpr int kNoAnswer = 0;

struct ResultCase {
  const char* what;
  UINT type;
  int answer;  // queued before the call; kNoAnswer queues nothing
  int expected;
};

// Without an answer the default button ends the box; an answer ends it
// only when it names one of its buttons.
const ResultCase kResultCases[] = {
    {"OK alone", MB_OK, kNoAnswer, IDOK},
    {"OK/Cancel, first", MB_OKCANCEL, kNoAnswer, IDOK},
    {"OK/Cancel, second", MB_OKCANCEL | MB_DEFBUTTON2, kNoAnswer, IDCANCEL},
    {"Abort/Retry/Ignore, third", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, kNoAnswer, IDIGNORE},
    {"Yes/No/Cancel, second", MB_YESNOCANCEL | MB_DEFBUTTON2, kNoAnswer, IDNO},
    {"Yes/No/Cancel, third", MB_YESNOCANCEL | MB_DEFBUTTON3, kNoAnswer, IDCANCEL},
    {"Yes/No, first", MB_YESNO | MB_ICONWARNING, kNoAnswer, IDYES},
    {"Yes/No, second, system modal", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2 | MB_SYSTEMMODAL | MB_SETFOREGROUND,
     kNoAnswer, IDNO},
    {"Retry/Cancel, second", MB_RETRYCANCEL | MB_DEFBUTTON2, kNoAnswer, IDCANCEL},
    {"Cancel/Try/Continue, third", MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, kNoAnswer, IDCONTINUE},
    {"service notification without owner", MB_OK | MB_ICONERROR | MB_SERVICE_NOTIFICATION, kNoAnswer, IDOK},
    {"task modal, topmost", MB_OKCANCEL | MB_TASKMODAL | MB_TOPMOST | MB_DEFBUTTON2, kNoAnswer, IDCANCEL},
    // Our choice where Windows would wait: the default names no button.
    {"default past the last button", MB_YESNO | MB_DEFBUTTON3, kNoAnswer, IDYES},
    {"default on the Help button", MB_OK | MB_HELP | MB_DEFBUTTON2, kNoAnswer, IDOK},
    {"default on the fourth (Help) button", MB_ABORTRETRYIGNORE | MB_HELP | MB_DEFBUTTON4, kNoAnswer, IDABORT},
    {"Yes/No answered Yes", MB_YESNO | MB_DEFBUTTON2, IDYES, IDYES},
    {"Yes/No answered No", MB_YESNO, IDNO, IDNO},
    {"Yes/No/Cancel answered Cancel", MB_YESNOCANCEL, IDCANCEL, IDCANCEL},
    {"Abort/Retry/Ignore answered Retry", MB_ABORTRETRYIGNORE, IDRETRY, IDRETRY},
    {"Cancel/Try/Continue answered Try Again", MB_CANCELTRYCONTINUE, IDTRYAGAIN, IDTRYAGAIN},
    {"answer that is no button of the box", MB_YESNO | MB_DEFBUTTON2, IDOK, IDNO},
    {"Cancel on a box without one", MB_YESNO, IDCANCEL, IDYES},
    {"Help never ends a box", MB_OKCANCEL | MB_HELP, IDHELP, IDOK},
};

TEST_F(MessageBoxTest, EndsWithTheDefaultOrTheAnsweredButton) {
  for (const ResultCase& c : kResultCases) {
    SCOPED_TRACE(c.what);
    winplat_clear_message_boxes();
    if (c.answer != kNoAnswer) winplat_queue_message_box_answer(c.answer);
    EXPECT_EQ(MessageBoxW(nullptr, u"Failed to print a document.", u"Error", c.type), c.expected);
    auto box = only_box();
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.text, u"Failed to print a document.");
    EXPECT_EQ(box.caption, u"Error");
    EXPECT_EQ(box.type, c.type);
    EXPECT_EQ(box.answer, c.answer);
    EXPECT_EQ(box.result, c.expected);
    EXPECT_FALSE(box.ansi);
  }
}

struct FailureCase {
  const char* what;
  uintptr_t owner;  // 0x1000 is the live window of the test
  UINT type;
  DWORD error;
};

const FailureCase kFailureCases[] = {
    {"buttons value 7", 0, 7, ERROR_INVALID_MSGBOX_STYLE},
    {"buttons value 15 with an icon", 0, 0xF | MB_ICONERROR, ERROR_INVALID_MSGBOX_STYLE},
    {"bad buttons value before a bad owner", 0x2000, 8, ERROR_INVALID_MSGBOX_STYLE},
    {"owner that is no window", 0x2000, MB_OK, ERROR_INVALID_WINDOW_HANDLE},
    {"service notification with an owner", 0x1000, MB_OK | MB_ICONERROR | MB_SERVICE_NOTIFICATION,
     ERROR_INVALID_PARAMETER},
};

TEST_F(MessageBoxTest, RefusesBadStylesAndOwnersWithoutShowingAnything) {
  LiveWindow window(0x1000);
  winplat_queue_message_box_answer(IDNO);
  for (const FailureCase& c : kFailureCases) {
    SCOPED_TRACE(c.what);
    HWND owner = reinterpret_cast<HWND>(c.owner);
    SetLastError(kSentinelError);
    EXPECT_EQ(MessageBoxW(owner, u"text", u"caption", c.type), 0);
    EXPECT_EQ(GetLastError(), c.error);
    SetLastError(kSentinelError);
    EXPECT_EQ(MessageBoxA(owner, "text", "caption", c.type), 0);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_EQ(winplat_message_box_count(), 0u);
  // A refused box took no answer: the queued one is still there.
  EXPECT_EQ(MessageBoxW(nullptr, u"text", u"caption", MB_YESNO), IDNO);
}

TEST_F(MessageBoxTest, AcceptsALiveOwnerAndRecordsIt) {
  HWND owner;
  {
    LiveWindow window(0x1000);
    owner = window.get();
    EXPECT_TRUE(IsWindow(owner));
    EXPECT_EQ(MessageBoxW(owner, u"Type the name of the overlay file.", u"Make Overlay", MB_ICONWARNING), IDOK);
    EXPECT_EQ(only_box().owner, owner);
  }
  // The window is gone: its handle is no owner any more.
  EXPECT_FALSE(IsWindow(owner));
  SetLastError(kSentinelError);
  EXPECT_EQ(MessageBoxW(owner, u"text", u"caption", MB_OK), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(MessageBoxTest, IsWindowIsFalseForNullAndUnknownHandles) {
  EXPECT_FALSE(IsWindow(nullptr));
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(0x1234)));
  EXPECT_FALSE(IsWindow(reinterpret_cast<HWND>(INVALID_HANDLE_VALUE)));
}

TEST_F(MessageBoxTest, NullCaptionIsErrorAndNullTextIsEmpty) {
  EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_OK), IDOK);
  EXPECT_EQ(MessageBoxA(nullptr, nullptr, nullptr, MB_OK), IDOK);
  auto boxes = recorded_message_boxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text, u"");
    EXPECT_EQ(box.caption, u"Error");
  }
  EXPECT_FALSE(boxes[0].ansi);
  EXPECT_TRUE(boxes[1].ansi);
}

TEST_F(MessageBoxTest, AnsiTextsComeFromTheAnsiCodePage) {
  winplat::testing::ScopedMessageBoxResponder responder([](const winplat::testing::MessageBoxQuestion& q) {
    EXPECT_EQ(q.text, u"caf\u00e9");
    EXPECT_EQ(q.caption, u"Print Overlay");
    return IDNO;
  });
  EXPECT_EQ(MessageBoxA(nullptr, "caf\xE9", "Print Overlay", MB_YESNO), IDNO);
  auto box = only_box();
  EXPECT_EQ(box.text, u"caf\u00e9");
  EXPECT_TRUE(box.ansi);
  EXPECT_EQ(box.answer, IDNO);
}

class MessageBox932Test : public MessageBoxTest {
 protected:
  void Configure(WinplatMachineOptions& options) override { options.ansiCodePage = 932; }
};

TEST_F(MessageBox932Test, AnsiTextsComeFromTheDoubleByteCodePage) {
  // "テスト" and "エラー" in Shift-JIS; 0x5C is a trail byte in "表" (0x955C),
  // not a backslash.
  const char text[] = "\x83\x65\x83\x58\x83\x67 \x95\x5C";
  const char caption[] = "\x83\x47\x83\x89\x81\x5B";
  EXPECT_EQ(MessageBoxA(nullptr, text, caption, MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
  auto box = only_box();
  EXPECT_EQ(box.text, u"\u30c6\u30b9\u30c8 \u8868");
  EXPECT_EQ(box.caption, u"\u30a8\u30e9\u30fc");
  EXPECT_EQ(box.type, static_cast<UINT>(MB_OKCANCEL | MB_DEFBUTTON2));
  EXPECT_TRUE(box.ansi);
}

}  // namespace
