// The PRINTER_INFO_n answers of GetPrinter and EnumPrinters, packed for
// the W or the A functions.
#pragma once

#include "spooler/pack.h"
#include "spooler/printers.h"

#include <win/types.h>

namespace winplat::spooler {

// What a handle sees of a printer: the record plus the device modes and
// counts the answers need.
struct PrinterView {
  PrinterRecord record;
  std::u16string serverName;  // "\\NAME" when opened through the server name
  std::vector<BYTE> devmode;  // the default device mode (the driver's when none is stored)
  std::vector<BYTE> userDevmode;
  DWORD jobs = 0;
};

// Level 8 and 9 answers need only their own device mode; `full` asks
// for everything.
PrinterView view_printer(const PrinterRecord& record, std::u16string serverName, DWORD level);

bool known_printer_level(DWORD level);
size_t printer_record_size(DWORD level, bool wide);
// Writes the record of `level` for `view` at `index`.
void pack_printer(Packer& packer, size_t index, DWORD level, const PrinterView& view, bool wide);

}  // namespace winplat::spooler
