#include "kernel/process_object.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <map>
#include <system_error>
#include <thread>
#include <sys/wait.h>

namespace winplat::process {
namespace {

struct Children {
  std::mutex lock;
  std::map<pid_t, std::weak_ptr<ChildRecord>> byPid;
};

Children& children() {
  static Children* instance = new Children;  // waiter threads may outlive statics
  return *instance;
}

// The Windows exit code of a child that a signal ended (when no
// TerminateProcess asked for it): the status Windows reports for the
// matching fault; 3 for abort(), as the C runtime's abort exits with 3.
DWORD exit_code_of_signal(int signal) {
  switch (signal) {
    case SIGSEGV:
    case SIGBUS:
      return 0xC0000005;  // STATUS_ACCESS_VIOLATION
    case SIGILL:
      return 0xC000001D;  // STATUS_ILLEGAL_INSTRUCTION
    case SIGFPE:
      return 0xC0000094;  // STATUS_INTEGER_DIVIDE_BY_ZERO
    case SIGABRT:
      return 3;
    case SIGINT:
      return 0xC000013A;  // STATUS_CONTROL_C_EXIT
    default:
      return 1;
  }
}

}  // namespace

bool ChildRecord::wait(DWORD timeoutMs) {
  std::unique_lock<std::mutex> guard(lock_);
  if (timeoutMs == 0xFFFFFFFFu) {
    endedSignal_.wait(guard, [this] { return ended_; });
    return true;
  }
  return endedSignal_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return ended_; });
}

bool ChildRecord::ended() {
  std::lock_guard<std::mutex> guard(lock_);
  return ended_;
}

DWORD ChildRecord::exit_code() {
  std::lock_guard<std::mutex> guard(lock_);
  return exitCode_;
}

bool ChildRecord::terminate(DWORD code) {
  std::lock_guard<std::mutex> guard(lock_);
  if (ended_) return false;
  // Not reaped yet (the waiter reaps under this lock), so the id is still
  // the child's and cannot name a stranger.
  terminateCode_ = code;
  kill(pid_, SIGKILL);
  return true;
}

// Runs on the waiter thread: waits without reaping, then records the end
// and reaps under the lock, so that terminate() never signals a reused id.
void ChildRecord::reap() {
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  std::lock_guard<std::mutex> guard(lock_);
  int status = 0;
  pid_t got;
  do {
    got = waitpid(pid_, &status, 0);
  } while (got < 0 && errno == EINTR);
  if (got == pid_ && WIFEXITED(status)) {
    exitCode_ = static_cast<DWORD>(WEXITSTATUS(status));
  } else if (got == pid_ && WIFSIGNALED(status)) {
    exitCode_ = terminateCode_ ? *terminateCode_ : exit_code_of_signal(WTERMSIG(status));
  } else {
    exitCode_ = terminateCode_ ? *terminateCode_ : 1;  // reaped behind our back
  }
  ended_ = true;
  endedSignal_.notify_all();
  Children& c = children();
  std::lock_guard<std::mutex> listGuard(c.lock);
  c.byPid.erase(pid_);
}

bool ChildRecord::watch(const std::shared_ptr<ChildRecord>& record) {
  {
    Children& c = children();
    std::lock_guard<std::mutex> guard(c.lock);
    c.byPid[record->pid_] = record;
  }
  try {
    std::thread([record] { record->reap(); }).detach();
  } catch (const std::system_error&) {
    kill(record->pid_, SIGKILL);
    record->reap();
    return false;
  }
  return true;
}

std::shared_ptr<ChildRecord> find_child(DWORD processId) {
  Children& c = children();
  std::lock_guard<std::mutex> guard(c.lock);
  auto it = c.byPid.find(static_cast<pid_t>(processId));
  return it == c.byPid.end() ? nullptr : it->second.lock();
}

}  // namespace winplat::process
