// Range checks and consistency rules of the private part that the model
// library does not make.
#pragma once

#include "revise_context.h"
#include "working_devmode.h"

namespace uicore {

// The duplex binding-margin limit in dots at the device mode's layout
// resolution, from the model's duplex limits (1/100 inch or 0.1 mm, by the
// device mode's display unit).
int GetDuplexMarginLimit(const ModelContext* model, const WorkingDevmode* devmode);

// Applies the rules to out in place. 1.
int ValidatePrivateDevmode(const ReviseContext* context, WorkingDevmode* devmode, DWORD mode);

}  // namespace uicore
