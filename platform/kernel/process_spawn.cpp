#include "kernel/process_spawn.h"

#include "kernel/codepage.h"
#include "kernel/text.h"

#include <win/errors.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <spawn.h>

extern char** environ;

namespace winplat::process {
namespace {

// A block without its terminating empty entry is a caller fault; stop
// reading somewhere instead of running off into memory.
constexpr size_t kMaxBlockUnits = size_t{1} << 22;

DWORD error_of_errno(int code) {
  switch (code) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
      return ERROR_ACCESS_DENIED;
    case ENOEXEC:
      return ERROR_BAD_EXE_FORMAT;
    case ENOMEM:
    case EAGAIN:
      return ERROR_NOT_ENOUGH_MEMORY;
    case E2BIG:
      return ERROR_INVALID_PARAMETER;
    default:
      return ERROR_GEN_FAILURE;
  }
}

// RAII for the spawn attribute and file-action objects.
struct SpawnSetup {
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t actions;
  SpawnSetup() {
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_init(&actions);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

std::vector<char*> pointers(const std::vector<std::string>& strings) {
  std::vector<char*> out;
  out.reserve(strings.size() + 1);
  for (const auto& s : strings) out.push_back(const_cast<char*>(s.c_str()));
  out.push_back(nullptr);
  return out;
}

bool has_name(const std::vector<std::string>& entries, const std::string& name) {
  for (const auto& e : entries) {
    if (e.size() > name.size() && e.compare(0, name.size(), name) == 0 && e[name.size()] == '=')
      return true;
  }
  return false;
}

}  // namespace

pid_t spawn(const SpawnRequest& request, DWORD* error) {
  SpawnSetup setup;
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&setup.attributes, &none);
  posix_spawnattr_setsigdefault(&setup.attributes, &all);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  if (!request.folder.empty())
    posix_spawn_file_actions_addchdir_np(&setup.actions, request.folder.c_str());

  std::vector<char*> argv = pointers(request.arguments);
  std::vector<char*> envp = pointers(request.environment);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, request.program.c_str(), &setup.actions, &setup.attributes, argv.data(),
                       envp.data());
  if (rc != 0) {
    if (error) *error = error_of_errno(rc);
    return -1;
  }
  return pid;
}

std::vector<std::string> inherited_environment() {
  std::vector<std::string> out;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) out.emplace_back(*e);
  return out;
}

std::vector<std::string> environment_from_block(const void* block, bool wide) {
  std::vector<std::string> out;
  if (wide) {
    const auto* p = static_cast<const char16_t*>(block);
    size_t i = 0;
    while (i < kMaxBlockUnits && p[i] != 0) {
      size_t start = i;
      while (i < kMaxBlockUnits && p[i] != 0) ++i;
      std::u16string_view entry(p + start, i - start);
      if (entry[0] != u'=') out.push_back(text::to_utf8(entry));
      ++i;
    }
  } else {
    const auto* p = static_cast<const char*>(block);
    size_t i = 0;
    while (i < kMaxBlockUnits && p[i] != 0) {
      size_t start = i;
      while (i < kMaxBlockUnits && p[i] != 0) ++i;
      // An ANSI block is in the machine's code page; the host's is UTF-8.
      if (p[start] != '=')
        out.push_back(text::to_utf8(codepage::to_wide(std::string_view(p + start, i - start), CP_ACP)));
      ++i;
    }
  }
  // The child must run on the same machine, whatever block it was given.
  const char* machine = std::getenv("WINPLAT_MACHINE");
  if (machine != nullptr && !has_name(out, "WINPLAT_MACHINE"))
    out.push_back(std::string("WINPLAT_MACHINE=") + machine);
  return out;
}

}  // namespace winplat::process
