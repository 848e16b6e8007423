// Records the device query libraries hand across library boundaries.
// Each is read and written at fixed offsets by both sides; the layouts are
// pinned by static_assert.
#pragma once

#include <win/types.h>

#include <cstddef>
#include <cstdint>

namespace devquery {

// ---- PortAddressRecord ----
// Made by MPMakeSelPortInfo with GlobalAlloc(GMEM_ZEROINIT); the caller
// owns it and frees it with GlobalFree. Bytes not written stay zero.
inline constexpr int32_t kPortRecordShort = 1;  // 136 bytes, no address
inline constexpr int32_t kPortRecordFull = 2;   // 264 bytes
inline constexpr int32_t kPortKindUsb = 2;      // USB port (QVRXAC32 only)
inline constexpr int32_t kPortKindTcpIp = 3;    // network port, address resolved

inline constexpr size_t kPortNameBytes = 128;
inline constexpr size_t kPortAddressBytes = 128;

struct PortAddressRecord {
  int32_t form;                    // kPortRecordShort or kPortRecordFull
  int32_t kind;                    // kPortKindUsb or kPortKindTcpIp
  char portName[kPortNameBytes];   // NUL-terminated ANSI, as passed in
  char address[kPortAddressBytes]; // full form only: dotted IPv4 text
};
static_assert(offsetof(PortAddressRecord, form) == 0);
static_assert(offsetof(PortAddressRecord, kind) == 4);
static_assert(offsetof(PortAddressRecord, portName) == 8);
static_assert(offsetof(PortAddressRecord, address) == 136);
static_assert(sizeof(PortAddressRecord) == 264);
inline constexpr size_t kPortRecordShortBytes = offsetof(PortAddressRecord, address);
inline constexpr size_t kPortRecordFullBytes = sizeof(PortAddressRecord);
static_assert(kPortRecordShortBytes == 136);

// ---- TrayInfo ----
// One input tray or output bin; records are packed one after another in
// the caller's buffer.
inline constexpr size_t kTrayNameBytes = 256;
inline constexpr size_t kTrayNameUsed = 32;  // longer device names are not taken

struct TrayInfo {
  int32_t found;                // 1 when the name was read
  int32_t capacity;             // maximum capacity in sheets, as the device says
  char name[kTrayNameBytes];    // the device's name bytes, zero-filled
};
static_assert(offsetof(TrayInfo, found) == 0);
static_assert(offsetof(TrayInfo, capacity) == 4);
static_assert(offsetof(TrayInfo, name) == 8);
static_assert(sizeof(TrayInfo) == 264);

// ---- DeptCodeRequest (MPDeptcode, Deptcode) ----
inline constexpr int16_t kDeptModeAskManaged = 0;  // does the device manage codes?
inline constexpr int16_t kDeptModeCheckCode = 1;   // is this job's code accepted?

struct DeptCodeRequest {
  int16_t mode;
  char code[8];  // not read by the check library
};
static_assert(offsetof(DeptCodeRequest, mode) == 0);
static_assert(offsetof(DeptCodeRequest, code) == 2);
static_assert(sizeof(DeptCodeRequest) == 10);

// Status values MPDeptcode writes.
inline constexpr int16_t kDeptStatusNone = 0;     // mode 0: not managed; mode 1: accepted
inline constexpr int16_t kDeptStatusManaged = 1;  // mode 0: the device manages codes
inline constexpr int16_t kDeptStatusRefused = 2;  // mode 1: the device refuses the job

// ---- MPPreCheck records ----
struct PreCheckRequest {
  int16_t paperCode;   // 0..39
  int16_t sourceCode;  // 0..6
};
static_assert(sizeof(PreCheckRequest) == 4);

struct PreCheckResult {
  int16_t deviceStatus;
  int16_t resultClass;
  int16_t thirdValue;
  int16_t paperCode;  // the paper the device reports
};
static_assert(offsetof(PreCheckResult, resultClass) == 2);
static_assert(offsetof(PreCheckResult, thirdValue) == 4);
static_assert(offsetof(PreCheckResult, paperCode) == 6);
static_assert(sizeof(PreCheckResult) == 8);

inline constexpr short kPreCheckAnswered = 0;
inline constexpr short kPreCheckNoAnswer = -1;
inline constexpr short kPreCheckBadRequest = -2;

// ---- PjlJobBlock (GetPJLData_w9x_32) ----
// The block holds pointers, so it only lives inside one process; in this
// 64-bit build its head is 24 bytes (two pointers, two lengths) instead of
// the 16 of the 32-bit layout. The header text follows the head, then ten
// bytes the writer leaves alone, then the trailer text.
struct PjlJobBlock {
  char* header;        // -> the header text inside this block
  char* trailer;       // -> the trailer text inside this block
  int32_t headerLength;
  int32_t trailerLength;
  // header text, 10 untouched bytes, trailer text
};
static_assert(offsetof(PjlJobBlock, header) == 0);
static_assert(offsetof(PjlJobBlock, trailer) == sizeof(char*));
static_assert(offsetof(PjlJobBlock, headerLength) == 2 * sizeof(char*));
static_assert(offsetof(PjlJobBlock, trailerLength) == 2 * sizeof(char*) + 4);
inline constexpr size_t kPjlBlockHeadBytes = sizeof(PjlJobBlock);
inline constexpr size_t kPjlBlockGapBytes = 10;

}  // namespace devquery
