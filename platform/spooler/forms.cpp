/*
 * Joins a fixed table of built-in paper sizes with the user's own forms, which are read from
 * forms_file() on every call; nothing is cached, so a change on disk shows at the next lookup.
 * Lookups run over the merged list of all_forms(), built-in forms first. add_form() and
 * delete_form() check against that list, then read, change and rewrite only the user's part, all
 * under one StoreLock. The built-in table itself is never written to the file.
 */
#include "spooler/forms.h"

#include "kernel/text.h"
#include "spooler/record_file.h"
#include "spooler/store.h"

#include <win/errors.h>
#include <win/spooler.h>

namespace winplat::spooler {
namespace {

struct BuiltInForm {
  const char16_t* name;
  LONG width;  // 1/1000 mm
  LONG height;
};

// The added 0.5 rounds to the nearest unit, since the cast alone would cut off a product that
// lands just below a whole number. in(8.5) is 8.5 * 25400 = 215900, and in(3.875) is 98425. Right
// for positive sizes only.
constexpr LONG in(double inches) { return static_cast<LONG>(inches * 25400.0 + 0.5); }
constexpr LONG mm(LONG millimetres) { return millimetres * 1000; }

// DMPAPER_LETTER (1) to DMPAPER_PENV_10_ROTATED (118); 48 and 49 are
// not forms.
const BuiltInForm kBuiltInForms[] = {
    {u"Letter", in(8.5), in(11)},
    {u"Letter Small", in(8.5), in(11)},
    {u"Tabloid", in(11), in(17)},
    {u"Ledger", in(17), in(11)},
    {u"Legal", in(8.5), in(14)},
    {u"Statement", in(5.5), in(8.5)},
    {u"Executive", in(7.25), in(10.5)},
    {u"A3", mm(297), mm(420)},
    {u"A4", mm(210), mm(297)},
    {u"A4 Small", mm(210), mm(297)},
    {u"A5", mm(148), mm(210)},
    {u"B4 (JIS)", mm(257), mm(364)},
    {u"B5 (JIS)", mm(182), mm(257)},
    {u"Folio", in(8.5), in(13)},
    {u"Quarto", mm(215), mm(275)},
    {u"10x14", in(10), in(14)},
    {u"11x17", in(11), in(17)},
    {u"Note", in(8.5), in(11)},
    {u"Envelope #9", in(3.875), in(8.875)},
    {u"Envelope #10", in(4.125), in(9.5)},
    {u"Envelope #11", in(4.5), in(10.375)},
    {u"Envelope #12", in(4.75), in(11)},
    {u"Envelope #14", in(5), in(11.5)},
    {u"C size sheet", in(17), in(22)},
    {u"D size sheet", in(22), in(34)},
    {u"E size sheet", in(34), in(44)},
    {u"Envelope DL", mm(110), mm(220)},
    {u"Envelope C5", mm(162), mm(229)},
    {u"Envelope C3", mm(324), mm(458)},
    {u"Envelope C4", mm(229), mm(324)},
    {u"Envelope C6", mm(114), mm(162)},
    {u"Envelope C65", mm(114), mm(229)},
    {u"Envelope B4", mm(250), mm(353)},
    {u"Envelope B5", mm(176), mm(250)},
    {u"Envelope B6", mm(176), mm(125)},
    {u"Envelope", mm(110), mm(230)},
    {u"Envelope Monarch", in(3.875), in(7.5)},
    {u"6 3/4 Envelope", in(3.625), in(6.5)},
    {u"US Std Fanfold", in(14.875), in(11)},
    {u"German Std Fanfold", in(8.5), in(12)},
    {u"German Legal Fanfold", in(8.5), in(13)},
    {u"B4 (ISO)", mm(250), mm(353)},
    {u"Japanese Postcard", mm(100), mm(148)},
    {u"9x11", in(9), in(11)},
    {u"10x11", in(10), in(11)},
    {u"15x11", in(15), in(11)},
    {u"Envelope Invite", mm(220), mm(220)},
    {u"Letter Extra", in(9.5), in(12)},
    {u"Legal Extra", in(9.5), in(15)},
    {u"Tabloid Extra", in(11.69), in(18)},
    {u"A4 Extra", in(9.27), in(12.69)},
    {u"Letter Transverse", in(8.5), in(11)},
    {u"A4 Transverse", mm(210), mm(297)},
    {u"Letter Extra Transverse", in(9.5), in(12)},
    {u"Super A", mm(227), mm(356)},
    {u"Super B", mm(305), mm(487)},
    {u"Letter Plus", in(8.5), in(12.69)},
    {u"A4 Plus", mm(210), mm(330)},
    {u"A5 Transverse", mm(148), mm(210)},
    {u"B5 (JIS) Transverse", mm(182), mm(257)},
    {u"A3 Extra", mm(322), mm(445)},
    {u"A5 Extra", mm(174), mm(235)},
    {u"B5 (ISO) Extra", mm(201), mm(276)},
    {u"A2", mm(420), mm(594)},
    {u"A3 Transverse", mm(297), mm(420)},
    {u"A3 Extra Transverse", mm(322), mm(445)},
    {u"Japanese Double Postcard", mm(200), mm(148)},
    {u"A6", mm(105), mm(148)},
    {u"Japanese Envelope Kaku #2", mm(240), mm(332)},
    {u"Japanese Envelope Kaku #3", mm(216), mm(277)},
    {u"Japanese Envelope Chou #3", mm(120), mm(235)},
    {u"Japanese Envelope Chou #4", mm(90), mm(205)},
    {u"Letter Rotated", in(11), in(8.5)},
    {u"A3 Rotated", mm(420), mm(297)},
    {u"A4 Rotated", mm(297), mm(210)},
    {u"A5 Rotated", mm(210), mm(148)},
    {u"B4 (JIS) Rotated", mm(364), mm(257)},
    {u"B5 (JIS) Rotated", mm(257), mm(182)},
    {u"Japanese Postcard Rotated", mm(148), mm(100)},
    {u"Double Japan Postcard Rotated", mm(148), mm(200)},
    {u"A6 Rotated", mm(148), mm(105)},
    {u"Japan Envelope Kaku #2 Rotated", mm(332), mm(240)},
    {u"Japan Envelope Kaku #3 Rotated", mm(277), mm(216)},
    {u"Japan Envelope Chou #3 Rotated", mm(235), mm(120)},
    {u"Japan Envelope Chou #4 Rotated", mm(205), mm(90)},
    {u"B6 (JIS)", mm(128), mm(182)},
    {u"B6 (JIS) Rotated", mm(182), mm(128)},
    {u"12x11", in(12), in(11)},
    {u"Japan Envelope You #4", mm(105), mm(235)},
    {u"Japan Envelope You #4 Rotated", mm(235), mm(105)},
    {u"PRC 16K", mm(146), mm(215)},
    {u"PRC 32K", mm(97), mm(151)},
    {u"PRC 32K(Big)", mm(97), mm(151)},
    {u"PRC Envelope #1", mm(102), mm(165)},
    {u"PRC Envelope #2", mm(102), mm(176)},
    {u"PRC Envelope #3", mm(125), mm(176)},
    {u"PRC Envelope #4", mm(110), mm(208)},
    {u"PRC Envelope #5", mm(110), mm(220)},
    {u"PRC Envelope #6", mm(120), mm(230)},
    {u"PRC Envelope #7", mm(160), mm(230)},
    {u"PRC Envelope #8", mm(120), mm(309)},
    {u"PRC Envelope #9", mm(229), mm(324)},
    {u"PRC Envelope #10", mm(324), mm(458)},
    {u"PRC 16K Rotated", mm(215), mm(146)},
    {u"PRC 32K Rotated", mm(151), mm(97)},
    {u"PRC 32K(Big) Rotated", mm(151), mm(97)},
    {u"PRC Envelope #1 Rotated", mm(165), mm(102)},
    {u"PRC Envelope #2 Rotated", mm(176), mm(102)},
    {u"PRC Envelope #3 Rotated", mm(176), mm(125)},
    {u"PRC Envelope #4 Rotated", mm(208), mm(110)},
    {u"PRC Envelope #5 Rotated", mm(220), mm(110)},
    {u"PRC Envelope #6 Rotated", mm(230), mm(120)},
    {u"PRC Envelope #7 Rotated", mm(230), mm(160)},
    {u"PRC Envelope #8 Rotated", mm(309), mm(120)},
    {u"PRC Envelope #9 Rotated", mm(324), mm(229)},
    {u"PRC Envelope #10 Rotated", mm(458), mm(324)},
};
// Catches a row lost or doubled while editing the table. Since 48 and 49 have no row, numbers up
// to 47 sit at index number - 1 and those from 50 on at number - 3: Letter Extra, number 50, is at
// index 47.
static_assert(std::size(kBuiltInForms) == 116, "DMPAPER 1..118 without 48 and 49");

// Reads the user's forms from disk. A store without a root or a file that cannot be read gives an
// empty list, not an error, so lookups still find the built-in forms.
std::vector<FormRecord> user_forms() {
  std::vector<FormRecord> out;
  RecordFile file;
  if (root().empty() || !read_records(forms_file(), file)) return out;
  for (const auto& s : file.sections) {
    // Finding the prefix at position 0 is a starts-with test; other sections are skipped. The name
    // is what follows the five characters of "form ", so "form Label" gives "Label".
    if (s.name.rfind("form ", 0) != 0) continue;
    FormRecord f;
    f.name = text::from_utf8(s.name.substr(5));
    // The flag is not stored in the file: whatever comes from there is a user form, and this is
    // what lets delete_form() tell it from a built-in one.
    f.flags = FORM_USER;
    f.size = SIZEL{static_cast<LONG>(s.number("width")), static_cast<LONG>(s.number("height"))};
    f.imageable = RECTL{static_cast<LONG>(s.number("left")), static_cast<LONG>(s.number("top")),
                        static_cast<LONG>(s.number("right")), static_cast<LONG>(s.number("bottom"))};
    // A section with nothing after the prefix is dropped, keeping the rule of add_form() that a
    // form has a name.
    if (!f.name.empty()) out.push_back(std::move(f));
  }
  return out;
}

// Replaces the whole file with the given list, so a form left out of it is gone. Callers pass the
// full result of user_forms() with their change made, and hold the StoreLock from that read to
// this write; otherwise a form added in between would be overwritten.
DWORD save_user_forms(const std::vector<FormRecord>& forms) {
  DWORD error = 0;
  if (!ensure_dirs(error)) return error;
  RecordFile file;
  for (const auto& f : forms) {
    RecordSection& s = file.add("form " + text::to_utf8(f.name));
    // Record numbers are DWORDs; user_forms() casts them back to LONG. The sizes add_form() lets
    // through are positive, so they survive both casts unchanged.
    s.add_number("width", static_cast<DWORD>(f.size.cx));
    s.add_number("height", static_cast<DWORD>(f.size.cy));
    s.add_number("left", static_cast<DWORD>(f.imageable.left));
    s.add_number("top", static_cast<DWORD>(f.imageable.top));
    s.add_number("right", static_cast<DWORD>(f.imageable.right));
    s.add_number("bottom", static_cast<DWORD>(f.imageable.bottom));
  }
  return write_records(forms_file(), file);
}

}  // namespace

std::vector<FormRecord> all_forms() {
  std::vector<FormRecord> out;
  for (const auto& b : kBuiltInForms) {
    // A built-in form has no margins: its imageable area is the whole sheet, so A4 gets the
    // rectangle 0, 0, 210000, 297000.
    out.push_back(FormRecord{b.name, FORM_BUILTIN, SIZEL{b.width, b.height}, RECTL{0, 0, b.width, b.height}});
  }
  for (auto& f : user_forms()) out.push_back(std::move(f));
  return out;
}

// Compares names without regard to case and returns the first match. As built-in forms come first
// in the list, one of them wins over a stored form of the same name.
std::optional<FormRecord> find_form(std::u16string_view name) {
  for (auto& f : all_forms()) {
    if (text::iequals(f.name, name)) return std::move(f);
  }
  return std::nullopt;
}

DWORD add_form(const FormRecord& form) {
  if (form.name.empty()) return ERROR_INVALID_FORM_NAME;
  // Only user forms can be added; a caller that passes FORM_BUILTIN is refused before the size is
  // looked at.
  if (form.flags != FORM_USER) return ERROR_INVALID_PARAMETER;
  const RECTL& r = form.imageable;
  // The imageable area must have a positive width and height and lie within the sheet, edges
  // included. On a sheet 210000 wide, right = 210000 passes and 210001 fails. The sides are
  // compared directly, without subtracting, so extreme values cannot overflow.
  if (form.size.cx <= 0 || form.size.cy <= 0 || r.left < 0 || r.top < 0 || r.right <= r.left ||
      r.bottom <= r.top || r.right > form.size.cx || r.bottom > form.size.cy) {
    return ERROR_INVALID_FORM_SIZE;
  }
  // Taken before the duplicate check and held through the write, so that two callers adding the
  // same name cannot both find it free.
  StoreLock lock;
  // Searches the built-in forms too, ignoring case: "a4" is refused because "A4" exists.
  if (find_form(form.name)) return ERROR_FILE_EXISTS;
  auto forms = user_forms();
  forms.push_back(form);
  return save_user_forms(forms);
}

DWORD delete_form(std::u16string_view name) {
  StoreLock lock;
  // Looked up in the merged list, not just the user's forms, so that a built-in name gets a
  // different error from an unknown one.
  auto form = find_form(name);
  if (!form) return ERROR_INVALID_FORM_NAME;
  if (form->flags != FORM_USER) return ERROR_INVALID_PARAMETER;
  auto forms = user_forms();
  // Removes each stored form that matches, so a name found twice in the file is gone after one
  // call.
  std::erase_if(forms, [&](const FormRecord& f) { return text::iequals(f.name, name); });
  return save_user_forms(forms);
}

}  // namespace winplat::spooler
