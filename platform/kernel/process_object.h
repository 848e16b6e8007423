// Kernel objects of child processes and their primary threads.
//
// A started child is watched by a waiter thread of its own, which reaps it
// the moment it ends (no zombies, whether or not anyone waits) and records
// its exit code. The process and thread objects share that record, so a
// handle may outlive the child and the child may outlive every handle.
#pragma once

#include "kernel/handles.h"

#include <win/types.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/types.h>

namespace winplat::process {

// What is known of one child, shared by its objects and its waiter thread.
class ChildRecord {
 public:
  ChildRecord(pid_t pid, DWORD sessionId) : pid_(pid), sessionId_(sessionId) {}

  pid_t pid() const { return pid_; }
  DWORD session_id() const { return sessionId_; }

  // Blocks until the child ended or timeoutMs passed (0xFFFFFFFF: no limit).
  bool wait(DWORD timeoutMs);
  bool ended();
  // STILL_ACTIVE (259) while the child runs.
  DWORD exit_code();
  // Kills the child and makes code its exit code; false once it has ended.
  bool terminate(DWORD code);

  // Starts the waiter thread; false (and the child killed and reaped) when
  // no thread can be made.
  static bool watch(const std::shared_ptr<ChildRecord>& record);

 private:
  void reap();

  const pid_t pid_;
  const DWORD sessionId_;
  std::mutex lock_;
  std::condition_variable endedSignal_;
  bool ended_ = false;
  DWORD exitCode_ = 259;
  std::optional<DWORD> terminateCode_;
};

class ProcessObject : public KernelObject {
 public:
  explicit ProcessObject(std::shared_ptr<ChildRecord> record)
      : KernelObject(ObjectKind::Process), record_(std::move(record)) {}
  bool waitable() const override { return true; }
  bool wait(DWORD timeoutMs) override { return record_->wait(timeoutMs); }
  ChildRecord& record() { return *record_; }

 private:
  std::shared_ptr<ChildRecord> record_;
};

// The primary thread: signalled when the process ends (the child's other
// threads are not the platform's to see).
class ThreadObject : public KernelObject {
 public:
  explicit ThreadObject(std::shared_ptr<ChildRecord> record)
      : KernelObject(ObjectKind::Thread), record_(std::move(record)) {}
  bool waitable() const override { return true; }
  bool wait(DWORD timeoutMs) override { return record_->wait(timeoutMs); }

 private:
  std::shared_ptr<ChildRecord> record_;
};

// The record of a child this process started and that has not been reaped
// yet, by process id; null for any other id.
std::shared_ptr<ChildRecord> find_child(DWORD processId);

}  // namespace winplat::process
