// The user's own job values (job type, box ids, password, job
// information, names, department code and counter) and the installation
// time they are tied to.
//
// The per-user store itself is not kept yet: nothing is stored, so nothing
// loads, and the revision clears the fields it would have filled.
#pragma once

#include "revise_context.h"

#include <modeldata/private_devmode.h>
#include <win/types.h>

namespace uicore {

// The user's installation time of this printer driver; 1 when stored (or,
// with create, made now), else 0 with a zero time.
int GetInstalledTime(const ReviseContext* context, SYSTEMTIME* time, int create);

// Copies the masked stored values into the private part; 1 when the user
// has stored values, else 0 (ERROR_FILE_NOT_FOUND) and nothing changes.
int LoadUserSettings(const ReviseContext* context, modeldata::PrivateDevmodeView p, DWORD mask);

}  // namespace uicore
