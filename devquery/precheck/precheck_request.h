// The checks MPPreCheck makes before it asks the printer anything.
#pragma once

#include <devquery/records.h>

namespace devquery::precheck {

inline constexpr int16_t kMaxPaperCode = 39;
inline constexpr int16_t kMaxSourceCode = 6;

// kPreCheckBadRequest for a request outside paper codes 0..39 or source
// codes 0..6, a missing argument, or a record that is not a full one;
// kPreCheckNoAnswer for a port that is not a network port (a USB printer
// cannot be asked); kPreCheckAnswered when the printer may be asked.
short ValidatePreCheck(const PortAddressRecord* port, const PreCheckRequest* request, const PreCheckResult* result);

}  // namespace devquery::precheck
