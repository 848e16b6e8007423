// Who answers a message box (queued answers, then the responder, then the
// default button) and what the bounded record keeps.
#include "message_box_fixture.h"

#include <win/windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using winplat::testing::kSentinelError;
using winplat::testing::LiveWindow;
using winplat::testing::MessageBoxQuestion;
using winplat::testing::MessageBoxTest;
using winplat::testing::recorded_message_boxes;
using winplat::testing::ScopedMessageBoxResponder;

namespace {

std::u16string number(DWORD n) {
  std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

TEST_F(MessageBoxTest, ResponderAnswersEachBoxAsItAsks) {
  LiveWindow window(0x1000);
  std::vector<MessageBoxQuestion> asked;
  std::vector<std::u16string> texts;
  ScopedMessageBoxResponder responder([&](const MessageBoxQuestion& q) {
    asked.push_back(q);
    texts.emplace_back(q.text);
    if (q.text == u"replace?") return IDYES;
    if (q.text == u"continue?") return IDNO;
    return 0;  // the rest end with their default button
  });
  EXPECT_EQ(MessageBoxW(window.get(), u"replace?", u"Make Overlay", MB_YESNO | MB_DEFBUTTON2), IDYES);
  EXPECT_EQ(MessageBoxW(nullptr, u"continue?", u"Print Overlay", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, u"done", nullptr, MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);

  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].owner, window.get());
  EXPECT_EQ(asked[0].caption, u"Make Overlay");
  EXPECT_EQ(asked[0].type, static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));
  EXPECT_EQ(asked[1].owner, nullptr);
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"replace?", u"continue?", u"done"}));

  auto boxes = recorded_message_boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].owner, window.get());
  EXPECT_EQ(boxes[0].answer, IDYES);
  EXPECT_EQ(boxes[0].result, IDYES);
  EXPECT_EQ(boxes[1].result, IDNO);
  EXPECT_EQ(boxes[2].caption, u"Error");
  EXPECT_EQ(boxes[2].answer, 0);
  EXPECT_EQ(boxes[2].result, IDCANCEL);
}

TEST_F(MessageBoxTest, QueuedAnswersComeFirstThenTheResponderThenTheDefault) {
  int asked = 0;
  auto responder = std::make_unique<ScopedMessageBoxResponder>([&](const MessageBoxQuestion&) {
    ++asked;
    return IDRETRY;
  });
  winplat_queue_message_box_answer(IDIGNORE);
  winplat_queue_message_box_answer(IDABORT);
  EXPECT_EQ(MessageBoxW(nullptr, u"1", u"c", MB_ABORTRETRYIGNORE), IDIGNORE);
  EXPECT_EQ(MessageBoxW(nullptr, u"2", u"c", MB_ABORTRETRYIGNORE), IDABORT);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(MessageBoxW(nullptr, u"3", u"c", MB_ABORTRETRYIGNORE), IDRETRY);
  EXPECT_EQ(asked, 1);
  responder.reset();
  EXPECT_EQ(MessageBoxW(nullptr, u"4", u"c", MB_ABORTRETRYIGNORE | MB_DEFBUTTON3), IDIGNORE);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(winplat_message_box_count(), 4u);
}

TEST_F(MessageBoxTest, ResponderMayShowABoxItself) {
  ScopedMessageBoxResponder responder([](const MessageBoxQuestion& q) {
    if (q.text != u"outer") return 0;
    // Answering the outer box asks a question of its own.
    return MessageBoxW(nullptr, u"inner", u"c", MB_YESNO | MB_DEFBUTTON2) == IDNO ? IDCANCEL : IDOK;
  });
  EXPECT_EQ(MessageBoxW(nullptr, u"outer", u"c", MB_OKCANCEL), IDCANCEL);
  auto boxes = recorded_message_boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, u"inner");  // ended first
  EXPECT_EQ(boxes[1].text, u"outer");
  EXPECT_EQ(boxes[1].result, IDCANCEL);
}

TEST_F(MessageBoxTest, RecordKeepsTheLastBoxesAndCountsThemAll) {
  const DWORD shown = WINPLAT_MESSAGE_BOXES_KEPT + 44;
  for (DWORD i = 0; i < shown; ++i) {
    ASSERT_EQ(MessageBoxW(nullptr, number(i).c_str(), u"c", MB_OK), IDOK);
  }
  EXPECT_EQ(winplat_message_box_count(), shown);
  auto box = std::make_unique<WinplatMessageBox>();
  for (DWORD gone : {DWORD{0}, DWORD{43}, shown, shown + 1, DWORD{0xFFFFFFFF}}) {
    SCOPED_TRACE(gone);
    SetLastError(kSentinelError);
    EXPECT_FALSE(winplat_message_box_at(gone, box.get()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  for (DWORD kept : {DWORD{44}, shown - 1}) {
    ASSERT_TRUE(winplat_message_box_at(kept, box.get()));
    EXPECT_EQ(std::u16string(box->text), number(kept));
  }
  SetLastError(kSentinelError);
  EXPECT_FALSE(winplat_message_box_at(44, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(recorded_message_boxes().size(), static_cast<size_t>(WINPLAT_MESSAGE_BOXES_KEPT));
}

TEST_F(MessageBoxTest, ClearForgetsBoxesAndQueuedAnswersButKeepsTheResponder) {
  ScopedMessageBoxResponder responder([](const MessageBoxQuestion&) { return IDNO; });
  winplat_queue_message_box_answer(IDYES);
  winplat_queue_message_box_answer(IDYES);
  EXPECT_EQ(MessageBoxW(nullptr, u"a", u"c", MB_YESNO), IDYES);
  winplat_clear_message_boxes();
  EXPECT_EQ(winplat_message_box_count(), 0u);
  WinplatMessageBox box;
  EXPECT_FALSE(winplat_message_box_at(0, &box));
  EXPECT_EQ(MessageBoxW(nullptr, u"b", u"c", MB_YESNO), IDNO);
  EXPECT_EQ(only_box().text, u"b");
}

TEST_F(MessageBoxTest, LongTextsAreCutWholeAndTheirLengthKept) {
  // A surrogate pair straddles the last place of the text array.
  std::u16string text(WINPLAT_MESSAGE_BOX_TEXT_CHARS - 2, u'a');
  text += u"\U0001F600tail";
  std::u16string caption(WINPLAT_MESSAGE_BOX_CAPTION_CHARS + 10, u'c');
  std::u16string seen;
  ScopedMessageBoxResponder responder([&](const MessageBoxQuestion& q) {
    seen = q.text;
    return 0;
  });
  EXPECT_EQ(MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK), IDOK);
  EXPECT_EQ(seen, text);  // the responder sees it whole

  auto box = std::make_unique<WinplatMessageBox>();
  ASSERT_TRUE(winplat_message_box_at(0, box.get()));
  EXPECT_EQ(box->textLength, text.size());
  EXPECT_EQ(std::u16string(box->text), text.substr(0, WINPLAT_MESSAGE_BOX_TEXT_CHARS - 2));
  EXPECT_EQ(box->captionLength, caption.size());
  EXPECT_EQ(std::u16string(box->caption), caption.substr(0, WINPLAT_MESSAGE_BOX_CAPTION_CHARS - 1));
}

TEST_F(MessageBoxTest, BoxesFromManyThreadsAreAllAnsweredAndRecorded) {
  constexpr int kThreads = 4;
  constexpr int kBoxes = 50;
  std::atomic<int> asked{0};
  ScopedMessageBoxResponder responder([&](const MessageBoxQuestion&) {
    ++asked;
    return IDYES;
  });
  std::vector<std::thread> threads;
  std::atomic<int> yes{0};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kBoxes; ++i) {
        if (MessageBoxW(nullptr, u"q", u"c", MB_YESNO | MB_DEFBUTTON2) == IDYES) ++yes;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(asked.load(), kThreads * kBoxes);
  EXPECT_EQ(yes.load(), kThreads * kBoxes);
  EXPECT_EQ(winplat_message_box_count(), static_cast<DWORD>(kThreads * kBoxes));
}

}  // namespace
