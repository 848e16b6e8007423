// Test support: K9PTSP.DLL installed into a fresh machine's printer-driver
// directory and bound by file name, as every deliverable binds it, and
// model data images held in blocks of exactly their size (so an over-read
// of one byte is caught by the address sanitizer).
#pragma once

#include "testing/machine_fixture.h"

#include <modeldata/exports.h>
#include <modeldata/model_data.h>
#include <win/windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace modeldata::testing {

// A model data image: the bytes of a model data file.
class ModelImage {
 public:
  ModelImage() = default;
  explicit ModelImage(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  // A sample model built into bin/models/ (K9PT75C.DAT, K9PT20M.DAT).
  static ModelImage Sample(const std::string& fileName);
  // A model description compiled by the model data compiler; fails the
  // test when the description does not compile.
  static ModelImage Compile(std::string_view description);
  // The text of a sample description (resources/models/<name>).
  static std::string SampleDescription(const std::string& fileName);

  const ModelData* get() const { return reinterpret_cast<const ModelData*>(bytes_.data()); }
  std::vector<uint8_t>& bytes() { return bytes_; }
  size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }

  // Patches a u32 at an offset (a broken header, an entry past the end).
  void PutU32(size_t offset, uint32_t value);
  uint32_t U32(size_t offset) const;
  // Offset of item `id` from the directory (0 = absent).
  uint32_t ItemOffset(uint16_t id) const;

 private:
  std::vector<uint8_t> bytes_;
};

// The answer of one query, with its result, size and count.
struct InfoAnswer {
  DWORD result = 0xDEADBEEF;
  DWORD size = 0;
  DWORD count = 0;
  std::vector<uint8_t> bytes;
};


// Expected output records, field by field.
class Bytes {
 public:
  Bytes& u8(uint8_t v);
  Bytes& u16(uint16_t v);
  Bytes& u32(uint32_t v);
  // A char field of `size` bytes: the text, then NULs.
  Bytes& text(std::string_view s, size_t size);
  Bytes& zeros(size_t n) { return fill(n, 0); }
  Bytes& fill(size_t n, uint8_t value);
  // A u16 array of `capacity` entries: the values, then `rest` bytes.
  Bytes& words(std::initializer_list<uint16_t> values, size_t capacity, uint8_t rest = 0);
  Bytes& append(const Bytes& other);
  operator std::vector<uint8_t>() const { return bytes_; }
  const std::vector<uint8_t>& get() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// One row of an extractor table: a model description (items of one format
// version), the query and the answer expected.
struct ExtractRow {
  const char* what;
  std::string model;  // "format 0x...\n" and items
  WORD id;
  WORD index;
  DWORD kind;
  DWORD count;
  std::vector<uint8_t> expected;
};

// Builds a description of one format version from its items.
std::string Model(const char* format, std::string_view items);

// "01 02 ff" -> bytes; spaces, newlines and "//" comments are ignored, so
// golden records can be written one field per line.
std::vector<uint8_t> Hex(std::string_view text);

// A printable dump for mismatch messages: offset, expected, actual.
std::string DiffBytes(const std::vector<uint8_t>& expected, const std::vector<uint8_t>& actual);

class K9ptspTest : public winplat::testing::MachineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  MdGetMyPrinterInfoFn info() const { return info_; }
  MdReviseDevmodeFn revise() const { return revise_; }

  // The two-call protocol: asks for the size, then for the records into a
  // buffer of exactly that size. A failing size query ends there.
  InfoAnswer Ask(const ModelImage& image, WORD id, WORD index, DWORD kind) const;

  // Compiles each row's model and compares the answer with the row. The
  // buffer is filled with 0xCD before the call, so bytes an answer must
  // leave alone show as CD in the expected record.
  void ExpectAnswers(const std::vector<ExtractRow>& rows) const;

 private:
  HMODULE module_ = nullptr;
  MdGetMyPrinterInfoFn info_ = nullptr;
  MdReviseDevmodeFn revise_ = nullptr;
};

}  // namespace modeldata::testing
