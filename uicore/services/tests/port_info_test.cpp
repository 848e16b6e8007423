// Which ports the model's device checks reach.
#include "model_fixture.h"
#include "port_info.h"
#include "printer_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace uicore::testing {
namespace {

TEST(PortInfoTest, PortTypeSupportFollowsTheMask) {
  const struct {
    DWORD kind, form, mask;
    BOOL want;
  } rows[] = {
      {port_kind::kNetwork, address_form::kDotted, 0x4000, TRUE},
      {port_kind::kNetwork, address_form::kDotted, 0x2000, FALSE},
      {port_kind::kUsb, address_form::kNone, 0x2000, TRUE},
      {1, address_form::kNone, 0x1000, TRUE},
      {4, address_form::kNone, 0x8000, TRUE},
      {port_kind::kNone, address_form::kNone, 0xF000, FALSE},
      {5, address_form::kNone, 0xFFFFFFFF, FALSE},
      {port_kind::kNetwork, address_form::kRefused, 0x4000, FALSE},
      {port_kind::kNetwork, address_form::kForm2, 0x4000, FALSE},
      {port_kind::kNetwork, address_form::kForm2, 0x14000, TRUE},
  };
  for (const auto& row : rows) {
    SelectedPortInfo info;
    info.kind = row.kind;
    info.addressForm = row.form;
    EXPECT_EQ(IsPortTypeSupported(&info, row.mask), row.want) << row.kind << "/" << row.form << "/" << row.mask;
  }
  EXPECT_FALSE(IsPortTypeSupported(nullptr, 0xFFFFFFFF));
}

class PortModelTest : public ModelContextTest {};

TEST_F(PortModelTest, DefaultMaskReachesNetworkPorts) {
  const struct {
    DWORD mask, want;
  } rows[] = {{0, 0x4000}, {0x1, 0x4001}, {0x2000, 0x2000}, {0x10000, 0x14000}};
  for (const auto& row : rows) {
    DWORD mask = row.mask;
    ApplyDefaultPortTypeMask(&context_, &mask);
    EXPECT_EQ(mask, row.want) << row.mask;
  }
}

TEST_F(PortModelTest, NoDeviceQueryLibraryGivesNoPort) {
  SelectedPortInfo info;
  info.kind = 99;
  EXPECT_EQ(BuildSelectedPortInfo(&context_, u"IP_10.0.0.5", &info), 0);
  EXPECT_EQ(info.kind, port_kind::kNone);
  EXPECT_EQ(info.record, nullptr);
  EXPECT_FALSE(IsPortTypeSupported(&info, 0xFFFFFFFF));
  FreeSelectedPortInfo(&info);
  EXPECT_EQ(BuildSelectedPortInfo(&context_, nullptr, &info), 0);
}

TEST_F(PortModelTest, PrinterFacts) {
  WCHAR port[8];
  EXPECT_EQ(GetPrinterPortName(printer(), port, 8), 1);
  EXPECT_EQ(std::u16string(port), u"LPT1:");
  EXPECT_EQ(GetPrinterPortName(printer(), port, 4), 1);
  EXPECT_EQ(std::u16string(port), u"LPT") << "cut to the buffer";
  EXPECT_TRUE(IsLocalPrinter(printer()));

  char name[32];
  EXPECT_EQ(GetComputerNameAnsi(name, 32), 1);
  EXPECT_EQ(std::string(name), "WINPLAT-PC");
  EXPECT_EQ(GetUserNameAnsi(name, 3), 1);
  EXPECT_EQ(std::string(name), "us") << "cut to the buffer";
}

}  // namespace
}  // namespace uicore::testing
