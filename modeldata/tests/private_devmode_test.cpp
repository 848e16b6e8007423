// The private device-mode layouts: fields at their persisted offsets in
// both layouts, and the field-by-field conversion between them.
#include <modeldata/private_devmode.h>
#include <modeldata/private_devmode_convert.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace modeldata {
namespace {

TEST(PrivateDevmodeTest, FieldsLandAtTheirOffsetsLittleEndian) {
  std::vector<uint8_t> p1100(kPrivateSize1100), p908(kPrivateSize908);
  PrivateDevmodeView a(p1100.data(), PrivateLayout::k1100);
  PrivateDevmodeView b(p908.data(), PrivateLayout::k908);
  for (PrivateDevmodeView* v : {&a, &b}) {
    v->SetSignature(kPrivateSignature);
    v->SetZoomPercent(0x1234);
    v->SetInstalledHdd(0xAABBCCDD);
    v->SetErrorReportMode(3);
    v->SetAuxWord364(static_cast<uint16_t>(-2));
    v->SetSavedSettingName("Office");
    v->SetUserName("only in the current layout");
  }
  struct Row {
    size_t at1100, at908;
    std::vector<uint8_t> bytes;
  } rows[] = {
      {0, 0, {'D', 'T', 'R', 'V'}},          // 'VRTD' as a multi-character constant
      {274, 274, {0x34, 0x12}},              // ZoomPercent
      {752, 740, {0xDD, 0xCC, 0xBB, 0xAA}},  // InstalledHdd
      {842, 830, {3, 0}},                    // ErrorReportMode
      {364, 364, {0xFE, 0xFF}},              // AuxWord364
      {776, 764, {'O', 'f', 'f', 'i', 'c', 'e', 0}},  // SavedSettingName
  };
  for (const Row& r : rows) {
    EXPECT_EQ(std::vector<uint8_t>(p1100.begin() + r.at1100, p1100.begin() + r.at1100 + r.bytes.size()), r.bytes)
        << "1100 layout at " << r.at1100;
    EXPECT_EQ(std::vector<uint8_t>(p908.begin() + r.at908, p908.begin() + r.at908 + r.bytes.size()), r.bytes)
        << "908 layout at " << r.at908;
  }
  EXPECT_EQ(std::string(reinterpret_cast<char*>(p1100.data() + 1028)), "only in the current layout");
  EXPECT_EQ(b.UserName(), "") << "an 1100-only field does not exist in the older layout";
  EXPECT_EQ(a.AuxWord364(), -2);
}

TEST(PrivateDevmodeTest, SignatureInNaturalOrderIsNotASignature) {
  std::vector<uint8_t> p(kPrivateSize1100);
  std::memcpy(p.data(), "VRTD", 4);
  EXPECT_FALSE(ConstPrivateDevmodeView(p.data(), PrivateLayout::k1100).HasSignature());
  std::memcpy(p.data(), "DTRV", 4);
  EXPECT_TRUE(ConstPrivateDevmodeView(p.data(), PrivateLayout::k1100).HasSignature());
}

TEST(PrivateDevmodeTest, TextsEndAtTheirField) {
  std::vector<uint8_t> p(kPrivateSize1100, 'x');
  PrivateDevmodeView v(p.data(), PrivateLayout::k1100);
  EXPECT_EQ(v.DeptCode().size(), 32u) << "a field without NUL ends at its size";
  v.SetDeptCode(std::string(40, '9'));
  EXPECT_EQ(v.DeptCode(), std::string(31, '9')) << "a longer text is cut, NUL kept";
  EXPECT_EQ(p[128 + 32], 'x') << "the next field is untouched";
}

// A 908-byte part with a distinct value in every field it has.
std::vector<uint8_t> Patterned908() {
  std::vector<uint8_t> p(kPrivateSize908);
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(i * 7 + 1);
  return p;
}

TEST(PrivateDevmodeTest, OlderLayoutConvertsFieldByField) {
  std::vector<uint8_t> old = Patterned908();
  PrivateDevmodeView in(old.data(), PrivateLayout::k908);
  in.SetOverlayFlags(0x3 | 0x4 | 0x8);   // make, use, first page only, in front
  in.SetWatermarkFlags(0x2 | 0x4 | 0x10); // print, first page only, outline; bit 3 clear: transparent
  std::vector<uint8_t> current(kPrivateSize1100, 0xEE);
  ConvertPrivate908To1100(old.data(), current.data());
  ConstPrivateDevmodeView out(current.data(), PrivateLayout::k1100);

  for (const PrivateField& f : kPrivateFields) {
    if (!f.in(PrivateLayout::k908) || f.offset1100 == pdm::Watermark.offset1100 ||
        f.offset1100 == pdm::OverlayFlags.offset1100) {
      continue;
    }
    EXPECT_EQ(std::memcmp(current.data() + f.offset1100, old.data() + f.offset908, f.size1100), 0) << f.name;
  }
  EXPECT_EQ(out.UserName(), "") << "fields the older layout lacks are empty";
  EXPECT_EQ(out.JobInformation(), 0u);
  EXPECT_EQ(out.OverlayFlags(), 0x3u) << "the page bits move into their own fields";
  EXPECT_EQ(out.OverlayPageRule(), 2);
  EXPECT_EQ(out.OverlayPageVariant(), 1);

  const uint8_t* record = out.Watermark();
  EXPECT_EQ(load_u16(record + watermark::kVersion), 1);
  EXPECT_EQ(load_u16(record + watermark::kSize), 216);
  EXPECT_EQ(std::memcmp(record + 4, old.data() + 528, 204), 0) << "name to offsetY, 4 bytes later";
  EXPECT_EQ(load_u16(record + watermark::kFrame), 0);
  EXPECT_EQ(load_u16(record + watermark::kFlags), 0x3) << "outline and transparent";
  EXPECT_EQ(load_u16(record + watermark::kPageRule), 2);
  EXPECT_EQ(load_u16(record + watermark::kPass), 1) << "always in front in the older layout";
  EXPECT_EQ(out.InstalledHdd(), load_u32(old.data() + 740));
  EXPECT_EQ(out.SavedSettingName(), ConstPrivateDevmodeView(old.data(), PrivateLayout::k908).SavedSettingName());
}

TEST(PrivateDevmodeTest, BothWaysKeepEveryCommonField) {
  std::vector<uint8_t> old = Patterned908();
  std::vector<uint8_t> current(kPrivateSize1100), back(kPrivateSize908);
  ConvertPrivate908To1100(old.data(), current.data());
  ConvertPrivate1100To908(current.data(), back.data());
  for (const PrivateField& f : kPrivateFields) {
    if (!f.in(PrivateLayout::k908)) continue;
    EXPECT_EQ(std::memcmp(back.data() + f.offset908, old.data() + f.offset908, f.size908), 0) << f.name;
  }
  EXPECT_EQ(std::vector<uint8_t>(back.begin() + 844, back.end()), std::vector<uint8_t>(908 - 844, 0))
      << "the reserved tail of the older layout";
}

TEST(PrivateDevmodeTest, AnEmptyWatermarkStaysEmpty) {
  std::vector<uint8_t> old(kPrivateSize908), current(kPrivateSize1100, 0xEE);
  ConvertPrivate908To1100(old.data(), current.data());
  EXPECT_EQ(std::vector<uint8_t>(current.begin() + 528, current.begin() + 744), std::vector<uint8_t>(216, 0));
}

}  // namespace
}  // namespace modeldata
