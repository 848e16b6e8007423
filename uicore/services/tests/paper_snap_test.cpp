// Custom sizes snapped to known papers before the model library checks
// the paper fields.
#include "model_fixture.h"
#include "paper_helpers.h"
#include "paper_snap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace uicore::testing {
namespace {

using modeldata::AnsiWorkingDevmode;

constexpr DWORD kSized = DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
constexpr short kDefaultSource = 7;
constexpr DWORD kDefaultMedia = 1;

// The model's defaults as the snap reads them: metric display (A4), the
// automatic tray and plain paper.
AnsiWorkingDevmode Defaults() {
  AnsiWorkingDevmode defaults{};
  defaults.dm.dmSize = sizeof(DEVMODEA);
  defaults.dm.dmDriverExtra = modeldata::kPrivateSize1100;
  defaults.dm.dmDefaultSource = kDefaultSource;
  defaults.dm.dmMediaType = kDefaultMedia;
  modeldata::PrivateDevmodeView(defaults.privatePart, modeldata::PrivateLayout::k1100).SetUnitFlags(3);
  return defaults;
}

struct Paper {
  DWORD fields;
  short id;
  short width;
  short length;
  short source;
  DWORD media;
};

AnsiWorkingDevmode WithPaper(const Paper& p) {
  AnsiWorkingDevmode dm{};
  dm.dm.dmSize = sizeof(DEVMODEA);
  dm.dm.dmDriverExtra = modeldata::kPrivateSize1100;
  dm.dm.dmFields = p.fields | DM_DEFAULTSOURCE | DM_MEDIATYPE;
  dm.dm.dmPaperSize = p.id;
  dm.dm.dmPaperWidth = p.width;
  dm.dm.dmPaperLength = p.length;
  dm.dm.dmDefaultSource = p.source;
  dm.dm.dmMediaType = p.media;
  return dm;
}

void ExpectPaper(const AnsiWorkingDevmode& dm, const Paper& want, const char* what) {
  EXPECT_EQ(dm.dm.dmFields & kSized, want.fields) << what;
  EXPECT_EQ(dm.dm.dmPaperSize, want.id) << what;
  EXPECT_EQ(dm.dm.dmPaperWidth, want.width) << what;
  EXPECT_EQ(dm.dm.dmPaperLength, want.length) << what;
  EXPECT_EQ(dm.dm.dmDefaultSource, want.source) << what;
  EXPECT_EQ(dm.dm.dmMediaType, want.media) << what;
}

class PaperSnapTest : public ModelContextTest {};

TEST_F(PaperSnapTest, SnapsAgainstModelPapers) {
  const struct {
    const char* what;
    Paper in;
    Paper out;
  } rows[] = {
      {"a size within 3 of its paper's record keeps the paper, without size flags",
       {kSized, 300, 2103, 2972, 2, 257},
       {DM_PAPERSIZE, 300, 2100, 2970, 2, 257}},
      {"one more and it is the default paper with the default tray and media",
       {kSized, 300, 2104, 2972, 2, 257},
       {DM_PAPERSIZE, 9, 2100, 2970, kDefaultSource, kDefaultMedia}},
      {"the custom size 256 keeps its size untouched",
       {kSized, DMPAPER_USER, 1234, 2345, 2, 257},
       {kSized, DMPAPER_USER, 1234, 2345, 2, 257}},
      {"a standard paper gets its record's size and loses the size flags",
       {kSized, 1, 0, 0, 2, 257},
       {DM_PAPERSIZE, 1, 2159, 2794, 2, 257}},
      {"no paper field: the default paper, tray and media",
       {0, 1, 0, 0, 2, 257},
       {DM_PAPERSIZE, 9, 2100, 2970, kDefaultSource, kDefaultMedia}},
      {"a paper the model lacks becomes the default",
       {DM_PAPERSIZE, 70, 0, 0, 2, 257},
       {DM_PAPERSIZE, 9, 2100, 2970, kDefaultSource, kDefaultMedia}},
      {"an unknown user paper id without a size becomes the default",
       {DM_PAPERSIZE, 456, 0, 0, 2, 257},
       {DM_PAPERSIZE, 9, 2100, 2970, kDefaultSource, kDefaultMedia}},
  };
  const AnsiWorkingDevmode defaults = Defaults();
  for (const auto& row : rows) {
    AnsiWorkingDevmode dm = WithPaper(row.in);
    SnapCustomPaperSize(context_.module, context_.image, &dm, &defaults);
    ExpectPaper(dm, row.out, row.what);
  }
}

TEST_F(PaperSnapTest, SnapsAgainstUserPapersInListOrder) {
  const UserPaper papers[] = {{456, 1500, 2000}, {457, 1502, 2001}, {458, 1000, 1000}};
  const struct {
    const char* what;
    Paper in;
    Paper out;
  } rows[] = {
      {"a custom size near a user paper takes its id and size, the flags stay",
       {kSized, 300, 1499, 1998, 2, 257},
       {kSized, 457, 1502, 2001, 2, 257}},
      {"the paper's own id ends the search",
       {kSized, 456, 1499, 1998, 2, 257},
       {kSized, 456, 1500, 2000, 2, 257}},
      {"a user paper id without a size gets the paper's size",
       {DM_PAPERSIZE, 458, 0, 0, 2, 257},
       {kSized, 458, 1000, 1000, 2, 257}},
      {"nothing near: the default paper",
       {kSized, 459, 900, 900, 2, 257},
       {DM_PAPERSIZE, 9, 2100, 2970, kDefaultSource, kDefaultMedia}},
  };
  const AnsiWorkingDevmode defaults = Defaults();
  for (const auto& row : rows) {
    AnsiWorkingDevmode dm = WithPaper(row.in);
    SnapCustomPaperSizeWith(&context_, &dm, &defaults, papers);
    ExpectPaper(dm, row.out, row.what);
  }
}

TEST_F(PaperSnapTest, DefaultPaperFollowsTheDisplayUnit) {
  AnsiWorkingDevmode defaults = Defaults();
  modeldata::PrivateDevmodeView(defaults.privatePart, modeldata::PrivateLayout::k1100).SetUnitFlags(0);
  AnsiWorkingDevmode dm = WithPaper({0, 0, 0, 0, 2, 257});
  SnapCustomPaperSize(context_.module, context_.image, &dm, &defaults);
  ExpectPaper(dm, {DM_PAPERSIZE, 1, 2159, 2794, kDefaultSource, kDefaultMedia}, "inch countries get Letter");
}

TEST_F(PaperSnapTest, StandardPaperSizeLeavesUserSizesAlone) {
  const struct {
    WORD id;
    int result;
    short width;
    short length;
  } rows[] = {
      {9, 1, 2100, 2970}, {300, 1, 2100, 2970}, {70, 0, 0, 0},
      {0, 0, -7, -7},     {256, 0, -7, -7},     {456, 0, -7, -7}, {0xFFFF, 0, -7, -7},
  };
  for (const auto& row : rows) {
    short width = -7;
    short length = -7;
    EXPECT_EQ(GetStandardPaperSize(&context_, row.id, &width, &length), row.result) << row.id;
    EXPECT_EQ(width, row.width) << row.id;
    EXPECT_EQ(length, row.length) << row.id;
  }
  EXPECT_EQ(GetDefaultPaperId(&context_, 1), 9);
  EXPECT_EQ(GetDefaultPaperId(&context_, 0), 1);
  const ModelContext none{nullptr, nullptr};
  EXPECT_EQ(GetDefaultPaperId(&none, 1), 1) << "Letter when the model does not answer";
}

}  // namespace
}  // namespace uicore::testing
