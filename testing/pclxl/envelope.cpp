#include "testing/pclxl/envelope.h"

#include <cctype>
#include <cstdlib>

namespace pclxl {
namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

bool read_uel(std::string_view bytes, size_t& pos) {
  if (bytes.substr(pos, kUel.size()) != kUel) return false;
  pos += kUel.size();
  return true;
}

PjlLine parse_pjl_line(std::string_view text) {
  PjlLine line;
  line.text = std::string(trim(text));
  std::string_view rest = line.text;
  size_t space = rest.find(' ');
  line.command = upper(rest.substr(0, space));
  rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
  // KEY=VALUE pairs; a quoted value may hold blanks.
  size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && rest[i] == ' ') ++i;
    size_t eq = rest.find('=', i);
    if (eq == std::string_view::npos) break;
    std::string key = upper(trim(rest.substr(i, eq - i)));
    size_t keyStart = key.rfind(' ');
    if (keyStart != std::string::npos) key = key.substr(keyStart + 1);
    size_t v = eq + 1;
    while (v < rest.size() && rest[v] == ' ') ++v;
    std::string value;
    if (v < rest.size() && rest[v] == '"') {
      size_t close = rest.find('"', v + 1);
      if (close == std::string_view::npos) close = rest.size();
      value = std::string(rest.substr(v + 1, close - v - 1));
      i = close + 1;
    } else {
      size_t end = rest.find(' ', v);
      if (end == std::string_view::npos) end = rest.size();
      value = std::string(rest.substr(v, end - v));
      i = end;
    }
    line.values[key] = value;
  }
  return line;
}

void read_pjl_lines(std::string_view bytes, size_t& pos, bool stopAtEnter, std::vector<PjlLine>& out,
                    std::vector<std::string>& problems) {
  while (bytes.substr(pos, 4) == "@PJL") {
    size_t lf = bytes.find('\n', pos);
    if (lf == std::string_view::npos) {
      problems.push_back("PJL line without a line end at offset " + std::to_string(pos));
      pos = bytes.size();
      return;
    }
    size_t end = lf;
    std::string ending = "\n";
    if (end > pos && bytes[end - 1] == '\r') {
      --end;
      ending = "\r\n";
    }
    std::string_view body = bytes.substr(pos + 4, end - pos - 4);
    PjlLine line = parse_pjl_line(body);
    line.ending = ending;
    for (char c : body) {
      if (c == '\x1B' || c == '\r') {
        problems.push_back("PJL line holds a control character: " + line.text);
        break;
      }
    }
    out.push_back(std::move(line));
    pos = lf + 1;
    if (stopAtEnter && out.back().command == "ENTER") return;
  }
}

bool read_stream_header(std::string_view bytes, size_t& pos, Job& job) {
  if (pos >= bytes.size() || (bytes[pos] != ')' && bytes[pos] != '(')) return false;
  size_t lf = bytes.find('\n', pos);
  if (lf == std::string_view::npos) return false;
  std::string_view line = bytes.substr(pos, lf - pos);
  job.streamBinding = std::string(line.substr(0, 1));
  constexpr std::string_view kName = " HP-PCL XL;";
  if (line.substr(1, kName.size()) != kName) return false;
  std::string_view rest = line.substr(1 + kName.size());
  size_t semi1 = rest.find(';');
  if (semi1 == std::string_view::npos) return false;
  size_t semi2 = rest.find(';', semi1 + 1);
  std::string cls(rest.substr(0, semi1));
  std::string rev(rest.substr(semi1 + 1, semi2 == std::string_view::npos ? std::string_view::npos
                                                                           : semi2 - semi1 - 1));
  char* endCls = nullptr;
  char* endRev = nullptr;
  job.streamClass = static_cast<int>(std::strtol(cls.c_str(), &endCls, 10));
  job.streamRevision = static_cast<int>(std::strtol(rev.c_str(), &endRev, 10));
  if (cls.empty() || rev.empty() || *endCls != 0 || (*endRev != 0 && *endRev != '\r')) return false;
  if (semi2 != std::string_view::npos) {
    std::string_view comment = rest.substr(semi2 + 1);
    if (!comment.empty() && comment.back() == '\r') comment.remove_suffix(1);
    job.streamComment = std::string(comment);
  }
  pos = lf + 1;
  return true;
}

}  // namespace pclxl
