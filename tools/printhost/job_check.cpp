#include "job_check.h"

#include "testing/pclxl/job.h"

#include <win/windows.h>

#include <cmath>

namespace printhost {
namespace {

// The page attributes a summary shows: what decides the sheet a page
// goes on.
constexpr uint16_t kMediaAttributes[] = {pclxl::attr::Orientation, pclxl::attr::MediaSize, pclxl::attr::MediaSource,
                                         pclxl::attr::MediaType, pclxl::attr::SimplexPageMode,
                                         pclxl::attr::DuplexPageMode, pclxl::attr::DuplexPageSide};

std::string value_text(const pclxl::Value& v) {
  if (v.shape == pclxl::Shape::Array && v.element == pclxl::Element::UByte) return "\"" + v.text() + "\"";
  std::string out;
  for (size_t i = 0; i < v.items.size(); ++i) {
    double d = v.items[i];
    out += (i ? "," : "") + (d == std::floor(d) ? std::to_string(static_cast<long long>(d)) : std::to_string(d));
  }
  return out;
}

std::string page_line(const pclxl::Job& job, size_t page) {
  std::string line = "  page " + std::to_string(page + 1) + ":";
  for (uint16_t id : kMediaAttributes) {
    if (const pclxl::Attribute* a = job.page_attribute(page, id)) {
      line += " " + std::string(pclxl::attribute_name(id)) + "=" + value_text(a->value);
    }
  }
  return line + "\n";
}

std::string describe(const pclxl::Job& job, const std::filesystem::path& file) {
  std::string s = file.string() + ": PCL XL class " + std::to_string(job.streamClass) + "." +
                  std::to_string(job.streamRevision) + ", " + std::to_string(job.pages.size()) + " page" +
                  (job.pages.size() == 1 ? "" : "s") + "\n";
  for (const pclxl::PjlLine& line : job.header) s += "  @PJL " + line.text + "\n";
  for (size_t i = 0; i < job.pages.size(); ++i) s += page_line(job, i);
  return s;
}

}  // namespace

Status check_job_file(const std::filesystem::path& file, std::optional<int> expectedPages, std::string& summary) {
  pclxl::Job job = pclxl::decode_file(file);
  summary = describe(job, file);
  if (!job.ok()) {
    // The first few problems keep the message on one readable line.
    constexpr size_t kShown = 3;
    std::string problems;
    for (size_t i = 0; i < job.problems.size() && i < kShown; ++i) problems += (i ? "; " : "") + job.problems[i];
    if (job.problems.size() > kShown) problems += "; " + std::to_string(job.problems.size() - kShown) + " more";
    return failure("decoding " + file.string(), problems, ERROR_INVALID_DATA);
  }
  if (expectedPages && job.pages.size() != static_cast<size_t>(*expectedPages)) {
    return failure("checking " + file.string(),
                   "expected " + std::to_string(*expectedPages) + " pages, found " + std::to_string(job.pages.size()),
                   ERROR_INVALID_DATA);
  }
  return std::nullopt;
}

}  // namespace printhost
