#include "kernel/process_cmdline.h"

namespace winplat::process {
namespace {

bool is_blank(char16_t c) { return c == u' ' || c == u'\t'; }

// The program name: no escapes, a quote only opens and closes.
size_t take_program_name(std::u16string_view line, std::u16string& out) {
  size_t i = 0;
  if (i < line.size() && line[i] == u'"') {
    ++i;
    while (i < line.size() && line[i] != u'"') out += line[i++];
    if (i < line.size()) ++i;  // the closing quote
    return i;
  }
  while (i < line.size() && !is_blank(line[i])) out += line[i++];
  return i;
}

// One argument after the program name, from position i; returns the
// position after it.
size_t take_argument(std::u16string_view line, size_t i, std::u16string& out) {
  bool quoted = false;
  while (i < line.size()) {
    char16_t c = line[i];
    if (!quoted && is_blank(c)) break;
    if (c == u'\\') {
      size_t n = 0;
      while (i < line.size() && line[i] == u'\\') {
        ++n;
        ++i;
      }
      if (i < line.size() && line[i] == u'"') {
        out.append(n / 2, u'\\');
        if (n % 2 == 1) {
          out += u'"';
          ++i;
        }
        // An even count leaves the quote to the code below.
      } else {
        out.append(n, u'\\');
      }
      continue;
    }
    if (c == u'"') {
      if (quoted && i + 1 < line.size() && line[i + 1] == u'"') {
        out += u'"';  // "" inside quotes
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    out += c;
    ++i;
  }
  return i;
}

}  // namespace

std::vector<std::u16string> split_command_line(std::u16string_view line) {
  std::vector<std::u16string> args;
  std::u16string program;
  size_t i = take_program_name(line, program);
  args.push_back(std::move(program));
  for (;;) {
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i >= line.size()) break;
    std::u16string arg;
    i = take_argument(line, i, arg);
    args.push_back(std::move(arg));
  }
  return args;
}

std::vector<std::u16string> program_candidates(std::u16string_view commandLine) {
  std::vector<std::u16string> names;
  size_t start = 0;
  while (start < commandLine.size() && is_blank(commandLine[start])) ++start;
  std::u16string_view line = commandLine.substr(start);
  if (line.empty()) return names;
  if (line[0] == u'"') {
    size_t end = line.find(u'"', 1);
    std::u16string_view name = line.substr(1, end == std::u16string_view::npos ? end : end - 1);
    if (!name.empty()) names.emplace_back(name);
    return names;
  }
  for (size_t i = 0; i < line.size(); ++i) {
    if (is_blank(line[i]) && i > 0 && !is_blank(line[i - 1])) names.emplace_back(line.substr(0, i));
  }
  size_t end = line.size();
  while (end > 0 && is_blank(line[end - 1])) --end;
  std::u16string_view whole = line.substr(0, end);
  if (names.empty() || names.back() != whole) names.emplace_back(whole);
  return names;
}

bool has_extension(std::u16string_view path) {
  size_t slash = path.find_last_of(u"\\/:");
  size_t dot = path.rfind(u'.');
  return dot != std::u16string_view::npos && (slash == std::u16string_view::npos || dot > slash);
}

bool names_folder(std::u16string_view path) {
  return path.find_first_of(u"\\/:") != std::u16string_view::npos;
}

}  // namespace winplat::process
