#include "dept_check.h"

#include "column_queries.h"
#include "deptcode_strings.h"
#include "win_handles.h"

#include <devquery/exports.h>

#include <win/windows.h>

#include <cstring>
#include <string>

namespace devquery::deptcode {
namespace {

constexpr int kLibraryNameChars = 260;
constexpr DWORD kModulePathChars = 256;

// The folder of a loaded module, with its trailing backslash.
bool moduleFolder(HMODULE module, std::string* folder) {
  char path[kModulePathChars + 1] = {};
  const DWORD length = GetModuleFileNameA(module, path, kModulePathChars);
  if (length == 0 || length >= kModulePathChars) return false;
  const char* slash = std::strrchr(path, '\\');
  if (slash == nullptr) return false;
  folder->assign(path, static_cast<size_t>(slash - path + 1));
  return true;
}

}  // namespace

short DecideDeptCodeResult(int16_t mode, int32_t userInfoUpdate, int userDescription) {
  if (mode == kDeptModeCheckCode) {
    if (userInfoUpdate == 0) return kDeptStatusNone;
    return userDescription == 1 ? kDeptStatusNone : kDeptStatusRefused;
  }
  return userInfoUpdate != 0 ? kDeptStatusManaged : kDeptStatusNone;
}

void CheckByPort(const PortAddressRecord* port, const DeptCodeRequest* request, short* status) {
  if (port == nullptr || request == nullptr || status == nullptr) return;
  // Only a full network record carries an address to ask.
  if (port->kind != kPortKindTcpIp || port->form != kPortRecordFull) return;
  if (std::memchr(port->address, 0, sizeof port->address) == nullptr || port->address[0] == 0) return;
  const int32_t flag = QueryUserInfoUpdate(port->address);
  const int described = QueryUserDescription(port->address);
  *status = DecideDeptCodeResult(request->mode, flag, described);
}

bool CheckByHost(HMODULE self, const char* host, const DeptCodeRequest* request, short* status) {
  if (request == nullptr || status == nullptr) return false;
  char name[kLibraryNameChars + 1] = {};
  if (LoadStringA(self, IDS_CONFIG_LIBRARY, name, kLibraryNameChars) <= 0) return false;
  std::string path;
  if (!moduleFolder(self, &path)) return false;
  path += name;
  LoadedLibrary config(LoadLibraryA(path.c_str()));
  if (!config) return false;

  auto infoUpdate = GetProcAddressAs<GetUserInfoUpdateFn>(config.get(), kGetUserInfoUpdate);
  auto description = GetProcAddressAs<GetUserDescrStatusFn>(config.get(), kGetUserDescrStatus);
  const int32_t flag = infoUpdate != nullptr ? infoUpdate(host) : 0;
  const int described = description != nullptr ? description(host) : 0;
  *status = DecideDeptCodeResult(request->mode, flag, described);
  return true;
}

}  // namespace devquery::deptcode
