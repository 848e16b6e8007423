// The console user's answers over any text: no key or value longer than
// the named limits comes out, and nothing larger than a file may be is
// read at all.
#include <broker/console_answers.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace ca = broker::console_answers;
  const auto answers = ca::ParseAnswers(std::string_view(reinterpret_cast<const char*>(data), size));
  if (size > ca::kMaxFileBytes && !answers.empty()) std::abort();
  for (const auto& [key, value] : answers) {
    if (key.empty() || value.size() > ca::kMaxValueBytes) std::abort();
  }
  return 0;
}
