// The exports of QVRXPC32.DLL: port resolution (network ports only) and
// the pre-print check.
#include "port_address.h"
#include "precheck_request.h"

#include <devquery/exports.h>

#include <type_traits>

using namespace devquery;

WINPLAT_API PortAddressRecord* MPMakeSelPortInfo(const char* portName, int form) {
  return MakeSelPortInfo(portName, form, UsbPorts::Ignored);
}

// The conversation that fills the result (device status, result class,
// third value, reported paper) is not built in this library: a valid
// request for a network printer fails as "no answer", which the prior-
// print check puts to the user as its retry question, never as a passed
// check.
WINPLAT_API short MPPreCheck(PortAddressRecord* port, PreCheckRequest* request, PreCheckResult* result) {
  const short checked = precheck::ValidatePreCheck(port, request, result);
  if (checked != kPreCheckAnswered) return checked;
  return kPreCheckNoAnswer;
}

static_assert(std::is_same_v<decltype(&MPMakeSelPortInfo), MPMakeSelPortInfoFn>);
static_assert(std::is_same_v<decltype(&MPPreCheck), MPPreCheckFn>);
