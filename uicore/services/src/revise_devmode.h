// The revision of a WorkingDevmode for a printer: K9PTSP's checks, then the
// rules of the interface core on top.
#pragma once

#include "revise_context.h"
#include "working_devmode.h"

namespace uicore {

// Mode 1 writes the defaults into out; mode 2 revises in into out. The
// result is K9PTSP's (0 success); 87 when the context, its model context
// or out is missing. Steps whose input the context lacks (installed
// options, constraints, user papers) are skipped.
DWORD ReviseDevmode(const ReviseContext* context, const WorkingDevmode* in, WorkingDevmode* out, DWORD mode);

}  // namespace uicore
