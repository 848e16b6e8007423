// Overlay files: the format, reading them for a page, and making them from
// a job (with the question before an existing one is replaced).
#include "overlay/overlay_file.h"
#include "overlay/overlay_name.h"
#include "spool/container_reader.h"
#include "spool/replay_request.h"
#include "tests/support/emf_fixture.h"
#include "tests/support/replay_fixture.h"

#include "testing/message_boxes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace emfprint_test {
namespace {

using emfprint::ByteSpan;

std::vector<uint8_t> overlayOf(const std::vector<uint8_t>& emf) {
  return emfprint::BuildOverlayFile({DMPAPER_LETTER, 2159, 2794, 1}, 0x80050001, ByteSpan(emf.data(), emf.size()));
}

TEST(OverlayFile, HeaderFieldsSitAtTheirOffsets) {
  const std::vector<uint8_t> emf = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::vector<uint8_t> file = overlayOf(emf);
  ASSERT_EQ(file.size(), 288u + emf.size());
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "VRTD");
  EXPECT_EQ(modeldata::load_u32(&file[4]), 288u) << "offset of the EMF";
  EXPECT_EQ(modeldata::load_u32(&file[8]), 2u) << "version";
  EXPECT_EQ(modeldata::load_u32(&file[12]), 1u);
  EXPECT_EQ(modeldata::load_u32(&file[16]), 0x80050001u) << "OS version word";
  EXPECT_EQ(modeldata::load_u16(&file[20]), DMPAPER_LETTER);
  EXPECT_EQ(modeldata::load_u16(&file[22]), 2159);
  EXPECT_EQ(modeldata::load_u16(&file[24]), 2794);
  EXPECT_EQ(modeldata::load_u16(&file[26]), 1);
  EXPECT_EQ(std::count(file.begin() + 28, file.begin() + 284, 0), 256);
  EXPECT_EQ(modeldata::load_u32(&file[284]), emf.size());
  EXPECT_TRUE(std::equal(emf.begin(), emf.end(), file.begin() + 288));

  ByteSpan read;
  emfprint::OverlayHeader header{};
  ASSERT_TRUE(emfprint::ReadOverlayFile(ByteSpan(file.data(), file.size()), &read, &header));
  EXPECT_EQ(read.size(), emf.size());
  EXPECT_EQ(header.paper(), DMPAPER_LETTER);
  EXPECT_EQ(header.orientation(), 1);
}

TEST(OverlayFile, FilesThatLieAreNotRead) {
  const std::vector<uint8_t> good = overlayOf(std::vector<uint8_t>(64, 7));
  struct Case {
    const char* name;
    size_t at;
    uint32_t value;
    size_t cut;  // bytes kept (0: all)
  };
  const Case cases[] = {
      {"signature in the wrong order", 0, 0x56525444, 0},         {"version 1", 8, 1, 0},
      {"EMF larger than the file", 284, 65, 0}, {"EMF of 4 GB", 284, 0xFFFFFFFF, 0},
      {"offset past the end", 4, 400, 0},       {"offset wraps", 4, 0xFFFFFFF0, 0},
      {"empty EMF", 284, 0, 0},                 {"header cut short", 0, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bad = good;
    if (c.cut != 0) {
      bad.resize(c.cut);
    } else {
      modeldata::store_u32(bad.data() + c.at, c.value);
    }
    ByteSpan emf;
    emfprint::OverlayHeader header{};
    EXPECT_FALSE(emfprint::ReadOverlayFile(ByteSpan(bad.data(), bad.size()), &emf, &header));
  }
}

TEST(OverlayNames, NamesFromDeviceModesStayInTheFolder) {
  for (const char* bad : {"", "..\\x", "a/b", "C:x", "..", "sub\\form"}) EXPECT_FALSE(emfprint::IsSafeOverlayName(bad)) << bad;
  EXPECT_FALSE(emfprint::IsSafeOverlayName(std::string(64, 'a')));
  EXPECT_TRUE(emfprint::IsSafeOverlayName("Invoice form"));
  const std::string forbidden = "\\/*?:.;\"<>|";
  using emfprint::OverlayNameCheck;
  EXPECT_EQ(emfprint::CheckTypedOverlayName("", forbidden), OverlayNameCheck::kEmpty);
  EXPECT_EQ(emfprint::CheckTypedOverlayName("form.v2", forbidden), OverlayNameCheck::kForbidden);
  EXPECT_EQ(emfprint::CheckTypedOverlayName("form v2", forbidden), OverlayNameCheck::kOk);
}

class OverlayUse : public EmfTest {};

TEST_F(OverlayUse, AnUnreadableOverlayAsksAndNoEndsPrinting) {
  emfprint::EmfContainerReader reader;
  reader.SetFolder(kFolder);
  DevmodeBytes d = DefaultDevmode();
  EditDevmode(d, [](DEVMODEA&, auto p) { p.SetOverlayUseName("MISSING"); });
  emfprint::OverlayHeader header{};
  winplat_queue_message_box_answer(IDYES);
  EXPECT_EQ(reader.GetOverlayEmf(2, *AsBlock(d), &header), nullptr);
  EXPECT_FALSE(reader.aborted()) << "Yes prints on without it";
  EXPECT_EQ(reader.GetOverlayEmf(10, *AsBlock(d), &header), nullptr) << "asked again for the next page";
  EXPECT_TRUE(reader.aborted()) << "the default answer No ends printing";
  const auto boxes = winplat::testing::recorded_message_boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, u"Cannot read the overlay file.\nDo you want to continue printing without it?");
  EXPECT_EQ(boxes[0].caption, u"Print Overlay");
  EXPECT_EQ(boxes[0].type,
            static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2 | MB_SYSTEMMODAL | MB_SETFOREGROUND));

  // The old layout says so once per page and goes on.
  winplat_clear_message_boxes();
  emfprint::EmfContainerReader old;
  old.SetFolder(kFolder);
  DevmodeBytes d908 = Devmode908();
  EditDevmode(d908, [](DEVMODEA&, auto p) { p.SetOverlayUseName("MISSING"); });
  EXPECT_EQ(old.GetOverlayEmf(2, *AsBlock(d908), &header), nullptr);
  EXPECT_FALSE(old.aborted());
  ASSERT_EQ(winplat_message_box_count(), 1u);
  EXPECT_EQ(winplat::testing::recorded_message_boxes()[0].text, u"Cannot read the overlay file.");
}

TEST_F(OverlayUse, AReadOverlayIsKeptForThePagesAfter) {
  WriteWindowsFile(std::string(kFolder) + "FORM.POL", overlayOf(PageEmf()));
  emfprint::EmfContainerReader reader;
  reader.SetFolder(kFolder);
  DevmodeBytes d = DefaultDevmode();
  EditDevmode(d, [](DEVMODEA&, auto p) { p.SetOverlayUseName("FORM"); });
  emfprint::OverlayHeader header{};
  HENHMETAFILE first = reader.GetOverlayEmf(2, *AsBlock(d), &header);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(header.paper(), DMPAPER_LETTER);
  EXPECT_EQ(reader.GetOverlayEmf(10, *AsBlock(d), &header), first);
  EXPECT_EQ(reader.GetOverlayEmf(1, *AsBlock(d), &header), nullptr) << "phases without bit 1 ask for none";
  EXPECT_EQ(winplat_message_box_count(), 0u);
}

// Making overlays through the replay of a job that asks for it.
class OverlayMake : public ReplayTest {
 protected:
  static constexpr uint32_t kJob = 50200;
  void writeMakingJob(const char* name, int pages = 1) {
    DevmodeBytes dm = DefaultDevmode();
    EditDevmode(dm, [&](DEVMODEA&, auto p) {
      p.SetOverlayFlags(1);
      p.SetOverlayMakeName(name);
    });
    std::vector<JobPage> list(pages, JobPage{PageEmf(10, 20, 30, 40), {}});
    WriteSpoolSet(kFolder, kJob, dm, list);
  }
  std::vector<uint8_t> read(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    std::vector<uint8_t> bytes;
    if (file == INVALID_HANDLE_VALUE) return bytes;
    bytes.resize(GetFileSize(file, nullptr));
    DWORD got = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    return bytes;
  }
};

TEST_F(OverlayMake, AMakingJobWritesTheOverlayAndPrintsNothing) {
  writeMakingJob("Letterhead", 3);
  EXPECT_TRUE(Replay(kJob));
  EXPECT_EQ(LastJob(), 0u) << "no document was started";
  EXPECT_EQ(winplat_message_box_count(), 0u);
  const std::vector<uint8_t> file = read(std::string(kFolder) + "Letterhead.POL");
  ByteSpan emf;
  emfprint::OverlayHeader header{};
  ASSERT_TRUE(emfprint::ReadOverlayFile(ByteSpan(file.data(), file.size()), &emf, &header));
  EXPECT_EQ(header.paper(), DMPAPER_LETTER);
  EXPECT_EQ(header.osWord(), 0x80050001u) << "made on XP";
  const std::vector<uint8_t> page = PageEmf(10, 20, 30, 40);
  EXPECT_EQ(std::vector<uint8_t>(emf.data(), emf.data() + emf.size()), page);
  EXPECT_FALSE(Exists(emfprint::ContainerPath(kFolder, kJob)));
}

TEST_F(OverlayMake, AMissingFolderIsMadeFirst) {
  writeMakingJob("Form");
  const std::string folder = "C:\\fresh\\user\\data\\";
  // The set lives in a folder of its own; the overlay goes next to it.
  DevmodeBytes dm = DefaultDevmode();
  EditDevmode(dm, [](DEVMODEA&, auto p) {
    p.SetOverlayFlags(1);
    p.SetOverlayMakeName("Form");
  });
  WriteSpoolSet(folder, kJob, dm, {{PageEmf(), {}}});
  RemoveDirectoryA("C:\\fresh\\user\\data\\SPOOL");
  EXPECT_TRUE(Replay(kJob, 0x3, folder));
  EXPECT_TRUE(Exists(folder + "Form.POL"));
}

TEST_F(OverlayMake, ReplacingAnExistingOverlayIsAskedAbout) {
  WriteWindowsFile(std::string(kFolder) + "Form.POL", {'o', 'l', 'd'});
  writeMakingJob("Form");
  winplat_queue_message_box_answer(IDYES);
  EXPECT_TRUE(Replay(kJob, 0x3 | 0x4));
  const auto boxes = winplat::testing::recorded_message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"This name \"Form\" already exist.\nDo you want to replace it?");
  EXPECT_EQ(boxes[0].caption, u"Make Overlay");
  EXPECT_GT(read(std::string(kFolder) + "Form.POL").size(), 288u) << "replaced";

  // Without the ask flag the user is asked all the same: No keeps the
  // file, and a cancelled new name fails the job.
  const std::vector<uint8_t> made = read(std::string(kFolder) + "Form.POL");
  winplat_clear_message_boxes();
  writeMakingJob("Form");
  EXPECT_FALSE(Replay(kJob));
  ASSERT_EQ(winplat_message_box_count(), 1u);
  EXPECT_EQ(winplat::testing::recorded_message_boxes()[0].text,
            u"This name \"Form\" already exist.\nDo you want to replace it?");
  EXPECT_EQ(read(std::string(kFolder) + "Form.POL"), made) << "kept as it was";
  winplat_clear_modals();  // the cancelled name dialog
}

TEST_F(OverlayMake, DecliningToReplaceAndCancellingTheNameKeepsTheOldFileAndFails) {
  WriteWindowsFile(std::string(kFolder) + "Form.POL", {'o', 'l', 'd'});
  writeMakingJob("Form");
  // The default answer is No, and the name dialog is cancelled: the job
  // is reported as failed.
  EXPECT_FALSE(Replay(kJob, 0x3 | 0x4));
  EXPECT_EQ(read(std::string(kFolder) + "Form.POL"), (std::vector<uint8_t>{'o', 'l', 'd'}));
  EXPECT_FALSE(Exists(emfprint::ContainerPath(kFolder, kJob)));
  ASSERT_EQ(winplat_modal_count(), 1u);
  WinplatModalRecord run{};
  ASSERT_TRUE(winplat_modal_at(0, &run));
  EXPECT_EQ(run.templateId, 102);
  EXPECT_EQ(std::u16string(run.caption), u"Input File Name");
  EXPECT_EQ(run.result, IDCANCEL);
}

// Types names into dialog 102 one after another and presses OK each time.
struct TypedNames {
  std::vector<std::u16string> names;
  size_t next = 0;
  std::u16string shown;  // the name the dialog came up with

  static BOOL respond(void* context, const WinplatModal* modal) {
    auto* self = static_cast<TypedNames*>(context);
    HWND edit = GetDlgItem(modal->window, 1000);
    WCHAR text[80] = {};
    GetWindowTextW(edit, text, 80);
    self->shown = text;
    while (self->next < self->names.size() && IsWindow(modal->window)) {
      SetWindowTextW(edit, u"");
      winplat_user_type(edit, self->names[self->next++].c_str());
      winplat_user_click(GetDlgItem(modal->window, IDOK));
    }
    return TRUE;
  }
};

TEST_F(OverlayMake, ANewNameFromTheDialogWritesThatFile) {
  WriteWindowsFile(std::string(kFolder) + "Form.POL", {'o', 'l', 'd'});
  writeMakingJob("Form");
  TypedNames typed{{u"", u"form.v2", u"Form 2"}, 0, {}};
  winplat_set_modal_responder(&TypedNames::respond, &typed);
  const BOOL replayed = Replay(kJob, 0x3 | 0x4);
  winplat_set_modal_responder(nullptr, nullptr);
  EXPECT_TRUE(replayed);
  EXPECT_EQ(typed.shown, u"Form") << "the dialog starts with the current name";
  EXPECT_GT(read(std::string(kFolder) + "Form 2.POL").size(), 288u);
  EXPECT_EQ(read(std::string(kFolder) + "Form.POL"), (std::vector<uint8_t>{'o', 'l', 'd'}));
  // The question, then a warning for the empty name and one for the full stop.
  const auto boxes = winplat::testing::recorded_message_boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1].text, u"Type the name of the overlay file.");
  EXPECT_EQ(boxes[1].caption, u"Make Overlay");
  EXPECT_NE(boxes[2].text.find(u"\\ / * ? : . ;"), std::u16string::npos);
}

TEST_F(OverlayMake, AnOverlayThatCannotBeWrittenFailsTheJob) {
  // The name is taken by a folder: the rename onto it fails.
  CreateDirectoryA("C:\\data", nullptr);
  CreateDirectoryA("C:\\data\\Busy.POL", nullptr);
  writeMakingJob("Busy");
  EXPECT_FALSE(Replay(kJob));
  const auto boxes = winplat::testing::recorded_message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"Failed to create an overlay file.");
  EXPECT_EQ(boxes[0].caption, u"Make Overlay");
}

TEST_F(OverlayMake, NamesThatLeaveTheFolderAreRefused) {
  writeMakingJob("..\\..\\WINDOWS\\evil");
  EXPECT_FALSE(Replay(kJob));
  EXPECT_FALSE(Exists("C:\\WINDOWS\\evil.POL"));
  ASSERT_EQ(winplat_message_box_count(), 1u);
  EXPECT_EQ(winplat::testing::recorded_message_boxes()[0].text, u"Failed to create an overlay file.");
}

}  // namespace
}  // namespace emfprint_test
