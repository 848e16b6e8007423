// The job-owner fields of the private part: who made the settings, on
// which computer, and the per-user job values that belong to them.
#pragma once

#include "revise_context.h"
#include "working_devmode.h"

namespace uicore {

// Mode 1 stamps the current computer and user; mode 2 keeps the fields when
// the same user on the same computer (with the same installation time)
// made them, and otherwise reloads the user's stored values or clears
// them. 1, or 0 for a missing context or out.
int ReviseJobOwnerFields(const ReviseContext* context, const WorkingDevmode* in, WorkingDevmode* out, DWORD mode);

}  // namespace uicore
