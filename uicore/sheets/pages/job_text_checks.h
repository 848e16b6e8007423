// The checks the job type page makes when it is left: a box id, a
// password and a department code against the rules of the model, and the
// user and job names against the characters a printer's job header
// cannot carry.
#pragma once

#include <cstdint>
#include <string_view>

namespace uicore {

enum class JobTextCheck {
  kOk = 0,
  kEmpty = 1,   // nothing typed: the printer may still ask when the job comes
  kBroken = 2,  // too long, too short or a character the rule refuses
};

struct JobTextRule {
  uint32_t flags = 0;          // the model's character rule (char_rule)
  int length = 0;              // the maximum length (0: 8)
  const char* extra = nullptr; // the extra characters the rule allows
  bool exactLength = false;    // the text must have the whole length
  bool secret = false;         // a password field
};

JobTextCheck CheckJobText(std::u16string_view text, const JobTextRule& rule);

// Whether a user or job name is free of the characters a job header
// cannot carry.
bool IsPlainJobName(std::u16string_view text);

}  // namespace uicore
