// The command line's settings in the DEVMODEW the job is printed with.
#include "device_mode.h"

#include <modeldata/private_devmode.h>

#include <gtest/gtest.h>

#include <cstring>

namespace printhost {
namespace {

TEST(PrinthostDeviceMode, BareDeviceModeIsAWholePublicPartWithoutFields) {
  DeviceMode dm = DeviceMode::bare(u"A printer name that is longer than thirty-two characters");
  EXPECT_EQ(dm.get()->dmSize, sizeof(DEVMODEW));
  EXPECT_EQ(dm.get()->dmDriverExtra, 0);
  EXPECT_EQ(dm.get()->dmSpecVersion, DM_SPECVERSION);
  EXPECT_EQ(dm.get()->dmFields, 0u);
  EXPECT_EQ(dm.private_size(), 0u);
  // The name is cut to leave its terminator inside the field.
  EXPECT_EQ(dm.get()->dmDeviceName[CCHDEVICENAME - 1], u'\0');
  EXPECT_EQ(std::u16string(dm.get()->dmDeviceName), u"A printer name that is longer t");
}

TEST(PrinthostDeviceMode, EverySettingSetsItsFieldAndBit) {
  DeviceMode dm = DeviceMode::bare(u"P");
  DevmodeSettings s;
  s.paper = DMPAPER_A3;
  s.orientation = DMORIENT_LANDSCAPE;
  s.duplex = DMDUP_HORIZONTAL;
  s.copies = 5;
  s.collate = DMCOLLATE_TRUE;
  s.resolution = 1200;
  ASSERT_FALSE(apply_settings(s, dm));
  const DEVMODEW& d = *dm.get();
  EXPECT_EQ(d.dmPaperSize, DMPAPER_A3);
  EXPECT_EQ(d.dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(d.dmDuplex, DMDUP_HORIZONTAL);
  EXPECT_EQ(d.dmCopies, 5);
  EXPECT_EQ(d.dmCollate, DMCOLLATE_TRUE);
  EXPECT_EQ(d.dmPrintQuality, 1200);
  EXPECT_EQ(d.dmYResolution, 1200);
  EXPECT_EQ(d.dmFields, static_cast<DWORD>(DM_PAPERSIZE | DM_ORIENTATION | DM_DUPLEX | DM_COPIES | DM_COLLATE |
                                           DM_PRINTQUALITY | DM_YRESOLUTION));
}

TEST(PrinthostDeviceMode, UnsetSettingsLeaveTheDefaultsAlone) {
  DeviceMode dm = DeviceMode::bare(u"P");
  dm.get()->dmFields = DM_COPIES | DM_DUPLEX;
  dm.get()->dmCopies = 3;
  dm.get()->dmDuplex = DMDUP_VERTICAL;
  DevmodeSettings s;
  s.orientation = DMORIENT_PORTRAIT;
  ASSERT_FALSE(apply_settings(s, dm));
  EXPECT_EQ(dm.get()->dmCopies, 3);
  EXPECT_EQ(dm.get()->dmDuplex, DMDUP_VERTICAL);
  EXPECT_EQ(dm.get()->dmFields, static_cast<DWORD>(DM_COPIES | DM_DUPLEX | DM_ORIENTATION));
}

TEST(PrinthostDeviceMode, APaperReplacesAFormNameAndAnExplicitSize) {
  DeviceMode dm = DeviceMode::bare(u"P");
  DEVMODEW& d = *dm.get();
  d.dmFields = DM_FORMNAME | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_PAPERSIZE;
  std::u16string form = u"Letter";
  std::copy(form.begin(), form.end(), d.dmFormName);
  DevmodeSettings s;
  s.paper = DMPAPER_A4;
  ASSERT_FALSE(apply_settings(s, dm));
  EXPECT_EQ(d.dmFields, static_cast<DWORD>(DM_PAPERSIZE));
  EXPECT_EQ(d.dmPaperSize, DMPAPER_A4);
  EXPECT_EQ(d.dmFormName[0], u'\0');
}

TEST(PrinthostDeviceMode, CopyWidensAShortPublicPartAndKeepsThePrivateBytes) {
  // An older DEVMODEW that ends after dmCollate, with 4 private bytes.
  constexpr WORD kShort = offsetof(DEVMODEW, dmFormName);
  std::vector<BYTE> old(kShort + 4, 0);
  auto* in = reinterpret_cast<DEVMODEW*>(old.data());
  in->dmSize = kShort;
  in->dmDriverExtra = 4;
  in->dmFields = DM_COPIES;
  in->dmCopies = 2;
  std::memcpy(old.data() + kShort, "\x01\x02\x03\x04", 4);
  DeviceMode dm;
  ASSERT_TRUE(DeviceMode::copy_of(in, dm));
  EXPECT_EQ(dm.get()->dmSize, sizeof(DEVMODEW));
  EXPECT_EQ(dm.get()->dmDriverExtra, 4);
  EXPECT_EQ(dm.get()->dmCopies, 2);
  EXPECT_EQ(dm.get()->dmLogPixels, 0);
  ASSERT_EQ(dm.private_size(), 4u);
  EXPECT_EQ(std::memcmp(dm.private_part(), "\x01\x02\x03\x04", 4), 0);
}

TEST(PrinthostDeviceMode, CopyRefusesSizesNoDeviceModeHas) {
  std::vector<BYTE> bytes(400, 0);
  auto* in = reinterpret_cast<DEVMODEW*>(bytes.data());
  DeviceMode dm;
  in->dmSize = offsetof(DEVMODEW, dmFields);  // ends before dmFields
  EXPECT_FALSE(DeviceMode::copy_of(in, dm));
  in->dmSize = sizeof(DEVMODEW) + 2;  // larger than any public part
  EXPECT_FALSE(DeviceMode::copy_of(in, dm));
  EXPECT_FALSE(DeviceMode::copy_of(nullptr, dm));
}


// A device mode with a private part of `size` bytes that carries the
// driver's signature.
DeviceMode with_private_part(WORD size) {
  std::vector<BYTE> bytes(sizeof(DEVMODEW) + size, 0);
  auto* dm = reinterpret_cast<DEVMODEW*>(bytes.data());
  dm->dmSize = sizeof(DEVMODEW);
  dm->dmDriverExtra = size;
  modeldata::store_u32(bytes.data() + sizeof(DEVMODEW), modeldata::kPrivateSignature);
  DeviceMode out;
  EXPECT_TRUE(DeviceMode::copy_of(dm, out));
  return out;
}

TEST(PrinthostDeviceMode, TheJobTypeGoesIntoEitherPrivateLayout) {
  for (WORD size : {modeldata::kPrivateSize1100, modeldata::kPrivateSize908}) {
    SCOPED_TRACE(size);
    DeviceMode dm = with_private_part(size);
    DevmodeSettings s;
    s.jobType = 3;
    Status st = apply_settings(s, dm);
    ASSERT_FALSE(st) << st->message();
    // JobType is the u16 at offset 120 of both layouts.
    EXPECT_EQ(modeldata::load_u16(dm.private_part() + 120), 3);
    EXPECT_EQ(dm.get()->dmFields, 0u);
  }
}

TEST(PrinthostDeviceMode, TheJobTypeNeedsTheDriversPrivatePart) {
  DevmodeSettings s;
  s.jobType = 1;
  DeviceMode bare = DeviceMode::bare(u"P");
  Status st = apply_settings(s, bare);
  ASSERT_TRUE(st);
  EXPECT_EQ(st->error, static_cast<DWORD>(ERROR_INVALID_DATA));
  EXPECT_NE(st->message().find("no private part of the driver"), std::string::npos) << st->message();

  DeviceMode foreign = with_private_part(modeldata::kPrivateSize1100);
  modeldata::store_u32(foreign.private_part(), 0x12345678);
  st = apply_settings(s, foreign);
  ASSERT_TRUE(st);
  EXPECT_EQ(st->error, static_cast<DWORD>(ERROR_INVALID_DATA));
  EXPECT_EQ(modeldata::load_u16(foreign.private_part() + 120), 0) << "a foreign private part is left alone";
}

}  // namespace
}  // namespace printhost
