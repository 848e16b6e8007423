/*
 * Judges typed job texts by a model's length and character rule, and names by a fixed list of
 * forbidden characters; nothing is stored or changed.
 */
#include "job_text_checks.h"

#include "text_filters.h"

#include <cstring>

namespace uicore {

JobTextCheck CheckJobText(std::u16string_view text, const JobTextRule& rule) {
  // Tested before the length, so an empty text under an exact-length rule is kEmpty, not kBroken;
  // with length 4, "123" is kBroken.
  if (text.empty()) return JobTextCheck::kEmpty;
  const InputCharRule made = MakeInputCharRule(rule.flags, rule.length, rule.extra);
  const size_t length = static_cast<size_t>(made.maxLength);
  if (text.size() > length || (rule.exactLength && text.size() != length)) return JobTextCheck::kBroken;
  if (!made.enabled) return JobTextCheck::kOk;  // the model gives no character rule
  for (char16_t c : text) {
    if (!IsCharacterAllowed(made, c, rule.secret)) return JobTextCheck::kBroken;
  }
  return JobTextCheck::kOk;
}

bool IsPlainJobName(std::u16string_view text) {
  for (char16_t c : text) {
    if (c < 0x20 || (c < 0x80 && std::strchr(kForbiddenCharacters, static_cast<char>(c)) != nullptr)) return false;
  }
  return true;
}

}  // namespace uicore
