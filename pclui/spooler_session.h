// One open property sheet of the spooler entry library: the device mode
// the sheet edits, the driver set's libraries and model data, and the
// port text the pages are given. Everything lives in the session's own
// heap and goes with CloseSpoolerSession.
#pragma once

#include <modeldata/working_devmode.h>
#include <modeldata/model_data.h>
#include <win/windows.h>

namespace pclui {

struct SpoolerSessionContext {
  SpoolerSessionContext* self;
  HANDLE printer;       // the caller's handle; not closed by the session
  HANDLE heap;          // holds this record and the port text
  modeldata::WorkingDevmode working;
  HMODULE ui;
  HMODULE md;
  ModelData* image;
  LPWSTR portString;    // "server\port", the port alone, or NULL
  SpoolerSessionContext* selfAgain;
};

// Makes a session for the printer: the model's defaults, merged with the
// printer's default device mode and then with the caller's (NULL: none),
// its form fields matched to the spooler's forms. NULL when the printer
// information cannot be read or memory runs out.
SpoolerSessionContext* CreateSpoolerSession(HANDLE printer, const DEVMODEW* callerDevmode);

// Frees the libraries, the model data and the heap. NULL is allowed.
void CloseSpoolerSession(SpoolerSessionContext* session);

// The session a sheet's user data names, or NULL when it names none that
// is open (only sessions this library made and has not closed count, so a
// stray value is never read through).
SpoolerSessionContext* SessionFromUserData(ULONG_PTR userData);

}  // namespace pclui
