#include "kernel/profile_file.h"

#include "kernel/text.h"

namespace winplat::profile {
namespace {

bool blank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string_view trim(std::u16string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::u16string unquote(std::u16string_view v) {
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::u16string(v);
}

std::vector<std::u16string_view> split_lines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find(u'\n', i);
    if (j == std::u16string_view::npos) j = text.size();
    std::u16string_view line = text.substr(i, j - i);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    lines.push_back(line);
    i = j + 1;
  }
  return lines;
}

}  // namespace

IniFile::Entry IniFile::parse_entry(std::u16string_view line) {
  Entry e;
  e.raw = std::u16string(line);
  std::u16string_view t = trim(line);
  if (t.empty() || t.front() == u';') return e;
  e.isKey = true;
  size_t eq = t.find(u'=');
  if (eq == std::u16string_view::npos) {
    e.key = std::u16string(t);
  } else {
    e.key = std::u16string(trim(t.substr(0, eq)));
    e.value = std::u16string(trim(t.substr(eq + 1)));
  }
  return e;
}

IniFile IniFile::parse(std::u16string_view text) {
  IniFile file;
  for (std::u16string_view line : split_lines(text)) {
    std::u16string_view t = trim(line);
    if (!t.empty() && t.front() == u'[') {
      size_t close = t.find(u']');
      std::u16string_view name = t.substr(1, close == std::u16string_view::npos ? t.size() - 1 : close - 1);
      file.sections_.push_back(Section{std::u16string(line), std::u16string(trim(name)), {}});
      continue;
    }
    Entry e = parse_entry(line);
    if (file.sections_.empty()) {
      file.preamble_.push_back(std::move(e));
    } else {
      file.sections_.back().entries.push_back(std::move(e));
    }
  }
  return file;
}

std::u16string IniFile::serialize() const {
  std::u16string out;
  for (const Entry& e : preamble_) out += e.raw + u"\r\n";
  for (const Section& s : sections_) {
    out += s.raw + u"\r\n";
    for (const Entry& e : s.entries) out += e.raw + u"\r\n";
  }
  return out;
}

IniFile::Section* IniFile::find(std::u16string_view section) {
  for (Section& s : sections_) {
    if (text::iequals(s.name, section)) return &s;
  }
  return nullptr;
}

const IniFile::Section* IniFile::find(std::u16string_view section) const {
  return const_cast<IniFile*>(this)->find(section);
}

IniFile::Entry* IniFile::find_key(Section& s, std::u16string_view key) {
  for (Entry& e : s.entries) {
    if (e.isKey && text::iequals(e.key, key)) return &e;
  }
  return nullptr;
}

const IniFile::Entry* IniFile::find_key(const Section& s, std::u16string_view key) {
  return find_key(const_cast<Section&>(s), key);
}

std::vector<std::u16string> IniFile::section_names() const {
  std::vector<std::u16string> names;
  for (const Section& s : sections_) {
    if (find(s.name) == &s) names.push_back(s.name);  // the first of a name only
  }
  return names;
}

std::optional<std::vector<std::u16string>> IniFile::key_names(std::u16string_view section) const {
  const Section* s = find(section);
  if (!s) return std::nullopt;
  std::vector<std::u16string> keys;
  for (const Entry& e : s->entries) {
    if (e.isKey) keys.push_back(e.key);
  }
  return keys;
}

std::optional<std::u16string> IniFile::value(std::u16string_view section, std::u16string_view key) const {
  const Section* s = find(section);
  if (!s) return std::nullopt;
  const Entry* e = find_key(*s, key);
  if (!e) return std::nullopt;
  return unquote(e->value);
}

std::optional<std::vector<std::u16string>> IniFile::section_lines(std::u16string_view section) const {
  const Section* s = find(section);
  if (!s) return std::nullopt;
  std::vector<std::u16string> lines;
  for (const Entry& e : s->entries) {
    if (!e.isKey) continue;
    bool hasValue = trim(e.raw).find(u'=') != std::u16string_view::npos;
    lines.push_back(hasValue ? e.key + u"=" + e.value : e.key);
  }
  return lines;
}

bool IniFile::set(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  Section* s = find(section);
  if (!s) {
    sections_.push_back(Section{u"[" + std::u16string(section) + u"]", std::u16string(section), {}});
    s = &sections_.back();
  }
  std::u16string line;
  if (Entry* e = find_key(*s, key)) {
    line = e->key + u"=" + std::u16string(value);
    if (e->raw == line) return false;
    *e = parse_entry(line);
    return true;
  }
  line = std::u16string(key) + u"=" + std::u16string(value);
  // After the section's last key, so that blank lines and comments that
  // close the section stay where they are.
  auto at = s->entries.end();
  while (at != s->entries.begin() && !(at - 1)->isKey) --at;
  s->entries.insert(at, parse_entry(line));
  return true;
}

bool IniFile::remove_key(std::u16string_view section, std::u16string_view key) {
  Section* s = find(section);
  if (!s) return false;
  for (auto it = s->entries.begin(); it != s->entries.end(); ++it) {
    if (it->isKey && text::iequals(it->key, key)) {
      s->entries.erase(it);
      return true;
    }
  }
  return false;
}

bool IniFile::remove_section(std::u16string_view section) {
  for (auto it = sections_.begin(); it != sections_.end(); ++it) {
    if (text::iequals(it->name, section)) {
      sections_.erase(it);
      return true;
    }
  }
  return false;
}

bool IniFile::replace_section(std::u16string_view section, const std::vector<std::u16string>& lines) {
  Section* s = find(section);
  if (!s) {
    sections_.push_back(Section{u"[" + std::u16string(section) + u"]", std::u16string(section), {}});
    s = &sections_.back();
  }
  std::vector<Entry> entries;
  for (const auto& line : lines) entries.push_back(parse_entry(line));
  bool same = entries.size() == s->entries.size();
  for (size_t i = 0; same && i < entries.size(); ++i) same = entries[i].raw == s->entries[i].raw;
  if (same) return false;
  s->entries = std::move(entries);
  return true;
}

}  // namespace winplat::profile
