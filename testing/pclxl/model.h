// What the decoder makes of a job: the PJL envelope, the stream header and
// the PCL XL operations with their attributes and embedded data.
#pragma once

#include "testing/pclxl/tables.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pclxl {

struct Value {
  Shape shape = Shape::Scalar;
  Element element = Element::UByte;
  std::vector<double> items;  // 1 scalar, 2 xy, 4 box, n array (exact for every integer type)

  double number(size_t i = 0) const { return i < items.size() ? items[i] : 0; }
  // The value as a whole number: a real beyond the 64-bit range is cut to
  // its nearest end and a NaN reads as 0 (a job may carry any real).
  int64_t integer(size_t i = 0) const;
  // An array of bytes read as text (MediaSize by name, MediaType ...).
  std::string text() const;
};

struct Attribute {
  uint16_t id = 0;
  Value value;
};

struct Operation {
  uint8_t code = 0;
  size_t offset = 0;  // of the operator byte in the whole job
  std::vector<Attribute> attributes;
  std::optional<std::vector<uint8_t>> data;

  const Attribute* find(uint16_t id) const;
  std::string name() const;
};

// One "@PJL ..." line: the command word, its arguments as written, and
// KEY=VALUE pairs (quotes removed from values).
struct PjlLine {
  std::string text;     // the whole line without "@PJL " and the line end
  std::string command;  // first word, upper case ("SET", "JOB", "COMMENT", "ENTER", "EOJ")
  std::map<std::string, std::string> values;
  std::string ending;  // "\r\n" or "\n"
};

struct Page {
  size_t beginIndex = 0;  // of BeginPage in Stream::operations
  size_t endIndex = 0;    // of EndPage
  const Operation* begin = nullptr;
  const Operation* end = nullptr;
};

struct Job {
  std::vector<PjlLine> header;   // PJL lines after the first UEL, up to ENTER LANGUAGE
  std::vector<PjlLine> trailer;  // PJL lines after the stream's closing UEL
  std::string streamBinding;     // ")" little-endian binary, "(" big-endian
  int streamClass = 0;
  int streamRevision = 0;
  std::string streamComment;  // text after the second ';' of the header line
  std::vector<Operation> operations;
  std::vector<Page> pages;
  int uelCount = 0;
  std::vector<std::string> problems;  // empty for a well-formed job

  bool ok() const { return problems.empty(); }
  // The value of "@PJL SET KEY=..." in the header, or nullopt.
  std::optional<std::string> pjl_set(const std::string& key) const;
  // The first header line whose command is `command`.
  const PjlLine* pjl_command(const std::string& command) const;
  // Attribute of the n-th page's BeginPage / EndPage.
  const Attribute* page_attribute(size_t page, uint16_t id) const;
  const Attribute* page_end_attribute(size_t page, uint16_t id) const;
  // A readable listing of the operations (for failure messages).
  std::string dump() const;
};

}  // namespace pclxl
