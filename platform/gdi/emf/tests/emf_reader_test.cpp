// Reading metafiles: what GetEnhMetaFile / SetEnhMetaFileBits accept and
// refuse, the two-call size protocols, copies to files and handles.
#include "gdi/emf/tests/emf_test_support.h"

#include "testing/machine_fixture.h"

#include <fstream>

using namespace emftest;

namespace {

void put(std::vector<BYTE>& b, size_t at, DWORD v) { std::memcpy(b.data() + at, &v, 4); }

struct Broken {
  const char* what;
  void (*spoil)(std::vector<BYTE>&);
};

// Each case spoils a well-formed metafile of a header, one rectangle
// record (24 bytes at 108) and EMR_EOF (20 bytes at 132).
const Broken kBroken[] = {
    {"first record is not a header", [](std::vector<BYTE>& b) { put(b, 0, EMR_EOF); }},
    {"signature", [](std::vector<BYTE>& b) { put(b, 40, 0x12345678); }},
    {"header shorter than 88 bytes", [](std::vector<BYTE>& b) { put(b, 4, 84); }},
    {"header size not a multiple of 4", [](std::vector<BYTE>& b) { put(b, 4, 110); }},
    {"nBytes past the data", [](std::vector<BYTE>& b) { put(b, 48, 156); }},
    {"nBytes not a multiple of 4", [](std::vector<BYTE>& b) { put(b, 48, 150); }},
    {"nBytes of 0 (never patched)", [](std::vector<BYTE>& b) { put(b, 48, 0); }},
    {"record size 0", [](std::vector<BYTE>& b) { put(b, 112, 0); }},
    {"record size not a multiple of 4", [](std::vector<BYTE>& b) { put(b, 112, 22); }},
    {"record runs past nBytes", [](std::vector<BYTE>& b) { put(b, 112, 64); }},
    {"no end record", [](std::vector<BYTE>& b) { put(b, 132, EMR_SAVEDC); }},
    {"end record cut short", [](std::vector<BYTE>& b) { put(b, 48, 136); }},
};

std::vector<BYTE> good() { return Emf().add(rectangle(1, 2, 3, 4)).bytes(); }

TEST(EmfReader, AcceptsAWellFormedMetafileAndKeepsItsBytes) {
  std::vector<BYTE> b = good();
  ASSERT_EQ(b.size(), 152u);
  HENHMETAFILE h = SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetObjectType(h), static_cast<DWORD>(OBJ_ENHMETAFILE));
  EXPECT_EQ(GetEnhMetaFileBits(h, 0, nullptr), 152u);
  std::vector<BYTE> out(152, 0xCD);
  SetLastError(0xDEADBEEF);
  EXPECT_EQ(GetEnhMetaFileBits(h, 151, out.data()), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(out[0], 0xCD);
  EXPECT_EQ(GetEnhMetaFileBits(h, 152, out.data()), 152u);
  EXPECT_EQ(out, b);
  EXPECT_TRUE(DeleteEnhMetaFile(h));
}

TEST(EmfReader, RefusesBrokenMetafiles) {
  for (const Broken& c : kBroken) {
    std::vector<BYTE> b = good();
    c.spoil(b);
    SetLastError(0xDEADBEEF);
    EXPECT_EQ(SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data()), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << c.what;
  }
  SetLastError(0xDEADBEEF);
  std::vector<BYTE> b = good();
  EXPECT_EQ(SetEnhMetaFileBits(87, b.data()), nullptr) << "fewer bytes than a header";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  EXPECT_EQ(SetEnhMetaFileBits(10, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(EmfReader, IgnoresBytesAfterTheMetafileAndRecordsAfterTheEnd) {
  std::vector<BYTE> b = good();
  b.insert(b.end(), 12, 0xEE);
  HENHMETAFILE h = SetEnhMetaFileBits(static_cast<UINT>(b.size()), b.data());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetEnhMetaFileBits(h, 0, nullptr), 152u);
  DeleteEnhMetaFile(h);
}

TEST(EmfReader, HeaderCopiesAsMuchAsAsked) {
  HENHMETAFILE h = Emf(SIZE{640, 480}, 96).handle();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetEnhMetaFileHeader(h, 0, nullptr), 108u);
  ENHMETAHEADER header;
  std::memset(&header, 0xCD, sizeof header);
  EXPECT_EQ(GetEnhMetaFileHeader(h, 40, &header), 40u);
  EXPECT_EQ(header.rclFrame.right, Emf(SIZE{640, 480}, 96).hundredths(640));
  EXPECT_EQ(header.dSignature, 0xCDCDCDCDu) << "past the 40 bytes asked for";
  EXPECT_EQ(GetEnhMetaFileHeader(h, sizeof header, &header), 108u);
  EXPECT_EQ(header.szlDevice.cx, 640);
  EXPECT_EQ(header.nHandles, 4);
  EXPECT_EQ(header.nRecords, 2u);
  DeleteEnhMetaFile(h);
}

TEST(EmfReader, AnOldShortHeaderReadsItsMissingFieldsAsZero) {
  // An 88-byte header: no pixel format fields, no micrometres.
  std::vector<BYTE> b = good();
  std::vector<BYTE> s(88 + (b.size() - 108));
  std::copy(b.begin(), b.begin() + 88, s.begin());
  std::copy(b.begin() + 108, b.end(), s.begin() + 88);
  put(s, 4, 88);
  put(s, 48, static_cast<DWORD>(s.size()));
  HENHMETAFILE h = SetEnhMetaFileBits(static_cast<UINT>(s.size()), s.data());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GetEnhMetaFileHeader(h, 0, nullptr), 88u);
  ENHMETAHEADER header;
  std::memset(&header, 0xCD, sizeof header);
  EXPECT_EQ(GetEnhMetaFileHeader(h, sizeof header, &header), 88u);
  EXPECT_EQ(header.szlMillimeters.cx, 25);
  DeleteEnhMetaFile(h);
}

TEST(EmfReader, StaleAndWrongHandlesAreRefused) {
  HENHMETAFILE h = Emf().handle();
  ASSERT_TRUE(DeleteEnhMetaFile(h));
  SetLastError(0xDEADBEEF);
  EXPECT_FALSE(DeleteEnhMetaFile(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GetEnhMetaFileBits(h, 0, nullptr), 0u);
  EXPECT_EQ(GetEnhMetaFileHeader(h, 0, nullptr), 0u);
  HBRUSH brush = CreateSolidBrush(0);
  EXPECT_EQ(GetEnhMetaFileBits(reinterpret_cast<HENHMETAFILE>(brush), 0, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  DeleteObject(brush);
}

class EmfFiles : public winplat::testing::MachineTest {};

TEST_F(EmfFiles, CopiesGoToFilesAndReadBack) {
  HENHMETAFILE h = Emf().add(rectangle(1, 2, 3, 4)).handle();
  HENHMETAFILE copy = CopyEnhMetaFileW(h, u"C:\\TEMP\\copy.emf");
  ASSERT_NE(copy, nullptr);
  std::ifstream in(machine().drive_c() / "TEMP" / "copy.emf", std::ios::binary);
  std::vector<BYTE> onDisk((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(onDisk, good());
  HENHMETAFILE again = GetEnhMetaFileA("C:\\TEMP\\copy.emf");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(GetEnhMetaFileBits(again, 0, nullptr), 152u);
  HENHMETAFILE memory = CopyEnhMetaFileW(h, nullptr);
  ASSERT_NE(memory, nullptr);
  EXPECT_NE(memory, h);
  for (HENHMETAFILE x : {h, copy, again, memory}) EXPECT_TRUE(DeleteEnhMetaFile(x));
}

TEST_F(EmfFiles, MissingAndBrokenFilesAreRefused) {
  SetLastError(0xDEADBEEF);
  EXPECT_EQ(GetEnhMetaFileW(u"C:\\TEMP\\none.emf"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  {
    std::ofstream out(machine().drive_c() / "TEMP" / "text.emf", std::ios::binary);
    out << "not a metafile at all, just some words that fill eighty-eight bytes or more of a file .....";
  }
  SetLastError(0xDEADBEEF);
  EXPECT_EQ(GetEnhMetaFileW(u"C:\\TEMP\\text.emf"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  HENHMETAFILE h = Emf().handle();
  EXPECT_EQ(CopyEnhMetaFileW(h, u"C:\\NOSUCHDIR\\x.emf"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  DeleteEnhMetaFile(h);
}

}  // namespace
