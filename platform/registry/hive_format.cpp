#include "registry/hive_format.h"

#include "kernel/text.h"

#include <win/registry.h>

#include <cstdio>
#include <optional>

namespace winplat::registry {
namespace {

constexpr std::string_view kHeader = "WINPLAT-REGISTRY 1";

bool high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void append_hex4(std::string& out, const char* lead, char16_t c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%s%04X", lead, static_cast<unsigned>(c));
  out += buf;
}

// Text with every UTF-16 unit kept: pairs as UTF-8, the units `special`
// picks (and lone surrogates) through `escape`.
template <typename Special, typename Escape>
void append_text(std::string& out, std::u16string_view s, Special special, Escape escape) {
  for (size_t i = 0; i < s.size(); ++i) {
    char16_t c = s[i];
    if (high_surrogate(c) && i + 1 < s.size() && low_surrogate(s[i + 1])) {
      text::append_utf8(out, 0x10000 + ((c - 0xD800u) << 10) + (s[i + 1] - 0xDC00u));
      ++i;
    } else if (high_surrogate(c) || low_surrogate(c) || special(c)) {
      escape(out, c);
    } else {
      text::append_utf8(out, c);
    }
  }
}

std::string quoted(std::u16string_view s) {
  std::string out = "\"";
  append_text(
      out, s, [](char16_t c) { return c < 0x20 || c == 0x7F || c == u'"' || c == u'\\'; },
      [](std::string& o, char16_t c) {
        switch (c) {
          case u'"': o += "\\\""; break;
          case u'\\': o += "\\\\"; break;
          case u'\n': o += "\\n"; break;
          case u'\r': o += "\\r"; break;
          case u'\t': o += "\\t"; break;
          default: append_hex4(o, "\\x", c);
        }
      });
  out += '"';
  return out;
}

std::string key_name_text(std::u16string_view s) {
  std::string out;
  append_text(
      out, s,
      [](char16_t c) { return c < 0x20 || c == 0x7F || c == u'%' || c == u'[' || c == u']' || c == u'\\'; },
      [](std::string& o, char16_t c) { append_hex4(o, "%", c); });
  return out;
}

std::u16string units_of(const std::vector<BYTE>& data) {
  std::u16string units(data.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  return units;
}

// One string with exactly one terminator, at the end.
bool plain_string(const std::vector<BYTE>& data, std::u16string& text) {
  if (data.size() < 2 || data.size() % 2 != 0) return false;
  std::u16string units = units_of(data);
  if (units.back() != 0 || units.find(u'\0') != units.size() - 1) return false;
  text = units.substr(0, units.size() - 1);
  return true;
}

// Non-empty strings, each with its terminator, and the final terminator.
bool plain_list(const std::vector<BYTE>& data, std::vector<std::u16string>& list) {
  if (data.size() < 4 || data.size() % 2 != 0) return false;
  std::u16string units = units_of(data);
  size_t n = units.size();
  if (units[n - 1] != 0 || units[n - 2] != 0) return false;
  list.clear();
  size_t start = 0;
  for (size_t i = 0; i < n - 1; ++i) {
    if (units[i] != 0) continue;
    if (i == start) return false;  // an empty string inside the list
    list.push_back(units.substr(start, i - start));
    start = i + 1;
  }
  return true;
}

std::string value_data(const Value& v) {
  std::u16string text;
  std::vector<std::u16string> list;
  if ((v.type == REG_SZ || v.type == REG_EXPAND_SZ) && plain_string(v.data, text))
    return (v.type == REG_SZ ? "sz:" : "expand_sz:") + quoted(text);
  if (v.type == REG_MULTI_SZ && plain_list(v.data, list)) {
    std::string out = "multi_sz:";
    for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + quoted(list[i]);
    return out;
  }
  if (v.type == REG_DWORD && v.data.size() == 4) {
    char buf[24];
    unsigned value = v.data[0] | (v.data[1] << 8) | (v.data[2] << 16) | (static_cast<unsigned>(v.data[3]) << 24);
    std::snprintf(buf, sizeof buf, "dword:0x%08X", value);
    return buf;
  }
  std::string out = "hex(" + std::to_string(v.type) + "):";
  char buf[4];
  for (size_t i = 0; i < v.data.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%s%02x", i ? "," : "", v.data[i]);
    out += buf;
  }
  return out;
}

void write_key(std::string& out, const Key& key, const std::string& path) {
  out += "\n[" + path + "]\n";
  out += ".written=" + std::to_string(key.lastWrite) + "\n";
  if (!key.className.empty()) out += ".class=" + quoted(key.className) + "\n";
  for (const auto& v : key.values()) out += quoted(v.name) + "=" + value_data(v) + "\n";
  key.for_each_subkey([&](const Key& sub) {
    write_key(out, sub, (path.empty() ? "" : path + "\\") + key_name_text(sub.name()));
  });
}

// ---- reading -------------------------------------------------------------

// A cursor over one line.
struct Cursor {
  std::string_view s;
  size_t i = 0;
  bool at_end() const { return i >= s.size(); }
  bool take(char c) {
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  bool take(std::string_view word) {
    if (s.substr(i, word.size()) != word) return false;
    i += word.size();
    return true;
  }
};

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<char16_t> hex4(Cursor& c) {
  if (c.s.size() - c.i < 4) return std::nullopt;
  unsigned v = 0;
  for (int k = 0; k < 4; ++k) {
    int d = hex_digit(c.s[c.i + k]);
    if (d < 0) return std::nullopt;
    v = v * 16 + static_cast<unsigned>(d);
  }
  c.i += 4;
  return static_cast<char16_t>(v);
}

// One UTF-8 character as UTF-16 units; false for bad UTF-8.
bool take_utf8(Cursor& c, std::u16string& out) {
  auto b = static_cast<unsigned char>(c.s[c.i]);
  size_t extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 9;
  if (extra == 9 || c.s.size() - c.i < extra + 1) return false;
  uint32_t v = extra == 0 ? b : b & (0x3F >> extra);
  for (size_t k = 1; k <= extra; ++k) {
    auto n = static_cast<unsigned char>(c.s[c.i + k]);
    if ((n & 0xC0) != 0x80) return false;
    v = (v << 6) | (n & 0x3F);
  }
  c.i += extra + 1;
  if (v >= 0x110000) return false;
  if (v >= 0x10000) {
    v -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (v >> 10));
    out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
  } else {
    out += static_cast<char16_t>(v);
  }
  return true;
}

bool take_quoted(Cursor& c, std::u16string& out) {
  out.clear();
  if (!c.take('"')) return false;
  while (!c.at_end()) {
    char ch = c.s[c.i];
    if (ch == '"') {
      ++c.i;
      return true;
    }
    if (ch != '\\') {
      if (!take_utf8(c, out)) return false;
      continue;
    }
    ++c.i;
    if (c.at_end()) return false;
    char e = c.s[c.i++];
    switch (e) {
      case '"': out += u'"'; break;
      case '\\': out += u'\\'; break;
      case 'n': out += u'\n'; break;
      case 'r': out += u'\r'; break;
      case 't': out += u'\t'; break;
      case 'x': {
        auto unit = hex4(c);
        if (!unit) return false;
        out += *unit;
        break;
      }
      default:
        return false;
    }
  }
  return false;
}

bool take_number(Cursor& c, uint64_t& out, uint64_t limit) {
  size_t start = c.i;
  out = 0;
  while (!c.at_end() && c.s[c.i] >= '0' && c.s[c.i] <= '9') {
    out = out * 10 + static_cast<uint64_t>(c.s[c.i] - '0');
    if (out > limit) return false;
    ++c.i;
  }
  return c.i > start;
}

std::vector<BYTE> bytes_of(std::u16string_view units) {
  std::vector<BYTE> data;
  data.reserve(units.size() * 2);
  for (char16_t u : units) {
    data.push_back(static_cast<BYTE>(u & 0xFF));
    data.push_back(static_cast<BYTE>(u >> 8));
  }
  return data;
}

bool take_data(Cursor& c, DWORD& type, std::vector<BYTE>& data) {
  std::u16string text;
  bool expand = c.take("expand_sz:");
  if (expand || c.take("sz:")) {
    type = expand ? REG_EXPAND_SZ : REG_SZ;
    if (!take_quoted(c, text)) return false;
    text += u'\0';
    data = bytes_of(text);
    return true;
  }
  if (c.take("multi_sz:")) {
    type = REG_MULTI_SZ;
    std::u16string all;
    do {
      if (!take_quoted(c, text) || text.empty() || text.find(u'\0') != std::u16string::npos) return false;
      all += text;
      all += u'\0';
    } while (c.take(','));
    all += u'\0';
    data = bytes_of(all);
    return true;
  }
  if (c.take("dword:0x")) {
    type = REG_DWORD;
    auto high = hex4(c);
    auto low = hex4(c);
    if (!high || !low) return false;
    data = bytes_of(std::u16string{*low, *high});
    return true;
  }
  uint64_t number = 0;
  if (!c.take("hex(") || !take_number(c, number, 0xFFFFFFFFull) || !c.take("):")) return false;
  type = static_cast<DWORD>(number);
  data.clear();
  while (!c.at_end()) {
    if (!data.empty() && !c.take(',')) return false;
    if (c.s.size() - c.i < 2) return false;
    int h = hex_digit(c.s[c.i]);
    int l = hex_digit(c.s[c.i + 1]);
    if (h < 0 || l < 0) return false;
    data.push_back(static_cast<BYTE>(h * 16 + l));
    c.i += 2;
  }
  return true;
}

bool take_key_path(std::string_view inside, std::vector<std::u16string>& names) {
  names.clear();
  if (inside.empty()) return true;
  std::u16string name;
  Cursor c{inside};
  while (!c.at_end()) {
    char ch = c.s[c.i];
    if (ch == '\\') {
      if (name.empty() || name.size() > kMaxKeyNameLength) return false;
      names.push_back(std::move(name));
      name.clear();
      ++c.i;
    } else if (ch == '%') {
      ++c.i;
      auto unit = hex4(c);
      if (!unit) return false;
      name += *unit;
    } else if (!take_utf8(c, name)) {
      return false;
    }
  }
  if (name.empty() || name.size() > kMaxKeyNameLength) return false;
  names.push_back(std::move(name));
  return true;
}

// One line inside a key section.
bool read_key_line(Cursor& c, Key& key) {
  if (c.take(".written=")) {
    uint64_t ticks = 0;
    if (!take_number(c, ticks, ~0ull / 10 - 10)) return false;
    key.lastWrite = ticks;
    return c.at_end();
  }
  if (c.take(".class=")) return take_quoted(c, key.className) && c.at_end();
  std::u16string name;
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!take_quoted(c, name) || name.size() > kMaxValueNameLength || !c.take('=') ||
      !take_data(c, type, data) || !c.at_end())
    return false;
  key.set_value(name, type, std::move(data));
  return true;
}

}  // namespace

std::string write_hive(const Key& root) {
  std::string out(kHeader);
  out += "\n; The registry hive of a winplat machine; written by the platform.\n";
  write_key(out, root, "");
  return out;
}

bool read_hive(std::string_view text, Key& root, size_t* badLine) {
  Key* current = nullptr;
  bool headerSeen = false;
  size_t lineNumber = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == ';') continue;
    bool ok;
    if (!headerSeen) {
      ok = headerSeen = line == kHeader;
    } else if (line[0] == '[') {
      std::vector<std::u16string> names;
      ok = line.back() == ']' && line.size() >= 2 && take_key_path(line.substr(1, line.size() - 2), names);
      if (ok) {
        current = &root;
        bool created = false;
        for (const auto& name : names) current = &current->add_subkey(name, created);
      }
    } else {
      Cursor c{line};
      ok = current != nullptr && read_key_line(c, *current);
    }
    if (!ok) {
      if (badLine) *badLine = lineNumber;
      return false;
    }
  }
  // A file without a single line is an empty hive; lines without the
  // header are not ours.
  return true;
}

}  // namespace winplat::registry
