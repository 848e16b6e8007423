// Access tokens. The machine has one host account; a token only says which
// Windows user and session a process started with it belongs to.
#pragma once

#include "kernel/handles.h"

#include <string>

namespace winplat {

class TokenObject : public KernelObject {
 public:
  TokenObject(std::u16string user, DWORD sessionId)
      : KernelObject(ObjectKind::Token), user_(std::move(user)), sessionId_(sessionId) {}
  const std::u16string& user() const { return user_; }
  DWORD session_id() const { return sessionId_; }

 private:
  std::u16string user_;
  DWORD sessionId_;
};

namespace session {

// The session of the console user (0 before Windows 6.0, 1 from it on),
// whether or not someone is logged on there.
DWORD console_session();
// The session of this process: the console session (the machine runs its
// services and its user's programs in one host session).
DWORD current_session();

}  // namespace session
}  // namespace winplat
