#include "k9ptsp_fixture.h"

#include "modelgen.h"
#include "testing/sample_models.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace modeldata::testing {

ModelImage ModelImage::Sample(const std::string& fileName) {
  std::ifstream file(winplat::testing::bin_dir() / "models" / fileName, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(bytes.empty()) << "sample model " << fileName << " is missing";
  EXPECT_TRUE(IsLoadableModelData(bytes.data(), bytes.size())) << fileName;
  return ModelImage(std::move(bytes));
}

ModelImage ModelImage::Compile(std::string_view description) {
  modelgen::Result result = modelgen::compile(description, "test model");
  EXPECT_TRUE(result.ok()) << result.error;
  return ModelImage(std::move(result.bytes));
}

std::string ModelImage::SampleDescription(const std::string& fileName) {
  return winplat::testing::sample_description(fileName);
}

void ModelImage::PutU32(size_t offset, uint32_t value) { store_u32(bytes_.data() + offset, value); }

uint32_t ModelImage::U32(size_t offset) const { return load_u32(bytes_.data() + offset); }

uint32_t ModelImage::ItemOffset(uint16_t id) const {
  return U32(U32(header::kDirectoryOffset) + 4u * (id - 1u));
}

void K9ptspTest::SetUp() {
  MachineTest::SetUp();
  machine().install_driver_file("K9PTSP.DLL");
  module_ = LoadLibraryW(u"C:\\WINDOWS\\system32\\spool\\drivers\\w32x86\\3\\K9PTSP.DLL");
  ASSERT_NE(module_, nullptr) << "LoadLibraryW failed, last error " << GetLastError();
  info_ = GetProcAddressAs<MdGetMyPrinterInfoFn>(module_, kMdGetMyPrinterInfo);
  revise_ = GetProcAddressAs<MdReviseDevmodeFn>(module_, kMdReviseDevmode);
  ASSERT_NE(info_, nullptr);
  ASSERT_NE(revise_, nullptr);
}

void K9ptspTest::TearDown() {
  if (module_ != nullptr) FreeLibrary(module_);
  MachineTest::TearDown();
}

InfoAnswer K9ptspTest::Ask(const ModelImage& image, WORD id, WORD index, DWORD kind) const {
  InfoAnswer a;
  a.result = info_(image.get(), id, index, kind, nullptr, &a.size, &a.count);
  if (a.result != ERROR_SUCCESS) return a;
  a.bytes.assign(a.size, 0xCD);
  DWORD size = a.size;
  a.result = info_(image.get(), id, index, kind, a.bytes.empty() ? nullptr : a.bytes.data(), &size, &a.count);
  if (a.bytes.empty()) a.count = 0;
  return a;
}

void K9ptspTest::ExpectAnswers(const std::vector<ExtractRow>& rows) const {
  for (const ExtractRow& row : rows) {
    const ModelImage image = ModelImage::Compile(row.model);
    if (image.empty()) {
      ADD_FAILURE() << row.what << ": the model does not compile";
      continue;
    }
    const InfoAnswer a = Ask(image, row.id, row.index, row.kind);
    EXPECT_EQ(a.result, ERROR_SUCCESS) << row.what;
    EXPECT_EQ(a.count, row.count) << row.what;
    EXPECT_TRUE(a.bytes == row.expected) << row.what << ": " << DiffBytes(row.expected, a.bytes);
  }
}

std::string Model(const char* format, std::string_view items) {
  return std::string("format ") + format + "\n" + std::string(items);
}

Bytes& Bytes::u8(uint8_t v) {
  bytes_.push_back(v);
  return *this;
}

Bytes& Bytes::u16(uint16_t v) {
  bytes_.push_back(static_cast<uint8_t>(v));
  bytes_.push_back(static_cast<uint8_t>(v >> 8));
  return *this;
}

Bytes& Bytes::u32(uint32_t v) {
  u16(static_cast<uint16_t>(v));
  return u16(static_cast<uint16_t>(v >> 16));
}

Bytes& Bytes::text(std::string_view s, size_t size) {
  for (size_t i = 0; i < size; ++i) bytes_.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
  return *this;
}

Bytes& Bytes::fill(size_t n, uint8_t value) {
  bytes_.insert(bytes_.end(), n, value);
  return *this;
}

Bytes& Bytes::words(std::initializer_list<uint16_t> values, size_t capacity, uint8_t rest) {
  for (uint16_t v : values) u16(v);
  return fill(2 * (capacity - values.size()), rest);
}

Bytes& Bytes::append(const Bytes& other) {
  bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
  return *this;
}

std::vector<uint8_t> Hex(std::string_view text) {
  std::vector<uint8_t> bytes;
  int nibbles = 0;
  uint8_t value = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) continue;
    value = static_cast<uint8_t>(value << 4 | digit);
    if (++nibbles == 2) {
      bytes.push_back(value);
      nibbles = 0;
      value = 0;
    }
  }
  return bytes;
}

std::string DiffBytes(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual) {
  std::ostringstream out;
  out << "expected " << expected.size() << " bytes, got " << actual.size() << "\n";
  const size_t n = std::max(expected.size(), actual.size());
  int shown = 0;
  for (size_t i = 0; i < n && shown < 24; ++i) {
    const int e = i < expected.size() ? expected[i] : -1;
    const int a = i < actual.size() ? actual[i] : -1;
    if (e == a) continue;
    char line[64];
    std::snprintf(line, sizeof(line), "  at %4zu: expected %02x, got %02x\n", i, e & 0xff, a & 0xff);
    out << line;
    ++shown;
  }
  return out.str();
}

}  // namespace modeldata::testing
