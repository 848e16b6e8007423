#include "kernel/machine.h"

#include "kernel/parsed_file.h"
#include "kernel/text.h"

#include <win/kernel.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace winplat::machine {
namespace {

struct Cache {
  std::mutex lock;
  ini::ParsedFile<Config> config;
  std::u16string currentDirectory = u"C:\\";
};

Cache& cache() {
  static Cache* instance = new Cache;
  return *instance;
}

DWORD number(const std::string& value, DWORD fallback) {
  if (value.empty()) return fallback;
  char* end = nullptr;
  unsigned long v = std::strtoul(value.c_str(), &end, 0);
  return (end && *end == 0) ? static_cast<DWORD>(v) : fallback;
}

Config parse(std::istream& in) {
  Config c;
  std::string line;
  while (std::getline(in, line)) {
    line = ini::trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#' || line[0] == '[') continue;
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = ini::trim(line.substr(0, eq));
    std::string value = ini::trim(line.substr(eq + 1));
    if (key == "Version") {
      unsigned major = 0, minor = 0, build = 0;
      if (std::sscanf(value.c_str(), "%u.%u.%u", &major, &minor, &build) >= 2) {
        c.majorVersion = major;
        c.minorVersion = minor;
        c.buildNumber = build;
      }
    } else if (key == "ServicePack") {
      c.servicePack = text::from_utf8(value);
    } else if (key == "ComputerName") {
      c.computerName = text::from_utf8(value);
    } else if (key == "UserName") {
      c.userName = text::from_utf8(value);
    } else if (key == "ConsoleUser") {
      c.consoleUser = text::from_utf8(value);
    } else if (key == "CodePage") {
      c.ansiCodePage = number(value, c.ansiCodePage);
    } else if (key == "Country") {
      c.country = number(value, c.country);
    } else if (key == "Locale") {
      c.locale = number(value, c.locale);
    } else if (key == "DecimalSeparator") {
      c.decimalSeparator = text::from_utf8(value);
    }
  }
  return c;
}

bool bad_component_char(char16_t c) {
  return c < 0x20 || c == u'<' || c == u'>' || c == u':' || c == u'"' || c == u'|' ||
         c == u'?' || c == u'*';
}

}  // namespace

fs::path root() {
  const char* env = std::getenv("WINPLAT_MACHINE");
  if (env == nullptr || *env == 0) return {};
  return fs::path(env);
}

Config config() {
  fs::path folder = root();
  Cache& c = cache();
  std::lock_guard<std::mutex> guard(c.lock);
  if (folder.empty()) return Config{};
  return c.config.get(folder / "machine.ini", parse);
}

fs::path drive_c() {
  fs::path folder = root();
  return folder.empty() ? fs::path() : folder / "drive_c";
}

std::u16string current_directory() {
  Cache& c = cache();
  std::lock_guard<std::mutex> guard(c.lock);
  return c.currentDirectory;
}

void set_current_directory(std::u16string_view fullPath) {
  Cache& c = cache();
  std::lock_guard<std::mutex> guard(c.lock);
  c.currentDirectory = std::u16string(fullPath);
}

std::u16string full_path(std::u16string_view path, DWORD* error) {
  auto fail = [error](DWORD code) {
    if (error) *error = code;
    return std::u16string();
  };
  if (path.empty()) return fail(ERROR_PATH_NOT_FOUND);
  std::u16string p(path);
  for (auto& ch : p) {
    if (ch == u'/') ch = u'\\';
  }
  if (p.rfind(u"\\\\?\\", 0) == 0) p = p.substr(4);
  if (p.rfind(u"\\\\", 0) == 0) return fail(ERROR_BAD_NETPATH);

  std::u16string rest;
  if (p.size() >= 2 && p[1] == u':') {
    if (text::fold(p[0]) != u'C') return fail(ERROR_PATH_NOT_FOUND);
    rest = p.substr(2);
    if (rest.empty() || rest[0] != u'\\') {
      // "C:name" is relative to the current directory of drive C.
      rest = current_directory().substr(2) + u"\\" + rest;
    }
  } else if (p[0] == u'\\') {
    rest = p;
  } else {
    rest = current_directory().substr(2) + u"\\" + p;
  }

  std::vector<std::u16string> parts;
  size_t i = 0;
  while (i <= rest.size()) {
    size_t j = rest.find(u'\\', i);
    if (j == std::u16string::npos) j = rest.size();
    std::u16string part = rest.substr(i, j - i);
    i = j + 1;
    if (part.empty() || part == u".") continue;
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    for (char16_t ch : part) {
      if (bad_component_char(ch)) return fail(ERROR_INVALID_NAME);
    }
    parts.push_back(std::move(part));
  }
  std::u16string out = u"C:";
  for (const auto& part : parts) out += u"\\" + part;
  if (parts.empty()) out += u"\\";
  return out;
}

fs::path to_host(std::u16string_view path, DWORD* error) {
  fs::path base = drive_c();
  if (base.empty()) {
    if (error) *error = ERROR_PATH_NOT_FOUND;
    return {};
  }
  std::u16string full = full_path(path, error);
  if (full.empty()) return {};

  fs::path host = base;
  bool matching = true;  // later components may still exist on disk
  size_t i = 3;          // past "C:\"
  while (i < full.size()) {
    size_t j = full.find(u'\\', i);
    if (j == std::u16string::npos) j = full.size();
    std::u16string part = full.substr(i, j - i);
    i = j + 1;
    std::string name = text::to_utf8(part);
    if (matching) {
      std::error_code ec;
      if (fs::exists(host / name, ec)) {
        host /= name;
        continue;
      }
      bool found = false;
      for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
        std::u16string candidate = text::from_utf8(it->path().filename().string());
        if (text::iequals(candidate, part)) {
          host = it->path();
          found = true;
          break;
        }
      }
      if (found) continue;
      matching = false;
    }
    host /= name;
  }
  return host;
}

std::u16string to_windows(const fs::path& host) {
  fs::path base = drive_c();
  if (base.empty()) return {};
  std::error_code ec;
  fs::path absBase = fs::weakly_canonical(base, ec);
  fs::path absHost = fs::weakly_canonical(host, ec);
  fs::path relative = absHost.lexically_relative(absBase);
  if (relative.empty()) return {};
  std::string rel = relative.generic_string();
  if (rel == ".") return u"C:\\";
  if (rel.rfind("..", 0) == 0) return {};
  std::u16string out = u"C:\\" + text::from_utf8(rel);
  for (auto& ch : out) {
    if (ch == u'/') ch = u'\\';
  }
  return out;
}

}  // namespace winplat::machine
