// Processes: command lines, program lookup, waits, exit codes, sessions.
#include "kernel/process_cmdline.h"
#include "kernel/tests/child_helpers.h"
#include "kernel/text.h"

#include <win/windows.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using winplat::testing::ChildProcessTest;
using winplat::testing::MachineTest;
using winplat::text::to_utf8;

namespace {

constexpr DWORD kSentinel = 0xDEADBEEF;

// Brackets keep the borders between arguments visible: one argument "a b" gives [a b], two give
// [a][b], and an empty argument still shows as []. Lists can thus be compared as one string that
// reads well in a failure message.
std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += "[" + p + "]";
  return out;
}

std::vector<std::string> utf8_all(const std::vector<std::u16string>& parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.push_back(to_utf8(p));
  return out;
}

TEST(CommandLine, SplitsLikeTheWindowsCRuntime) {
  // Backslashes count only in front of a quote. Three and a quote give one backslash and a literal
  // quote; four and a quote give two backslashes, and the quote opens or closes quoting. Elsewhere
  // they stay as they are. The first word follows other rules: its closing quote ends it at once,
  // so the "tail" written against it becomes an argument of its own.
  struct Row {
    const char16_t* line;
    std::vector<std::string> argv;
  } rows[] = {
      {uR"(prog "a b c" d e)", {"prog", "a b c", "d", "e"}},
      {uR"(prog "ab\"c" "\\" d)", {"prog", "ab\"c", "\\", "d"}},
      {uR"(prog a\\\b d"e f"g h)", {"prog", "a\\\\\\b", "de fg", "h"}},
      {uR"(prog a\\\"b c d)", {"prog", "a\\\"b", "c", "d"}},
      {uR"(prog a\\\\"b c" d e)", {"prog", "a\\\\b c", "d", "e"}},
      // "" inside quotes is a literal quote and quoting goes on.
      {uR"(prog "a""b c" d)", {"prog", "a\"b c", "d"}},
      {uR"(prog "" x)", {"prog", "", "x"}},
      {u"prog\tx  \t y  ", {"prog", "x", "y"}},
      // The program name knows no escapes: a backslash before its quote stays.
      {uR"("C:\dir\\" next)", {"C:\\dir\\\\", "next"}},
      {uR"("C:\Program Files\a.exe"tail x)", {"C:\\Program Files\\a.exe", "tail", "x"}},
      {uR"(C:\a\b.exe)", {"C:\\a\\b.exe"}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(joined(utf8_all(winplat::process::split_command_line(row.line))), joined(row.argv))
        << "command line: " << to_utf8(row.line);
  }
}

TEST(CommandLine, ProgramCandidatesFollowWindowsBlankRule) {
  // An unquoted line is ambiguous, so each blank may be the end of the program name, and the
  // candidates come shortest first. Quotes settle the question and leave one candidate. Blanks
  // before and after the line produce none.
  struct Row {
    const char16_t* line;
    std::vector<std::string> names;
  } rows[] = {
      {uR"(C:\Program Files\sub dir\program name)",
       {"C:\\Program", "C:\\Program Files\\sub", "C:\\Program Files\\sub dir\\program",
        "C:\\Program Files\\sub dir\\program name"}},
      {uR"("C:\Program Files\x.exe" arg)", {"C:\\Program Files\\x.exe"}},
      {u"QVRXIW32.EXE TRVAJOB0007", {"QVRXIW32.EXE", "QVRXIW32.EXE TRVAJOB0007"}},
      {u"  prog  ", {"prog"}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(joined(utf8_all(winplat::process::program_candidates(row.line))), joined(row.names))
        << "command line: " << to_utf8(row.line);
  }
}

class ProcessTest : public ChildProcessTest {
 protected:
  // Starts a command line; the process information, or FALSE with the error.
  BOOL start(const std::u16string& commandLine, PROCESS_INFORMATION& pi, DWORD flags = 0,
             LPVOID environment = nullptr) {
    // CreateProcessW takes a writable command line, so the caller's constant string is copied
    // first. The application name is null, which leaves the program to be found from this line. On
    // success the caller owns both handles in pi.
    std::u16string line = commandLine;
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    return CreateProcessW(nullptr, reinterpret_cast<LPWSTR>(line.data()), nullptr, nullptr, FALSE,
                          flags, environment, nullptr, &si, &pi);
  }
  // Gives back the thread and the process handle; the ids in pi remain as plain numbers and may
  // still be read afterwards.
  void close(PROCESS_INFORMATION& pi) {
    EXPECT_TRUE(CloseHandle(pi.hThread));
    EXPECT_TRUE(CloseHandle(pi.hProcess));
  }
};

TEST_F(ProcessTest, ChildExitCodeReachesTheParent) {
  // 255 is the largest code that an exit status on the host can carry, so the range is tried at
  // both ends and once in between.
  for (DWORD code : {0u, 7u, 255u}) {
    EXPECT_EQ(run(u"WPCHILD.EXE exit " + winplat::text::from_utf8(std::to_string(code))), code);
  }
}

TEST_F(ProcessTest, WaitTimesOutWhileTheChildRunsAndTerminateEndsIt) {
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(start(u"WPCHILD.EXE sleep 20000", pi)) << GetLastError();
  EXPECT_NE(pi.dwProcessId, 0u);
  EXPECT_EQ(GetProcessId(pi.hProcess), pi.dwProcessId);
  // A timeout of 0 only asks for the state and returns at once. The wait of 150 ms that follows
  // must really last that long, and the clock check sets a lower limit alone, so a slow host does
  // not break it.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 150), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(150));
  DWORD code = kSentinel;
  ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  // While the child runs, the exit code call succeeds and gives STILL_ACTIVE; a true result
  // therefore does not mean that the process has ended.
  EXPECT_EQ(code, STILL_ACTIVE);

  // 1234 does not fit the eight bits of a host exit status, so the code has to be remembered from
  // this call and cannot be read back from the child.
  ASSERT_TRUE(TerminateProcess(pi.hProcess, 1234));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(pi.hThread, 0), WAIT_OBJECT_0);
  ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 1234u) << "the code given to TerminateProcess, not the signal";
  SetLastError(kSentinel);
  EXPECT_FALSE(TerminateProcess(pi.hProcess, 1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << "ending an ended process";
  close(pi);
}

TEST_F(ProcessTest, EndedChildIsReapedWithOrWithoutAWaiter) {
  PROCESS_INFORMATION waited{};
  PROCESS_INFORMATION unwatched{};
  ASSERT_TRUE(start(u"WPCHILD.EXE exit 3", waited));
  ASSERT_TRUE(start(u"WPCHILD.EXE exit 4", unwatched));
  // Keeps the id as a host process id, since after the handles are closed it is the one thing left
  // by which the child can be looked up.
  pid_t unwatchedPid = static_cast<pid_t>(unwatched.dwProcessId);
  close(unwatched);  // nobody will ever wait for this one

  ASSERT_EQ(WaitForSingleObject(waited.hProcess, 10000), WAIT_OBJECT_0);
  // A signalled process is already reaped: its id names nothing any more.
  EXPECT_EQ(kill(static_cast<pid_t>(waited.dwProcessId), 0), -1);
  EXPECT_EQ(errno, ESRCH);
  close(waited);

  bool gone = false;
  // With the handles closed there is nothing to wait on, so the id is polled: 200 tries of 25 ms,
  // about five seconds at most, ending as soon as it is gone.
  for (int i = 0; i < 200 && !gone; ++i) {
    gone = kill(unwatchedPid, 0) == -1 && errno == ESRCH;
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_TRUE(gone) << "the child whose handles were closed stayed a zombie";
}

TEST_F(ProcessTest, QuotedCommandLineReachesTheChildAsArgv) {
  // Puts a second copy of the child under two folder names with blanks, so that quoting and the
  // search at the blanks both have something to find.
  machine().install_bin("WPCHILD.EXE", "Program Files/Child Dir");
  // Finding the program and splitting its arguments are separate steps. In the unquoted row the
  // program is found by trying longer and longer names, yet the child still receives the line
  // split at its blanks, with C:\Program as its first argument.
  struct Row {
    const char16_t* line;
    std::vector<std::string> argv;
  } rows[] = {
      {uR"("C:\Program Files\Child Dir\WPCHILD.EXE" argv "a b" c\"d "e""f" x\\"y z")",
       {"C:\\Program Files\\Child Dir\\WPCHILD.EXE", "argv", "a b", "c\"d", "e\"f", "x\\y z"}},
      // Unquoted, the blanks of the folder are tried one by one.
      {uR"(C:\Program Files\Child Dir\WPCHILD.EXE argv q)",
       {"C:\\Program", "Files\\Child", "Dir\\WPCHILD.EXE", "argv", "q"}},
      // A bare name is searched for and gets its extension.
      {u"wpchild argv \u00e9t\u00e9", {"wpchild", "argv", "\xC3\xA9t\xC3\xA9"}},
  };
  for (const auto& row : rows) {
    // Removes the file written for the previous row; otherwise a child that wrote nothing could
    // pass on old content.
    fs::remove(machine().root() / "child-argv.txt");
    EXPECT_EQ(run(row.line), 0u) << to_utf8(row.line);
    EXPECT_EQ(joined(read_strings("child-argv.txt")), joined(row.argv)) << to_utf8(row.line);
  }
}

TEST_F(ProcessTest, ApplicationNameIsTakenAsItStands) {
  // The first word names no program. With an application name given it is not used for the lookup,
  // and the child simply receives it as its first argument.
  std::u16string line = u"anything argv one";
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessW(u"C:\\WINDOWS\\system32\\WPCHILD.EXE", reinterpret_cast<LPWSTR>(line.data()),
                             nullptr, nullptr, FALSE, CREATE_NO_WINDOW | NORMAL_PRIORITY_CLASS, nullptr,
                             u"C:\\TEMP", &si, &pi));
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
  close(pi);
  EXPECT_EQ(joined(read_strings("child-argv.txt")), joined({"anything", "argv", "one"}));
}

TEST_F(ProcessTest, ChildInheritsTheEnvironmentOrGetsTheGivenBlock) {
  // Set in the test's own host environment, which the child should inherit because run passes no
  // block. It is removed again before the second half, which expects its value from a block alone.
  setenv("WPTEST_INHERITED", "from parent", 1);
  EXPECT_EQ(run(u"WPCHILD.EXE env WPTEST_INHERITED"), 0u);
  EXPECT_EQ(joined(read_strings("child-env.txt")), joined({"from parent"}));
  unsetenv("WPTEST_INHERITED");

  // A block of its own: the machine folder is still handed on.
  const char16_t block[] = u"=C:=C:\\\0WPTEST_BLOCK=given\0";
  PROCESS_INFORMATION pi{};
  // The block is UTF-16 and needs CREATE_UNICODE_ENVIRONMENT to be read as such. It holds two
  // entries, each closed by a null, and the literal's own terminator is the extra null that ends
  // the block. The entry that starts with '=' checks that such a name does no harm to those after
  // it.
  ASSERT_TRUE(start(u"WPCHILD.EXE env WPTEST_BLOCK", pi, CREATE_UNICODE_ENVIRONMENT,
                    const_cast<char16_t*>(block)));
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
  DWORD code = kSentinel;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 0u);
  close(pi);
  EXPECT_EQ(joined(read_strings("child-env.txt")), joined({"given"}));
}

TEST_F(ProcessTest, AnsiFormConvertsCommandLineAndEnvironmentFromTheCodePage) {
  // The single byte E9 must reach the child as the two UTF-8 bytes C3 A9. The line is a plain char
  // array because the call takes a writable buffer.
  char line[] = "WPCHILD.EXE argv \"caf\xE9 au lait\"";
  STARTUPINFOA si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, "C:\\TEMP", &si, &pi))
      << GetLastError();
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
  close(pi);
  EXPECT_EQ(joined(read_strings("child-argv.txt")), joined({"WPCHILD.EXE", "argv", "caf\xC3\xA9 au lait"}));

  const char block[] = "WPTEST_ANSI=\xE9t\xE9\0";
  char envLine[] = "WPCHILD.EXE env WPTEST_ANSI";
  // No flag marks the block as Unicode, so its bytes are converted from the code page like the
  // command line. The explicit null in the literal ends the entry, and the implied one ends the
  // block.
  ASSERT_TRUE(CreateProcessA(nullptr, envLine, nullptr, nullptr, FALSE, 0, const_cast<char*>(block), nullptr, &si, &pi));
  ASSERT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
  close(pi);
  EXPECT_EQ(joined(read_strings("child-env.txt")), joined({"\xC3\xA9t\xC3\xA9"}));
}

TEST_F(ProcessTest, FailuresGiveTheWindowsErrorAndLeaveTheOutputAlone) {
  {
    // The inner scope closes the stream, so the text is on disk before a row tries to start the
    // file.
    std::ofstream text(machine().drive_c() / "TEMP" / "NOTEXE.EXE");
    text << "MZ not for this machine";
  }
  // A missing file and a missing folder give different errors, and so do a folder and a file that
  // is no program. The application name gets no ".EXE", unlike a name taken from the command line.
  // In the last two rows the program could start, so the flags alone decide: two that exclude each
  // other, and one that is not supported.
  struct Row {
    const char16_t* application;
    const char16_t* line;
    DWORD flags;
    DWORD error;
  } rows[] = {
      {nullptr, u"NOSUCH.EXE x", 0, ERROR_FILE_NOT_FOUND},
      {nullptr, u"C:\\NoFolder\\WPCHILD.EXE", 0, ERROR_PATH_NOT_FOUND},
      {nullptr, u"C:\\TEMP\\NOTEXE.EXE", 0, ERROR_BAD_EXE_FORMAT},
      {u"C:\\TEMP", u"x", 0, ERROR_ACCESS_DENIED},  // a folder
      // No default extension for an application name.
      {u"C:\\WINDOWS\\system32\\WPCHILD", u"x", 0, ERROR_FILE_NOT_FOUND},
      {nullptr, nullptr, 0, ERROR_INVALID_PARAMETER},
      {nullptr, u"", 0, ERROR_INVALID_PARAMETER},
      {nullptr, u"WPCHILD.EXE exit 0", CREATE_NEW_CONSOLE | DETACHED_PROCESS, ERROR_INVALID_PARAMETER},
      {nullptr, u"WPCHILD.EXE exit 0", CREATE_SUSPENDED, ERROR_NOT_SUPPORTED},
  };
  for (const auto& row : rows) {
    // A null line cannot be held in a string, so an empty one takes its place for the messages,
    // while the call below still passes null.
    std::u16string line = row.line ? row.line : u"";
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi;
    // Fills the output with a known pattern, so the check for 0xABABABAB shows that a failed call
    // wrote no process id.
    std::memset(&pi, 0xAB, sizeof(pi));
    SetLastError(kSentinel);
    EXPECT_FALSE(CreateProcessW(row.application, row.line ? reinterpret_cast<LPWSTR>(line.data()) : nullptr,
                                nullptr, nullptr, FALSE, row.flags, nullptr, nullptr, &si, &pi))
        << to_utf8(line);
    EXPECT_EQ(GetLastError(), row.error) << to_utf8(line);
    EXPECT_EQ(pi.dwProcessId, 0xABABABABu) << "output written on failure: " << to_utf8(line);
  }
}

TEST_F(ProcessTest, WaitAndExitCodeRejectHandlesThatAreNoProcess) {
  HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16, nullptr);
  ASSERT_NE(mapping, nullptr);
  // Three ways to be no process: null, a live handle to an object of another kind, and a value
  // that was never handed out. All must give ERROR_INVALID_HANDLE and leave the exit code as it
  // was.
  for (HANDLE h : {static_cast<HANDLE>(nullptr), mapping, reinterpret_cast<HANDLE>(0x7FFC)}) {
    SetLastError(kSentinel);
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    DWORD code = kSentinel;
    SetLastError(kSentinel);
    EXPECT_FALSE(GetExitCodeProcess(h, &code));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(code, kSentinel);
  }
  CloseHandle(mapping);
  DWORD own = kSentinel;
  EXPECT_TRUE(GetExitCodeProcess(GetCurrentProcess(), &own));
  EXPECT_EQ(own, STILL_ACTIVE);
}

// Console sessions by machine.ini: OS version and whether someone is
// logged on at the console.
class SessionTest : public ChildProcessTest {
 protected:
  // Replaces machine.ini as a whole. The stream closes on return, so the session calls that follow
  // read complete text, and an empty consoleUser stands for nobody logged on.
  void write_machine(const char* version, const char* consoleUser) {
    std::ofstream out(machine().root() / "machine.ini");
    out << "[Machine]\nVersion=" << version << "\nUserName=user\nConsoleUser=" << consoleUser << "\n";
  }
};

TEST_F(SessionTest, ConsoleSessionAndUserTokenFollowTheMachine) {
  // In version 5.1 the console user is in session 0; in 6.0 the user is in session 1 and session 0
  // has no token. With nobody logged on, the console session is 0xFFFFFFFF. A session that exists
  // without a user gives ERROR_NO_TOKEN, and an unknown one such as 5 gives ERROR_FILE_NOT_FOUND.
  struct Row {
    const char* version;
    const char* consoleUser;
    DWORD console;      // WTSGetActiveConsoleSessionId
    ULONG asked;        // session given to WTSQueryUserToken
    DWORD tokenError;   // ERROR_SUCCESS: a token
  } rows[] = {
      {"5.1.2600", "user", 0, 0, ERROR_SUCCESS},
      {"6.0.6002", "user", 1, 1, ERROR_SUCCESS},
      {"6.0.6002", "user", 1, 0, ERROR_NO_TOKEN},  // services only in session 0
      {"6.0.6002", "user", 1, 5, ERROR_FILE_NOT_FOUND},
      {"6.0.6002", "", 0xFFFFFFFF, 1, ERROR_NO_TOKEN},
      {"6.0.6002", "", 0xFFFFFFFF, 0xFFFFFFFF, ERROR_FILE_NOT_FOUND},
      {"5.1.2600", "", 0xFFFFFFFF, 0, ERROR_NO_TOKEN},
  };
  for (const auto& row : rows) {
    // The file changes from row to row within one test, so the session calls must follow its
    // present content and not what the machine had when the test began.
    write_machine(row.version, row.consoleUser);
    std::string what = std::string(row.version) + " console '" + row.consoleUser + "' session " +
                       std::to_string(row.asked);
    EXPECT_EQ(WTSGetActiveConsoleSessionId(), row.console) << what;
    // The dummy value serves both outcomes: success must replace it with a real handle, and
    // failure must leave it in place.
    HANDLE token = reinterpret_cast<HANDLE>(0x1);
    SetLastError(kSentinel);
    BOOL ok = WTSQueryUserToken(row.asked, &token);
    if (row.tokenError == ERROR_SUCCESS) {
      EXPECT_TRUE(ok) << what;
      EXPECT_NE(token, reinterpret_cast<HANDLE>(0x1)) << what;
      EXPECT_TRUE(CloseHandle(token)) << what;
    } else {
      EXPECT_FALSE(ok) << what;
      EXPECT_EQ(GetLastError(), row.tokenError) << what;
      EXPECT_EQ(token, reinterpret_cast<HANDLE>(0x1)) << what;
    }
  }
  SetLastError(kSentinel);
  EXPECT_FALSE(WTSQueryUserToken(0, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(SessionTest, ProcessStartedWithTheConsoleTokenRunsInTheConsoleSession) {
  write_machine("6.0.6002", "user");
  HANDLE token = nullptr;
  // The token is asked for the session that the machine reports as its console, the same two steps
  // by which a service reaches the logged-on user.
  ASSERT_TRUE(WTSQueryUserToken(WTSGetActiveConsoleSessionId(), &token));
  std::u16string line = u"WPCHILD.EXE sleep 20000";
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.lpDesktop = const_cast<LPWSTR>(u"winsta0\\default");
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessAsUserW(token, nullptr, reinterpret_cast<LPWSTR>(line.data()), nullptr,
                                   nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr, &si, &pi));
  DWORD session = kSentinel;
  EXPECT_TRUE(ProcessIdToSessionId(pi.dwProcessId, &session));
  EXPECT_EQ(session, 1u);
  EXPECT_TRUE(ProcessIdToSessionId(GetCurrentProcessId(), &session));
  // The child would sleep for 20 seconds, so it is ended once its session has been read. The wait
  // makes sure that it is gone before its handles are closed.
  TerminateProcess(pi.hProcess, 0);
  WaitForSingleObject(pi.hProcess, INFINITE);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  CloseHandle(token);

  // No token, or a handle that is not one: the caller falls back to
  // CreateProcessW on this error.
  for (HANDLE bad : {static_cast<HANDLE>(nullptr), pi.hProcess}) {
    SetLastError(kSentinel);
    EXPECT_FALSE(CreateProcessAsUserW(bad, nullptr, reinterpret_cast<LPWSTR>(line.data()), nullptr,
                                      nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  }
  SetLastError(kSentinel);
  // The id lies above the range that Linux gives to processes, so no running process can have it
  // by chance.
  EXPECT_FALSE(ProcessIdToSessionId(0x7FFFFFF0, &session));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// The driver binds the console calls by name from their system libraries.
TEST_F(SessionTest, ConsoleCallsAreFoundInTheirSystemLibraries) {
  write_machine("6.0.6002", "user");
  HMODULE kernel32 = LoadLibraryW(u"kernel32.dll");
  HMODULE wtsapi32 = LoadLibraryW(u"wtsapi32.dll");
  ASSERT_NE(kernel32, nullptr);
  ASSERT_NE(wtsapi32, nullptr);
  // The two calls live in different libraries: the session id comes from kernel32 and the token
  // from wtsapi32. Calling through the pointers shows that the types match and that both see the
  // same machine.
  auto activeSession = GetProcAddressAs<DWORD (*)()>(kernel32, "WTSGetActiveConsoleSessionId");
  auto userToken = GetProcAddressAs<BOOL (*)(ULONG, PHANDLE)>(wtsapi32, "WTSQueryUserToken");
  ASSERT_NE(activeSession, nullptr);
  ASSERT_NE(userToken, nullptr);
  HANDLE token = nullptr;
  EXPECT_TRUE(userToken(activeSession(), &token));
  EXPECT_TRUE(CloseHandle(token));
  FreeLibrary(wtsapi32);
  FreeLibrary(kernel32);
}

TEST_F(MachineTest, StartupInfoIsEmptyButItsSize) {
  STARTUPINFOW si;
  // Filling the structure with a pattern first means that the zero and null fields checked below
  // must have been written by the call.
  std::memset(&si, 0xCD, sizeof(si));
  GetStartupInfoW(&si);
  EXPECT_EQ(si.cb, sizeof(si));
  EXPECT_EQ(si.dwFlags, 0u);
  EXPECT_EQ(si.lpDesktop, nullptr);
  EXPECT_EQ(si.hStdOutput, nullptr);
}

}  // namespace
