// The department-code check: does the printer manage users, and does it
// hold the user description a department code needs.
#pragma once

#include <devquery/records.h>

#include <win/types.h>

namespace devquery::deptcode {

// The status for a request's mode from the printer's two answers: mode 1
// (check a code): 0 when the printer does not manage codes or knows the
// description, 2 when it manages them without one; any other mode: 1
// when the printer manages codes, else 0.
short DecideDeptCodeResult(int16_t mode, int32_t userInfoUpdate, int userDescription);

// MPDeptcode: asks a network port's printer over SNMP; any other record
// leaves *status as it was.
void CheckByPort(const PortAddressRecord* port, const DeptCodeRequest* request, short* status);

// Deptcode: asks through QVRXAC32's host queries, loaded from this
// library's folder by the name in its string table. false when that
// library cannot be had (the status is then left alone).
bool CheckByHost(HMODULE self, const char* host, const DeptCodeRequest* request, short* status);

}  // namespace devquery::deptcode
