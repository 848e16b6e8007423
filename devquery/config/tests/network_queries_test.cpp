// The port queries of a network printer, against an agent played by the
// test that holds the printer's tables.
#include "mib_agent.h"
#include "qvrxac32_fixture.h"

#include <win/winplat.h>

#include <gtest/gtest.h>

#include <memory>

namespace devquery::testing {
namespace {

// A printer with three input trays, two output bins (one of them "Outer"),
// a hard disk, a short-edge duplex path, a punch unit and the storage
// spooler. The last object keeps every walk inside the MIB.
std::shared_ptr<MibTable> SamplePrinter() {
  auto t = std::make_shared<MibTable>();
  t->Str("1.3.6.1.2.1.1.1.0", "Corvane KR-7500 PCL XL")
      .Int("1.3.6.1.2.1.25.2.2.0", 524288)
      .Int("1.3.6.1.2.1.25.3.6.1.2.1", 5)  // hrDiskStorageMedia: floppy, hard disk
      .Int("1.3.6.1.2.1.25.3.6.1.2.2", 3)
      .Int("1.3.6.1.2.1.25.3.6.1.3.1", 2)
      .Int("1.3.6.1.2.1.43.8.2.1.2.1.1", 4)  // prtInputType
      .Int("1.3.6.1.2.1.43.8.2.1.2.1.2", 4)
      .Int("1.3.6.1.2.1.43.8.2.1.2.1.3", 4)
      .Int("1.3.6.1.2.1.43.8.2.1.9.1.1", 100)  // prtInputMaxCapacity
      .Int("1.3.6.1.2.1.43.8.2.1.9.1.2", 500)
      .Int("1.3.6.1.2.1.43.8.2.1.9.1.3", 1500)
      .Str("1.3.6.1.2.1.43.8.2.1.13.1.1", "BYPASS TRAY")  // prtInputName
      .Str("1.3.6.1.2.1.43.8.2.1.13.1.2", "Tray1")
      .Str("1.3.6.1.2.1.43.8.2.1.13.1.3", "Tray2")
      .Int("1.3.6.1.2.1.43.9.2.1.4.1.1", 250)  // prtOutputMaxCapacity
      .Int("1.3.6.1.2.1.43.9.2.1.4.1.2", 100)
      .Str("1.3.6.1.2.1.43.9.2.1.7.1.1", "Inner")  // prtOutputName
      .Str("1.3.6.1.2.1.43.9.2.1.7.1.2", "Outer")
      .Int("1.3.6.1.2.1.43.13.4.1.9.1.1", 5)  // prtMediaPathType: simplex, short-edge duplex
      .Int("1.3.6.1.2.1.43.13.4.1.9.1.2", 4)
      .Int("1.3.6.1.4.1.32473.402.1.1.2.1.3.2", 4)  // vndSpoolerType
      .Int("1.3.6.1.4.1.32473.405.1.6.4.2.1.12.1.1", 1)  // vndPunchUnit: no punch bits, then 2/4 holes
      .Int("1.3.6.1.4.1.32473.405.1.6.4.2.1.12.1.2", 8)
      .Str("1.3.6.1.4.1.32473.405.1.6.10.1.1.9.1", "KR-FS530")  // vndFinisherModelName
      .Int("1.3.6.1.6.3.1.1.6.1.0", 1);
  return t;
}

class NetworkQueriesTest : public Qvrxac32Test {
 protected:
  void SetUp() override {
    Qvrxac32Test::SetUp();
    SetSnmpTimeout(300);
    RedirectSnmpTo(agent_.port());
    table_ = SamplePrinter();
    agent_.SetHandler(MibHandler(table_));
  }
  void TearDown() override {
    EXPECT_EQ(winplat_net_open_sockets(), 0u);
    EXPECT_EQ(winplat_net_startup_count(), 0u);
    Qvrxac32Test::TearDown();
  }

  TextAnswer Text(MPTextQueryFn query, unsigned short size, bool withBuffer = true) {
    TextAnswer a;
    std::string buffer(size + 4, '\x5A');
    a.result = query(&port_, size, withBuffer ? buffer.data() : nullptr, &a.length);
    a.bytes = buffer;
    return a;
  }

  FakeAgent agent_;
  std::shared_ptr<MibTable> table_;
  PortAddressRecord port_ = NetworkPort("127.0.0.1");
};

TEST_F(NetworkQueriesTest, AnswersFlagsAndCounts) {
  EXPECT_EQ(hddUnit_(&port_), 1);
  EXPECT_EQ(maxTray_(&port_), 3);
  EXPECT_EQ(dupUnit_(&port_), 1);
  EXPECT_EQ(memSize_(&port_), 524288);
  EXPECT_EQ(punchCap_(&port_), 8) << "the first value with a punch bit, as it is";
  EXPECT_EQ(spoolerType_(&port_), 1);
  EXPECT_EQ(maxOutputTray_(&port_), 2);
  EXPECT_EQ(hostMaxOutputTray_("127.0.0.1"), 2);

  table_->Int("1.3.6.1.2.1.25.3.6.1.2.2", 4)
      .Int("1.3.6.1.2.1.43.13.4.1.9.1.2", 6)
      .Int("1.3.6.1.4.1.32473.402.1.1.2.1.3.2", 3)
      .Int("1.3.6.1.4.1.32473.405.1.6.4.2.1.12.1.2", 0x43)  // bits outside 0x3C only
      .Remove("1.3.6.1.2.1.25.2.2.0");
  EXPECT_EQ(hddUnit_(&port_), 0) << "no hard disk among the storage media";
  EXPECT_EQ(dupUnit_(&port_), 0) << "simplex paths only";
  EXPECT_EQ(spoolerType_(&port_), 0);
  EXPECT_EQ(punchCap_(&port_), 0);
  EXPECT_EQ(memSize_(&port_), 0) << "noSuchName";
}

TEST_F(NetworkQueriesTest, CountsAreZeroWhenTheWalkFails) {
  // The input type column runs to the end of the MIB: noSuchName, not the
  // end of the column.
  for (const char* oid : {"1.3.6.1.2.1.43.8.2.1.9.1.1", "1.3.6.1.2.1.43.8.2.1.9.1.2", "1.3.6.1.2.1.43.8.2.1.9.1.3",
                          "1.3.6.1.2.1.43.8.2.1.13.1.1", "1.3.6.1.2.1.43.8.2.1.13.1.2",
                          "1.3.6.1.2.1.43.8.2.1.13.1.3"}) {
    table_->Remove(oid);
  }
  agent_.SetHandler([](const std::vector<uint8_t>& request) {
    // Three entries, then no more answers at all.
    static int answered = 0;
    if (answered >= 3) return std::vector<FakeAgent::Reply>{};
    ++answered;
    return std::vector<FakeAgent::Reply>{
        {IntegerAnswer(request, "1.3.6.1.2.1.43.8.2.1.2.1." + std::to_string(answered), 4)}};
  });
  EXPECT_EQ(maxTray_(&port_), 0);
}

TEST_F(NetworkQueriesTest, ListsInputTraysInOrder) {
  unsigned short length = 0;
  EXPECT_EQ(trayInfo_(&port_, 0, nullptr, &length), 0) << "the length query";
  EXPECT_EQ(length, 792);
  std::vector<TrayInfo> trays(4);
  for (auto& t : trays) std::memset(&t, 0xCC, sizeof t);
  length = 0;
  EXPECT_EQ(trayInfo_(&port_, 791, trays.data(), &length), 0) << "one byte short";
  EXPECT_EQ(length, 792);
  EXPECT_EQ(static_cast<uint8_t>(trays[0].name[0]), 0xCC) << "nothing written";

  ASSERT_EQ(trayInfo_(&port_, 792, trays.data(), &length), 1);
  const struct {
    int32_t found;
    int32_t capacity;
    const char* name;
  } expected[] = {{1, 100, "BYPASS TRAY"}, {1, 500, "Tray1"}, {1, 1500, "Tray2"}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(trays[i].found, expected[i].found) << "tray " << i;
    EXPECT_EQ(trays[i].capacity, expected[i].capacity) << "tray " << i;
    EXPECT_STREQ(trays[i].name, expected[i].name) << "tray " << i;
    EXPECT_EQ(trays[i].name[255], 0) << "zero-filled";
  }
  EXPECT_EQ(static_cast<uint8_t>(trays[3].name[0]), 0xCC) << "nothing behind the records";
}

TEST_F(NetworkQueriesTest, TrayNamesLongerThan32BytesAreNotTaken) {
  table_->Str("1.3.6.1.2.1.43.8.2.1.13.1.2", std::string(33, 'N'))
      .Str("1.3.6.1.2.1.43.8.2.1.13.1.3", std::string(32, 'M'))
      .Remove("1.3.6.1.2.1.43.8.2.1.9.1.3");  // the capacity column ends after two
  std::vector<TrayInfo> trays(3);
  unsigned short length = 0;
  ASSERT_EQ(trayInfo_(&port_, 792, trays.data(), &length), 1);
  EXPECT_EQ(trays[1].found, 0);
  EXPECT_STREQ(trays[1].name, "");
  EXPECT_EQ(trays[1].capacity, 500);
  EXPECT_EQ(trays[2].found, 1);
  EXPECT_EQ(std::string(trays[2].name), std::string(32, 'M'));
  EXPECT_EQ(trays[2].capacity, 0) << "the capacity walk ended before it";
}

TEST_F(NetworkQueriesTest, ListsOutputBins) {
  std::vector<TrayInfo> bins(2);
  unsigned short length = 0;
  ASSERT_EQ(outputTrayInfo_(&port_, 528, bins.data(), &length), 1);
  EXPECT_EQ(length, 528);
  EXPECT_STREQ(bins[0].name, "Inner");
  EXPECT_EQ(bins[0].capacity, 250);
  EXPECT_STREQ(bins[1].name, "Outer");
  EXPECT_EQ(bins[1].capacity, 100);
}

TEST_F(NetworkQueriesTest, DescribesTheSystemInTwoCalls) {
  TextAnswer a = Text(sysDescr_, 0, false);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.length, 22) << "no terminator counted";
  a = Text(sysDescr_, 0);
  EXPECT_EQ(a.result, 1) << "size 0 with a buffer: a length query";
  EXPECT_EQ(a.bytes[0], '\x5A') << "that writes nothing";
  a = Text(sysDescr_, 23);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.bytes.substr(0, 23), std::string("Corvane KR-7500 PCL XL\0", 23)) << "zeroed, then copied";
  a = Text(sysDescr_, 22);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.bytes.substr(0, 22), "Corvane KR-7500 PCL XL");
  EXPECT_EQ(a.bytes[22], '\x5A') << "nothing past the size";
  a = Text(sysDescr_, 21);
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.bytes.substr(0, 21), std::string(21, '\0')) << "the buffer is zeroed first";
}

TEST_F(NetworkQueriesTest, FinisherFromItsColumnOrTheOuterBin) {
  TextAnswer a = Text(finisherUnit_, 0);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.length, 8);
  a = Text(finisherUnit_, 8);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.bytes.substr(0, 8), "KR-FS530");
  a = Text(finisherUnit_, 7);
  EXPECT_EQ(a.result, 0);

  table_->Remove("1.3.6.1.4.1.32473.405.1.6.10.1.1.9.1");
  a = Text(finisherUnit_, 32);
  EXPECT_EQ(a.result, 1) << "an output bin named Outer";
  EXPECT_EQ(a.length, 9);
  EXPECT_EQ(a.bytes.substr(0, 9), std::string("KR-QV210\0", 9));
  a = Text(finisherUnit_, 0);
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.length, 9);
  a = Text(finisherUnit_, 8);
  EXPECT_EQ(a.result, 0) << "no room for the terminator";

  table_->Str("1.3.6.1.2.1.43.9.2.1.7.1.2", "outer");
  a = Text(finisherUnit_, 32);
  EXPECT_EQ(a.result, 0) << "the name must be Outer exactly";
}

TEST_F(NetworkQueriesTest, PrinterThatDoesNotAnswerGivesFailureValues) {
  agent_.SetHandler([](const std::vector<uint8_t>&) { return std::vector<FakeAgent::Reply>{}; });
  SetSnmpTimeout(50);
  unsigned short length = 0x1234;
  char text[32];
  EXPECT_EQ(hddUnit_(&port_), 0);
  EXPECT_EQ(maxTray_(&port_), 0);
  EXPECT_EQ(memSize_(&port_), 0);
  EXPECT_EQ(sysDescr_(&port_, sizeof text, text, &length), 0);
  EXPECT_EQ(finisherUnit_(&port_, sizeof text, text, &length), 0);
  EXPECT_EQ(trayInfo_(&port_, 0, nullptr, &length), 0);
  EXPECT_EQ(length, 0x1234);
  EXPECT_EQ(hostUserInfoUpdate_("127.0.0.1"), 0);
  EXPECT_EQ(agent_.Requests().size(), 7u) << "one exchange per query, no retry";
}

}  // namespace
}  // namespace devquery::testing
