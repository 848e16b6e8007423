/*
 * Keeps each printer in its own text file, named after its id, and converts between that file and
 * PrinterRecord. Loading goes through parse_printer and saving through printer_records; the two
 * mirror each other, so a section or field added to one needs its counterpart in the other. Names
 * of printers, keys, values and users are compared without regard to case. A save replaces the
 * whole record, so callers that load, change and save have to hold the store lock throughout.
 */
#include "spooler/printers.h"

#include "kernel/text.h"
#include "spooler/devmodes.h"
#include "spooler/record_file.h"
#include "spooler/store.h"

#include <win/errors.h>
#include <win/spooler.h>

#include <algorithm>
#include <cstdio>

namespace fs = std::filesystem;

namespace winplat::spooler {

// Declared early because printer_to_text uses it ahead of its definition.
RecordFile printer_records(const PrinterRecord& p);

namespace {

constexpr size_t kMaxPrinterName = 220;

// Printer 7 lives in "7.ini". all_printers recognises files by this form, so the two have to
// change together.
fs::path printer_file(DWORD id) {
  char name[32];
  std::snprintf(name, sizeof name, "%u.ini", id);
  return printers_dir() / name;
}

struct TypeName {
  DWORD type;
  const char* name;
};
// Used in both directions, by type_name for writing and parse_type for reading. A type not listed
// is written as a number, 12 as "0x0000000c", and read back from it.
const TypeName kTypeNames[] = {
    {REG_NONE, "REG_NONE"},     {REG_SZ, "REG_SZ"},         {REG_EXPAND_SZ, "REG_EXPAND_SZ"},
    {REG_BINARY, "REG_BINARY"}, {REG_DWORD, "REG_DWORD"},   {5, "REG_DWORD_BIG_ENDIAN"},
    {6, "REG_LINK"},            {REG_MULTI_SZ, "REG_MULTI_SZ"}, {11, "REG_QWORD"},
};

std::string type_name(DWORD type) {
  for (const auto& t : kTypeNames) {
    if (t.type == type) return t.name;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08x", type);
  return buf;
}

bool parse_type(const std::string& name, DWORD& type) {
  for (const auto& t : kTypeNames) {
    if (name == t.name) {
      type = t.type;
      return true;
    }
  }
  char* end = nullptr;
  unsigned long v = std::strtoul(name.c_str(), &end, 0);
  // The whole text has to be a number. An unknown name such as "REG_FOO" stops at its first letter
  // and is refused.
  if (name.empty() || end == nullptr || *end != 0) return false;
  type = static_cast<DWORD>(v);
  return true;
}

bool is_string_type(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// "<TYPE> dword 0x..." for a 4-byte DWORD, "<TYPE> text ..." for UTF-16
// that survives the trip through UTF-8, else "<TYPE> hex ...".
std::string format_value(const DataValue& v) {
  std::string out = type_name(v.type);
  // A REG_DWORD of any other length falls through to hex, which keeps its exact bytes.
  if (v.type == REG_DWORD && v.bytes.size() == 4) {
    // Lowest byte first: 01 02 00 00 is written as 0x00000201.
    DWORD d = v.bytes[0] | v.bytes[1] << 8 | v.bytes[2] << 16 | static_cast<DWORD>(v.bytes[3]) << 24;
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", d);
    return out + " dword " + buf;
  }
  if (is_string_type(v.type) && v.bytes.size() % 2 == 0) {
    std::u16string wide(v.bytes.size() / 2, u'\0');
    for (size_t i = 0; i < wide.size(); ++i) wide[i] = static_cast<char16_t>(v.bytes[2 * i] | v.bytes[2 * i + 1] << 8);
    std::string utf8 = text::to_utf8(wide);
    // The text form is used only if it reads back the same. A lone surrogate, which UTF-8 cannot
    // carry, sends the value to hex, as does an odd number of bytes.
    if (text::from_utf8(utf8) == wide) return out + " text " + utf8;
  }
  return out + " hex " + to_hex(v.bytes.data(), v.bytes.size());
}

bool parse_value(const std::string& name, const std::string& stored, DataValue& v) {
  v.name = text::from_utf8(name);
  // Only the first two spaces separate: "REG_SZ text a b" gives type "REG_SZ", form "text" and
  // payload "a b", with its own space kept.
  size_t sp1 = stored.find(' ');
  std::string type = stored.substr(0, sp1);
  if (!parse_type(type, v.type)) return false;
  std::string rest = sp1 == std::string::npos ? std::string() : stored.substr(sp1 + 1);
  size_t sp2 = rest.find(' ');
  std::string form = rest.substr(0, sp2);
  std::string payload = sp2 == std::string::npos ? std::string() : rest.substr(sp2 + 1);
  v.bytes.clear();
  if (form == "dword") {
    char* end = nullptr;
    unsigned long d = std::strtoul(payload.c_str(), &end, 0);
    if (end == nullptr || *end != 0) return false;
    for (int i = 0; i < 4; ++i) v.bytes.push_back(static_cast<BYTE>(d >> (8 * i)));
    return true;
  }
  if (form == "text") {
    // Writes the low byte of each character first, matching how format_value puts them together.
    for (char16_t c : text::from_utf8(payload)) {
      v.bytes.push_back(static_cast<BYTE>(c & 0xFF));
      v.bytes.push_back(static_cast<BYTE>(c >> 8));
    }
    return true;
  }
  return form == "hex" && from_hex(payload, v.bytes);
}

// The id is not read here: parse_printer takes it from its caller, which for stored printers is
// the file name.
void read_info(const RecordSection& s, PrinterRecord& p) {
  p.name = s.text("name");
  p.share = s.text("share");
  p.port = s.text("port");
  p.driver = s.text("driver");
  p.comment = s.text("comment");
  p.location = s.text("location");
  p.sepFile = s.text("sepfile");
  p.printProcessor = s.text("printprocessor");
  p.datatype = s.text("datatype");
  p.parameters = s.text("parameters");
  p.attributes = s.number("attributes");
  // The default for a missing priority is 1, since apply_level2 refuses 0.
  p.priority = s.number("priority", 1);
  p.defaultPriority = s.number("defaultpriority");
  p.startTime = s.number("starttime");
  p.untilTime = s.number("untiltime");
  p.status = s.number("status");
  p.notSelectedTimeout = s.number("notselectedtimeout", 15000);
  p.retryTimeout = s.number("retrytimeout", 45000);
}

void write_info(RecordSection& s, const PrinterRecord& p) {
  s.add_number("id", p.id);
  s.add_text("name", p.name);
  s.add_text("share", p.share);
  s.add_text("port", p.port);
  s.add_text("driver", p.driver);
  s.add_text("comment", p.comment);
  s.add_text("location", p.location);
  s.add_text("sepfile", p.sepFile);
  s.add_text("printprocessor", p.printProcessor);
  s.add_text("datatype", p.datatype);
  s.add_text("parameters", p.parameters);
  s.add_number("attributes", p.attributes, true);
  s.add_number("priority", p.priority);
  s.add_number("defaultpriority", p.defaultPriority);
  s.add_number("starttime", p.startTime);
  s.add_number("untiltime", p.untilTime);
  s.add_number("status", p.status, true);
  s.add_number("notselectedtimeout", p.notSelectedTimeout);
  s.add_number("retrytimeout", p.retryTimeout);
}

std::optional<PrinterRecord> parse_printer(DWORD id, const RecordFile& file) {
  const RecordSection* info = file.find("printer");
  if (info == nullptr) return std::nullopt;
  PrinterRecord p;
  p.id = id;
  read_info(*info, p);
  // A record without a name counts as no printer, just like one without a "printer" section.
  if (p.name.empty()) return std::nullopt;
  for (const auto& s : file.sections) {
    std::vector<BYTE> bytes;
    if (s.name == "devmode") {
      // A damaged device mode is dropped and the rest of the printer still loads; view_printer
      // then falls back to the driver's default.
      if (s.bytes(bytes) && devmodes::well_formed(bytes)) p.devmode = std::move(bytes);
    } else if (s.name.rfind("user devmode ", 0) == 0) {
      if (s.bytes(bytes) && devmodes::well_formed(bytes)) {
        // 13 is the length of the prefix "user devmode ", and what follows is the user's name. The
        // 5 for "data " below works the same way.
        p.userDevmodes.emplace_back(text::from_utf8(s.name.substr(13)), std::move(bytes));
      }
    } else if (s.name.rfind("data ", 0) == 0) {
      DataKey key{text::from_utf8(s.name.substr(5)), {}};
      for (const auto& [name, stored] : s.entries) {
        DataValue v;
        // An entry that cannot be parsed is skipped, so it does not cost the other values or the
        // printer. The key is kept even if it ends up empty.
        if (parse_value(name, stored, v)) key.values.push_back(std::move(v));
      }
      p.data.push_back(std::move(key));
    }
  }
  return p;
}

}  // namespace

// The pointer leads into this record. It is valid only while the record lives and its data is
// unchanged, so callers copy the value if they need it longer.
const DataValue* PrinterRecord::find_value(std::u16string_view key, std::u16string_view name) const {
  for (const auto& k : data) {
    if (!text::iequals(k.name, key)) continue;
    for (const auto& v : k.values) {
      if (text::iequals(v.name, name)) return &v;
    }
  }
  return nullptr;
}

void PrinterRecord::set_value(std::u16string_view key, DataValue value) {
  auto k = std::find_if(data.begin(), data.end(), [&](const DataKey& d) { return text::iequals(d.name, key); });
  if (k == data.end()) {
    data.push_back(DataKey{std::u16string(key), {}});
    // push_back may move the vector's storage, so the iterator has to be taken anew.
    k = data.end() - 1;
  }
  for (auto& v : k->values) {
    // An existing value keeps its name as first spelled; only type and bytes are replaced.
    if (text::iequals(v.name, value.name)) {
      v.type = value.type;
      v.bytes = std::move(value.bytes);
      return;
    }
  }
  k->values.push_back(std::move(value));
}

bool PrinterRecord::delete_value(std::u16string_view key, std::u16string_view name) {
  for (auto& k : data) {
    if (!text::iequals(k.name, key)) continue;
    auto v = std::find_if(k.values.begin(), k.values.end(),
                          [&](const DataValue& d) { return text::iequals(d.name, name); });
    if (v == k.values.end()) return false;
    // The key itself stays, even when this was its last value.
    k.values.erase(v);
    return true;
  }
  return false;
}

const std::vector<BYTE>* PrinterRecord::user_devmode(std::u16string_view user) const {
  for (const auto& [name, devmode] : userDevmodes) {
    if (text::iequals(name, user)) return &devmode;
  }
  return nullptr;
}

void PrinterRecord::set_user_devmode(std::u16string_view user, std::vector<BYTE> devmode) {
  auto it = std::find_if(userDevmodes.begin(), userDevmodes.end(),
                         [&](const auto& entry) { return text::iequals(entry.first, user); });
  // An empty device mode means removal, which is how a level 9 request with a null pointer
  // arrives. Removing one that is not there does nothing.
  if (devmode.empty()) {
    if (it != userDevmodes.end()) userDevmodes.erase(it);
  } else if (it != userDevmodes.end()) {
    it->second = std::move(devmode);
  } else {
    userDevmodes.emplace_back(std::u16string(user), std::move(devmode));
  }
}

bool valid_printer_name(std::u16string_view name) {
  // The limit counts UTF-16 units, so a character outside the basic plane takes two of them.
  if (name.empty() || name.size() > kMaxPrinterName) return false;
  // A backslash would be mistaken for the end of a server prefix, and a comma would blur the
  // fields of the level 1 description.
  return name.find(u'\\') == std::u16string_view::npos && name.find(u',') == std::u16string_view::npos;
}

std::optional<PrinterRecord> load_printer(DWORD id) {
  // Id 0 never names a printer; PrinterHandle also starts with it until a printer is set.
  if (id == 0 || root().empty()) return std::nullopt;
  RecordFile file;
  if (!read_records(printer_file(id), file)) return std::nullopt;
  return parse_printer(id, file);
}

// Together with printer_to_text this gives the file format without a file, using the same parser
// and writer as the store.
std::optional<PrinterRecord> printer_from_text(DWORD id, std::string_view text) {
  return parse_printer(id, parse_records(text));
}

std::string printer_to_text(const PrinterRecord& p) { return format_records(printer_records(p)); }

std::vector<PrinterRecord> all_printers() {
  std::vector<PrinterRecord> out;
  if (root().empty()) return out;
  std::error_code ec;
  // With the error code passed in, a directory that cannot be opened gives an empty list and no
  // exception.
  for (const auto& entry : fs::directory_iterator(printers_dir(), ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".ini") continue;
    char* end = nullptr;
    unsigned long id = std::strtoul(name.c_str(), &end, 10);
    // "12.ini" yields id 12 with ".ini" left over. "12x.ini" and "abc.ini" are skipped, so stray
    // files do not become printers.
    if (id == 0 || end == nullptr || std::string(end) != ".ini") continue;
    if (auto printer = load_printer(static_cast<DWORD>(id))) out.push_back(std::move(*printer));
  }
  // Directory order is unspecified; sorting by id gives callers a stable order and makes
  // find_printer return the lowest id on a match.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return out;
}

// Reads and parses all printer files on each call, so it costs more than load_printer when the id
// is known.
std::optional<PrinterRecord> find_printer(std::u16string_view name) {
  for (auto& printer : all_printers()) {
    if (text::iequals(printer.name, name)) return std::move(printer);
  }
  return std::nullopt;
}

RecordFile printer_records(const PrinterRecord& p) {
  RecordFile file;
  write_info(file.add("printer"), p);
  if (!p.devmode.empty()) file.add("devmode").add_bytes(p.devmode);
  for (const auto& [user, devmode] : p.userDevmodes) {
    file.add("user devmode " + text::to_utf8(user)).add_bytes(devmode);
  }
  for (const auto& key : p.data) {
    // Written even for a key without values, so an empty key survives saving and loading.
    RecordSection& s = file.add("data " + text::to_utf8(key.name));
    for (const auto& v : key.values) s.add(text::to_utf8(v.name), format_value(v));
  }
  return file;
}

DWORD save_printer(const PrinterRecord& p) {
  DWORD error = 0;
  // The directories are created on demand, so the first save works on an empty store.
  if (!ensure_dirs(error)) return error;
  return write_records(printer_file(p.id), printer_records(p));
}

void remove_printer_file(DWORD id) {
  std::error_code ec;
  // The error code keeps a missing file from raising an exception; removing a printer twice is
  // harmless.
  fs::remove(printer_file(id), ec);
}

}  // namespace winplat::spooler
