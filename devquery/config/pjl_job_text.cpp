#include "pjl_job_text.h"

#include "winsock_session.h"

#include <win/windows.h>

#include <cstdio>
#include <cstring>

namespace devquery::config {
namespace {

constexpr char kUel[] = "\x1b%-12345X";
constexpr size_t kUserNameChars = 256;

// Byte length of a character at `i` of an ANSI text: 2 for a lead byte
// with its trail byte, else 1.
size_t charBytes(const std::string& text, size_t i) {
  return IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// The text cut to at most `limit` bytes without splitting a double-byte
// character.
std::string cutAtCharacter(const std::string& text, size_t limit) {
  size_t end = 0;
  while (end < text.size()) {
    const size_t step = charBytes(text, end);
    if (end + step > limit) break;
    end += step;
  }
  return text.substr(0, end);
}

// The part after the last backslash, when the text holds one that is not
// its last character; the text as it is otherwise. Trail bytes of
// double-byte characters that happen to be 0x5C are no backslashes.
std::string afterLastBackslash(const std::string& text) {
  size_t last = std::string::npos;
  for (size_t i = 0; i < text.size(); i += charBytes(text, i)) {
    if (text[i] == '\\') last = i;
  }
  if (last == std::string::npos || last + 1 >= text.size()) return text;
  return text.substr(last + 1);
}

// Control characters and double quotes would end the quoted PJL value or
// the line: they become blanks.
std::string blankControls(std::string text) {
  for (size_t i = 0; i < text.size(); i += charBytes(text, i)) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F || c == '"') text[i] = ' ';
  }
  return text;
}

std::string userName() {
  char name[kUserNameChars + 1] = {};
  DWORD size = sizeof name;
  if (!GetUserNameA(name, &size)) return {};
  return std::string(name, strnlen(name, sizeof name));
}

std::string computerName() {
  char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = sizeof name;
  if (!GetComputerNameA(name, &size)) return {};
  return std::string(name, strnlen(name, sizeof name));
}

}  // namespace

std::string PjlJobName(const char* docName) {
  if (docName == nullptr) return {};
  std::string name = cutAtCharacter(std::string(docName, strnlen(docName, kDocumentNameChars)), kDocumentNameChars);
  if (name.size() > kPjlNameBytes) name = afterLastBackslash(name);
  if (name.size() > kPjlNameBytes) name = cutAtCharacter(name, kPjlNameBytes);
  return blankControls(name);
}

std::string PjlOwnerName(const char* user) {
  if (user == nullptr) return {};
  std::string name(user, strnlen(user, kUserNameChars));
  if (name.size() > kPjlNameBytes) name = afterLastBackslash(name);
  // Cut like the job name: half a double-byte character before the
  // closing quote would swallow the quote.
  if (name.size() > kPjlNameBytes) name = cutAtCharacter(name, kPjlNameBytes);
  return blankControls(name);
}

std::string FormatLocalHostAddress(const char* computer) {
  if (computer == nullptr) return {};
  while (*computer == '\\') ++computer;
  if (*computer == 0) return {};
  WinsockSession session;
  if (!session.started()) return {};
  const hostent* host = gethostbyname(computer);
  if (host == nullptr || host->h_length != 4 || host->h_addr_list == nullptr || host->h_addr_list[0] == nullptr) {
    return {};
  }
  const auto* b = reinterpret_cast<const unsigned char*>(host->h_addr_list[0]);
  char text[16];
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
  return text;
}

std::string PjlHeader(const std::string& jobName, int nup, const std::string& owner, const std::string& hostIp) {
  std::string header = kUel;
  header += "@PJL JOB NAME=\"" + jobName + "\"\r\n";
  header += "@PJL SET LOG_NUP=" + std::to_string(nup) + "\r\n";
  header += "@PJL JOB OWNER=\"" + owner + "\"\r\n";
  header += "@PJL SET HOSTIP=" + hostIp + "\r\n";
  header += "@PJL ENTER LANGUAGE=GDI\r\n";
  return header;
}

std::string PjlTrailer(const std::string& jobName) {
  return std::string(kUel) + "@PJL EOJ=\"" + jobName + "\"\r\n" + kUel;
}

int GetPjlData(const char* docName, int nup, PjlJobBlock* out, unsigned outSize, unsigned* needed,
               int* headerOffset, int* trailerOffset) {
  const std::string jobName = PjlJobName(docName);
  const std::string header =
      PjlHeader(jobName, nup, PjlOwnerName(userName().c_str()), FormatLocalHostAddress(computerName().c_str()));
  const std::string trailer = PjlTrailer(jobName);
  if (header.size() > kPjlHeaderLimit || trailer.size() > kPjlTrailerLimit) return 0;

  const size_t headerAt = kPjlBlockHeadBytes;
  const size_t trailerAt = headerAt + header.size() + kPjlBlockGapBytes;
  const size_t total = trailerAt + trailer.size();
  if (needed != nullptr) *needed = static_cast<unsigned>(total);
  if (out == nullptr || outSize < total) return 0;

  char* base = reinterpret_cast<char*>(out);
  std::memcpy(base + headerAt, header.data(), header.size());
  std::memcpy(base + trailerAt, trailer.data(), trailer.size());
  out->header = base + headerAt;
  out->trailer = base + trailerAt;
  out->headerLength = static_cast<int32_t>(header.size());
  out->trailerLength = static_cast<int32_t>(trailer.size());
  if (headerOffset != nullptr) *headerOffset = static_cast<int>(headerAt);
  if (trailerOffset != nullptr) *trailerOffset = static_cast<int>(trailerAt);
  return 1;
}

}  // namespace devquery::config
