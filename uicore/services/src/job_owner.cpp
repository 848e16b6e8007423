#include "job_owner.h"

#include "capability_flags.h"
#include "printer_helpers.h"
#include "secure_print.h"
#include "user_settings.h"

#include <modeldata/exports.h>

#include <cstring>
#include <memory>
#include <new>
#include <string_view>

namespace uicore {
namespace {

using modeldata::PrivateDevmodeView;
namespace pdm = modeldata::pdm;

constexpr int kNameBytes = 32;
constexpr WORD kHighDefaultBoxId = 2;
constexpr WORD kHighHasDefault = 1;
constexpr DWORD kJobInformationAsk = 0x30000;

struct Owner {
  char computer[kNameBytes] = {};
  char user[kNameBytes] = {};
  SYSTEMTIME installed = {};
};

Owner CurrentOwner(const ReviseContext* context, int create) {
  Owner owner;
  GetComputerNameAnsi(owner.computer, kNameBytes);
  GetUserNameAnsi(owner.user, kNameBytes);
  GetInstalledTime(context, &owner.installed, create);
  return owner;
}

bool SameOwner(const Owner& owner, PrivateDevmodeView p) {
  return p.ComputerName() == std::string_view(owner.computer) && p.LogonUserName() == std::string_view(owner.user) &&
         std::memcmp(p.InstalledTime(), &owner.installed, sizeof(SYSTEMTIME)) == 0;
}

void StampOwner(const Owner& owner, PrivateDevmodeView p) {
  p.SetComputerName(owner.computer);
  p.SetLogonUserName(owner.user);
  std::memcpy(p.InstalledTime(), &owner.installed, sizeof(SYSTEMTIME));
}

bool AllZero(const uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

void CopyText(PrivateDevmodeView to, modeldata::ConstPrivateDevmodeView from, const modeldata::PrivateField& f) {
  to.set_text(f, from.text(f));
}

// The masked fields from the printer's default device mode.
bool CopyFromPrinterDefaults(const ReviseContext* context, PrivateDevmodeView p, DWORD mask, WORD highDefault) {
  std::unique_ptr<WorkingDevmode> stored(new (std::nothrow) WorkingDevmode{});
  if (!stored || !ReadPrinterDevmode(context->printer, stored.get(), 0)) return false;
  const auto from = PrivateOf(static_cast<const WorkingDevmode*>(stored.get()));
  if (mask & job_field::kJobInformation) p.SetJobInformation(from.JobInformation());
  if (mask & job_field::kJobName) CopyText(p, from, pdm::JobName);
  if (mask & job_field::kUserName) CopyText(p, from, pdm::UserName);
  if (mask & job_field::kJobType) {
    p.SetJobType(from.JobType());
    p.SetJobTypeHigh(from.JobTypeHigh() | highDefault);
  }
  if (mask & job_field::kMailboxId) CopyText(p, from, pdm::MailboxID);
  if (mask & job_field::kSecureBoxId) CopyText(p, from, pdm::SecureBoxID);
  if (mask & job_field::kSecurePassword) CopyText(p, from, pdm::SecurePassword);
  if (mask & job_field::kDeptCode) {
    CopyText(p, from, pdm::DeptCode);
    p.SetJobOptionFlags(from.JobOptionFlags());
  }
  return true;
}

void ClearMaskedFields(PrivateDevmodeView p, DWORD mask, WORD highDefault) {
  if (mask & job_field::kJobInformation) p.SetJobInformation(p.JobInformation() & ~kJobInformationAsk);
  if (mask & job_field::kJobName) p.SetJobName("");
  if (mask & job_field::kUserName) p.SetUserName("");
  if (mask & job_field::kJobType) {
    p.SetJobType(0);
    p.SetJobTypeHigh(highDefault);
  }
  if (mask & job_field::kMailboxId) p.SetMailboxID("");
  if (mask & job_field::kSecureBoxId) p.SetSecureBoxID("");
  if (mask & job_field::kSecurePassword) p.SetSecurePassword("");
  if (mask & job_field::kDeptCode) {
    p.SetDeptCode("");
    const WORD options = p.JobOptionFlags() & ~modeldata::job_option::kAskDeptCode;
    p.SetJobOptionFlags((mask & job_field::kDeptCounter) ? (options | modeldata::job_option::kAskDeptCode) : options);
  }
}

void StampNewSettings(const ReviseContext* context, WorkingDevmode* out) {
  const auto p = PrivateOf(out);
  Owner owner;
  GetComputerNameAnsi(owner.computer, kNameBytes);
  GetUserNameAnsi(owner.user, kNameBytes);
  p.SetComputerName(owner.computer);
  p.SetLogonUserName(owner.user);
  if (AllZero(p.InstalledTime(), sizeof(SYSTEMTIME))) {
    SYSTEMTIME installed{};
    GetInstalledTime(context, &installed, 1);
    std::memcpy(p.InstalledTime(), &installed, sizeof(SYSTEMTIME));
  }
  SecurePrintProbe probe;
  ProbeSecurePrint(context, out, &probe);
  WORD high = (probe.flags & 0x1) ? kHighDefaultBoxId : 0;
  if (probe.mask & job_field::kHasDefaultJobType) high |= kHighHasDefault;
  p.SetJobTypeHigh(high);
}

void ReviseForNewOwner(const ReviseContext* context, WorkingDevmode* out, const Owner& owner, bool registry) {
  const auto p = PrivateOf(out);
  DWORD mask = job_field::kAllJobFields;
  WORD highDefault = 0;
  SecurePrintProbe probe;
  ProbeSecurePrint(context, out, &probe);
  if (probe.jobType != 0) mask &= probe.mask;
  if (probe.flags & 0x1) highDefault = kHighDefaultBoxId;
  AddDeptCounterToMask(context, &mask);
  if (registry) mask |= job_field::kRegistry;
  StampOwner(owner, p);
  if (LoadUserSettings(context, p, mask)) {
    p.SetJobTypeHigh(p.JobTypeHigh() | highDefault);
    return;
  }
  if (registry && CopyFromPrinterDefaults(context, p, mask, highDefault)) return;
  ClearMaskedFields(p, mask, highDefault);
}

}  // namespace

int ReviseJobOwnerFields(const ReviseContext* context, const WorkingDevmode* /*in*/, WorkingDevmode* out,
                         DWORD mode) {
  if (context == nullptr || out == nullptr) return 0;
  if (mode == modeldata::kReviseModeDefaults) {
    StampNewSettings(context, out);
    return 1;
  }
  const bool registry = UsesRegistryForUserSettings(context->model);
  const Owner owner = CurrentOwner(context, 0);
  if (registry ? (context->optionFlags & kReviseKeepJobOwner) != 0 : SameOwner(owner, PrivateOf(out))) return 1;
  ReviseForNewOwner(context, out, owner, registry);
  return 1;
}

}  // namespace uicore
