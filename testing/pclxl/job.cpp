/*
 * Decodes a print job by moving one shared offset through its bytes: UEL, PJL header, stream
 * header, PCL XL operations, closing UEL and PJL trailer. Findings are appended to the job's
 * problem list in stage order. A stage the rest depends on returns early with what has been read
 * so far, while tokenizer, structure and image findings let decoding go on. The structure check
 * must run after tokenizing because it fills the page list from the operations, and the page
 * lookups and the dump read that result.
 */
#include "testing/pclxl/job.h"

#include "testing/pclxl/envelope.h"
#include "testing/pclxl/images.h"
#include "testing/pclxl/structure.h"
#include "testing/pclxl/tokenizer.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <iterator>
#include <sstream>

namespace pclxl {

// The upper test uses >= because 2^63 is exact as a double but one more than the largest int64_t;
// -2^63 itself fits, so the lower test is strict. Casting a value outside these bounds would be
// undefined. Fractions are cut towards zero, so -7.9 gives -7, and a missing item gives 0.
int64_t Value::integer(size_t i) const {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  const double v = number(i);
  if (std::isnan(v)) return 0;
  if (v >= kTwoTo63) return std::numeric_limits<int64_t>::max();
  if (v < -kTwoTo63) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

std::string Value::text() const {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) out += static_cast<char>(static_cast<uint8_t>(integer(i) & 0xFF));
  return out;
}

const Attribute* Operation::find(uint16_t id) const {
  for (const auto& a : attributes) {
    if (a.id == id) return &a;
  }
  return nullptr;
}

std::string Operation::name() const {
  std::string_view n = operator_name(code);
  return n.empty() ? "op" + std::to_string(code) : std::string(n);
}

// The first SET line holding the key wins. A key set to nothing returns an empty string, which
// differs from nullopt for a key that is absent.
std::optional<std::string> Job::pjl_set(const std::string& key) const {
  for (const auto& line : header) {
    if (line.command != "SET") continue;
    auto it = line.values.find(key);
    if (it != line.values.end()) return it->second;
  }
  return std::nullopt;
}

const PjlLine* Job::pjl_command(const std::string& command) const {
  for (const auto& line : header) {
    if (line.command == command) return &line;
  }
  return nullptr;
}

const Attribute* Job::page_attribute(size_t page, uint16_t id) const {
  return page < pages.size() ? pages[page].begin->find(id) : nullptr;
}

const Attribute* Job::page_end_attribute(size_t page, uint16_t id) const {
  return page < pages.size() ? pages[page].end->find(id) : nullptr;
}

std::string Job::dump() const {
  std::ostringstream s;
  for (const auto& p : problems) s << "problem: " << p << "\n";
  for (const auto& line : header) s << "PJL " << line.text << "\n";
  s << "stream " << streamBinding << " class " << streamClass << "." << streamRevision << "\n";
  for (const auto& op : operations) {
    s << "  " << op.offset << " " << op.name();
    for (const auto& a : op.attributes) {
      std::string_view name = attribute_name(a.id);
      s << " " << (name.empty() ? std::to_string(a.id) : std::string(name)) << "=";
      if (a.value.shape == Shape::Array && a.value.element == Element::UByte) {
        s << '"' << a.value.text() << '"';
      } else {
        for (size_t i = 0; i < a.value.items.size(); ++i) s << (i ? "," : "") << a.value.items[i];
      }
    }
    if (op.data) s << " [" << op.data->size() << " data bytes]";
    s << "\n";
  }
  for (const auto& line : trailer) s << "PJL " << line.text << "\n";
  return s.str();
}

Job decode(std::string_view bytes) {
  Job job;
  size_t pos = 0;
  if (!read_uel(bytes, pos)) {
    job.problems.push_back("the job does not begin with a UEL");
    return job;
  }
  ++job.uelCount;
  read_pjl_lines(bytes, pos, true, job.header, job.problems);
  // The empty test must come first, since back() on an empty vector is undefined. Indexing the map
  // adds an empty LANGUAGE when the line has none, so an ENTER without it compares unequal instead
  // of throwing.
  if (job.header.empty() || job.header.back().command != "ENTER" ||
      job.header.back().values["LANGUAGE"] != "PCLXL") {
    job.problems.push_back("the PJL header does not end with ENTER LANGUAGE=PCLXL");
    return job;
  }
  if (!read_stream_header(bytes, pos, job)) {
    job.problems.push_back("no PCL XL stream header line at offset " + std::to_string(pos));
    return job;
  }
  tokenize(bytes, pos, job.streamBinding == "(", job.operations, job.problems);
  check_structure(job);
  // Every image must decompress to its declared rows.
  for (std::string& problem : read_images(job.operations).problems) job.problems.push_back(std::move(problem));
  if (!read_uel(bytes, pos)) {
    job.problems.push_back("no UEL after the PCL XL stream at offset " + std::to_string(pos));
    return job;
  }
  ++job.uelCount;
  read_pjl_lines(bytes, pos, false, job.trailer, job.problems);
  // This last UEL is optional: a job that ends right after the trailer lines is accepted, with a
  // lower count.
  if (read_uel(bytes, pos)) ++job.uelCount;
  if (pos != bytes.size()) {
    job.problems.push_back(std::to_string(bytes.size() - pos) + " bytes after the end of the job");
  }
  return job;
}

Job decode(const std::vector<uint8_t>& bytes) {
  return decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Job decode_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Job job;
    job.problems.push_back("cannot read " + path.string());
    return job;
  }
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decode(bytes);
}

}  // namespace pclxl
