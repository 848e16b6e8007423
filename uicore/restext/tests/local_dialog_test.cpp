// The localised dialog and page bases on the test module: a translated
// template replaces the module's, an untranslated one stays the module's,
// and the strings come through the same cache.
#include "reader_fixture.h"

#include "../mfc/local_dialog.h"
#include "../mfc/local_dialog_ansi.h"

#include <win/winplat.h>

namespace restext {
namespace {

using namespace restext::testing;

// What a modal run of a dialog showed: its caption and one control's text.
struct Shown {
  int control = 0;
  std::u16string caption;
  std::u16string text;
};

BOOL Look(void* context, const WinplatModal* modal) {
  auto* shown = static_cast<Shown*>(context);
  WCHAR buffer[128] = {};
  GetWindowTextW(modal->window, buffer, 128);
  shown->caption = buffer;
  buffer[0] = 0;
  GetDlgItemTextW(modal->window, shown->control, buffer, 128);
  shown->text = buffer;
  EndDialog(modal->window, IDOK);
  return TRUE;
}

class LocalDialogTest : public ResourceTextReaderTest {
 protected:
  void SetUp() override {
    ResourceTextReaderTest::SetUp();
    previous_ = AfxGetResourceHandle();
    AfxSetResourceHandle(module_);
  }
  void TearDown() override {
    winplat_set_modal_responder(nullptr, nullptr);
    AfxSetResourceHandle(previous_);
    ResourceTextReaderTest::TearDown();
  }
  Shown Run(CDialog& dialog, int control) {
    Shown shown;
    shown.control = control;
    winplat_set_modal_responder(&Look, &shown);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    return shown;
  }

  HINSTANCE previous_ = nullptr;
};

TEST_F(LocalDialogTest, ATranslatedTemplateIsShownAndAnUntranslatedOneStaysTheModules) {
  WriteTranslation();
  Rebuild();
  struct Row {
    UINT id;
    int control;
    const char16_t* caption;
    const char16_t* text;
  };
  const Row rows[] = {
      {IDD_STANDARD, IDC_NAME_LABEL, u"Einfach, mit Komma", u"Name:"},
      {IDD_EXTENDED, IDC_CHECK, u"Extended", u"Pr\u00FCfen"},
      {IDD_UNTRANSLATED, IDOK, u"Untranslated", u"OK"},
  };
  for (const Row& row : rows) {
    CLocalDialog dialog(row.id, nullptr);
    const Shown shown = Run(dialog, row.control);
    EXPECT_EQ(shown.caption, row.caption) << row.id;
    EXPECT_EQ(shown.text, row.text) << row.id;
  }
}

TEST_F(LocalDialogTest, WithoutACacheTheModulesTemplateAndStringsAreUsed) {
  CLocalDialog dialog(IDD_STANDARD, nullptr);
  const Shown shown = Run(dialog, IDC_NAME_LABEL);
  EXPECT_EQ(shown.caption, u"Plain");
  CString text;
  EXPECT_EQ(dialog.LoadString(IDS_HELLO, text), 5);
  EXPECT_EQ(text, u"Hello");
  EXPECT_EQ(dialog.LoadString(999, text), 0);
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(LocalDialogTest, StringsOfAnotherModuleComeThroughItsCache) {
  WriteTranslation();
  Rebuild();
  CLocalDialog dialog(IDD_STANDARD, nullptr);
  CString text;
  dialog.LoadString(IDS_HELLO, text);
  EXPECT_EQ(text, u"Hallo");

  WCHAR buffer[8] = u"keep";
  EXPECT_EQ(CLocalDialog::LoadStringFromModule(nullptr, IDS_HELLO, buffer, 8), 0);
  EXPECT_EQ(std::u16string(buffer), u"keep") << "no module: nothing is written";
  CLocalDialog::LoadStringFromModule(module_, IDS_QUOTED, buffer, 8);
  EXPECT_EQ(std::u16string(buffer), u"Quoted ") << "cut to the buffer";
  lstrcpyW(buffer, u"keep");
  CLocalDialog::LoadStringFromModule(module_, 999, buffer, 8);
  EXPECT_EQ(std::u16string(buffer), u"keep") << "an empty text leaves the buffer";
}

TEST_F(LocalDialogTest, APageCarriesTheCachedTemplateInItsRecord) {
  WriteTranslation();
  Rebuild();
  CLocalPropertyPage page(IDD_STANDARD);
  ASSERT_NE(page.m_psp.dwFlags & PSP_DLGINDIRECT, 0u);
  const auto* bytes = reinterpret_cast<const uint8_t*>(page.m_psp.pResource);
  const auto layout = ParseDialogTemplate(std::span<const uint8_t>(bytes, GlobalSize(const_cast<uint8_t*>(bytes))));
  ASSERT_TRUE(layout);
  EXPECT_EQ(TextAt(bytes, layout->title), u"Einfach, mit Komma");

  CObject* made = RUNTIME_CLASS(CLocalPropertyPage)->CreateObject();
  ASSERT_NE(made, nullptr);
  auto* dynamic = dynamic_cast<CLocalPropertyPage*>(made);
  ASSERT_NE(dynamic, nullptr);
  EXPECT_EQ(dynamic->m_psp.dwFlags & PSP_DLGINDIRECT, 0u) << "no template id: no cached template";
  EXPECT_STREQ(dynamic->GetRuntimeClass()->m_lpszClassName, "CLocalPropertyPage");
  delete made;
}

}  // namespace
}  // namespace restext

namespace restext {
namespace {

using namespace restext::testing;

class AnsiLocalDialogTest : public ResourceTextReaderTest {
 protected:
  void SetUp() override {
    ResourceTextReaderTest::SetUp();
    previous_ = AfxGetResourceHandle();
    AfxSetResourceHandle(module_);
  }
  void TearDown() override {
    winplat_set_modal_responder(nullptr, nullptr);
    AfxSetResourceHandle(previous_);
    ResourceTextReaderTest::TearDown();
  }
  HINSTANCE previous_ = nullptr;
};

TEST_F(AnsiLocalDialogTest, TheSingleByteBaseShowsTheTranslationAndGivesAnsiStrings) {
  WriteTranslation();
  ansi::CResourceTextReader builder(module_);
  ASSERT_TRUE(builder.RebuildRcb());
  for (const auto& [id, caption] : {std::pair<UINT, std::u16string>{IDD_STANDARD, u"Einfach, mit Komma"},
                                    std::pair<UINT, std::u16string>{IDD_UNTRANSLATED, u"Untranslated"}}) {
    ansi::CLocalDialog dialog(id, nullptr);
    std::u16string shown;
    winplat_set_modal_responder(
        [](void* context, const WinplatModal* modal) -> BOOL {
          WCHAR buffer[128] = {};
          GetWindowTextW(modal->window, buffer, 128);
          *static_cast<std::u16string*>(context) = buffer;
          EndDialog(modal->window, IDOK);
          return TRUE;
        },
        &shown);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, caption) << id;
  }
  ansi::CLocalDialog dialog(IDD_STANDARD, nullptr);
  std::string text;
  EXPECT_EQ(dialog.LoadString(IDS_UMLAUT, text), 5);
  EXPECT_EQ(text, "Gr\xFC\xDF" "e");
}

}  // namespace
}  // namespace restext
