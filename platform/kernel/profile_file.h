// The contents of an INI (profile) file: sections of key=value lines, read
// and changed the way the Windows profile functions do, and written back
// with every line that was not changed kept as it was.
//
// Reading rules: lines end with LF or CR LF; blanks around names, keys and
// values are ignored; "[name]" starts a section (text after ']' is
// ignored); a line starting with ';' is a comment; a line without '=' is a
// key without a value. Section and key names are compared without regard
// to case; the first section or key of a name is the one that counts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winplat::profile {

class IniFile {
 public:
  static IniFile parse(std::u16string_view text);
  // The file's text, lines ended with CR LF.
  std::u16string serialize() const;

  std::vector<std::u16string> section_names() const;
  // Null when the section does not exist.
  std::optional<std::vector<std::u16string>> key_names(std::u16string_view section) const;
  // The value as GetPrivateProfileString gives it: one pair of matching
  // quotes around it is removed. Null when the section or key is missing.
  std::optional<std::u16string> value(std::u16string_view section, std::u16string_view key) const;
  // The lines of a section as GetPrivateProfileSection gives them
  // ("key=value", or "key" for a line without '='); comments left out.
  std::optional<std::vector<std::u16string>> section_lines(std::u16string_view section) const;

  // Changes; each returns whether the file changed.
  bool set(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  bool remove_key(std::u16string_view section, std::u16string_view key);
  bool remove_section(std::u16string_view section);
  // Replaces every line of a section (made at the end when missing).
  bool replace_section(std::u16string_view section, const std::vector<std::u16string>& lines);

 private:
  struct Entry {
    std::u16string raw;    // the line as read (or as written by us)
    std::u16string key;    // empty for blank lines and comments
    std::u16string value;  // text after '=', trimmed
    bool isKey = false;
  };
  struct Section {
    std::u16string raw;  // the header line
    std::u16string name;
    std::vector<Entry> entries;
  };

  static Entry parse_entry(std::u16string_view line);
  Section* find(std::u16string_view section);
  const Section* find(std::u16string_view section) const;
  static Entry* find_key(Section& s, std::u16string_view key);
  static const Entry* find_key(const Section& s, std::u16string_view key);

  std::vector<Entry> preamble_;  // lines before the first section
  std::vector<Section> sections_;
};

}  // namespace winplat::profile
