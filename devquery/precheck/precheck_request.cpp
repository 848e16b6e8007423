#include "precheck_request.h"

namespace devquery::precheck {

short ValidatePreCheck(const PortAddressRecord* port, const PreCheckRequest* request, const PreCheckResult* result) {
  if (port == nullptr || request == nullptr || result == nullptr) return kPreCheckBadRequest;
  if (request->paperCode < 0 || request->paperCode > kMaxPaperCode) return kPreCheckBadRequest;
  if (request->sourceCode < 0 || request->sourceCode > kMaxSourceCode) return kPreCheckBadRequest;
  if (port->form != kPortRecordFull) return kPreCheckBadRequest;
  if (port->kind != kPortKindTcpIp) return kPreCheckNoAnswer;
  return kPreCheckAnswered;
}

}  // namespace devquery::precheck
