#include "constraint_feature.h"

#include <algorithm>

namespace uicore {

bool CConstraintRule::Allows(int32_t optionValue) const {
  if (allowAll == 1) return true;
  return std::find(listed.begin(), listed.end(), static_cast<uint32_t>(optionValue)) != listed.end();
}

CConstraintFeature::~CConstraintFeature() { FreeOptionList(); }

void CConstraintFeature::FreeOptionList() {
  if (optionList_ != nullptr) GlobalFree(optionList_);
  optionList_ = nullptr;
}

void CConstraintFeature::SetDefault(int32_t value) {
  defaultValue_ = value;
  flags_ |= 0x1;
}

void CConstraintFeature::AddOption(int32_t value, DWORD nameId, DWORD extra) {
  bool found = false;
  for (auto& option : options_) {
    if (option->value != value) continue;
    option->nameId = nameId;
    option->extra = extra;
    found = true;
  }
  if (found) return;
  options_.push_back(std::make_unique<CConstraintOption>(id_, value, nameId, extra));
  rebuildList_ = true;
}

void CConstraintFeature::RemoveOption(int32_t value) {
  for (size_t i = options_.size(); i-- > 0;) {
    if (options_[i]->value == value) options_.erase(options_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  rebuildList_ = true;
}

void CConstraintFeature::SetOptionRuleValue(int32_t value, int32_t ruleValue) {
  for (auto& option : options_) {
    if (option->value == value) option->ruleValue = ruleValue;
  }
}

const CConstraintOption* CConstraintFeature::GetOption(size_t index) const {
  return index < options_.size() ? options_[index].get() : nullptr;
}

const CConstraintOption* CConstraintFeature::FindOption(int32_t value) const {
  for (const auto& option : options_) {
    if (option->value == value) return option.get();
  }
  return nullptr;
}

CConstraintOption* CConstraintFeature::FindMutableOption(int32_t value) {
  for (auto& option : options_) {
    if (option->value == value) return option.get();
  }
  return nullptr;
}

CConstraintRule* CConstraintFeature::FindValueRule(WORD controlling, int32_t controllingValue) const {
  for (const auto& rule : valueRules_) {
    if (rule->controlling == controlling && rule->controllingValue == controllingValue) return rule.get();
  }
  return nullptr;
}

CConstraintRule* CConstraintFeature::FindFallbackRule(WORD controlling) const {
  for (const auto& rule : fallbackRules_) {
    if (rule->controlling == controlling) return rule.get();
  }
  return nullptr;
}

CConstraintRule* CConstraintFeature::GetValueRule(WORD controlling, int32_t controllingValue) {
  if (CConstraintRule* rule = FindValueRule(controlling, controllingValue)) return rule;
  valueRules_.push_back(std::make_unique<CConstraintRule>(controlling, controllingValue));
  return valueRules_.back().get();
}

CConstraintRule* CConstraintFeature::GetFallbackRule(WORD controlling) {
  if (CConstraintRule* rule = FindFallbackRule(controlling)) return rule;
  fallbackRules_.push_back(std::make_unique<CConstraintRule>(controlling, 0));
  return fallbackRules_.back().get();
}

bool CConstraintFeature::HasRulesOf(WORD controlling) const {
  if (FindFallbackRule(controlling) != nullptr) return true;
  return std::any_of(valueRules_.begin(), valueRules_.end(),
                     [&](const auto& rule) { return rule->controlling == controlling; });
}

void CConstraintFeature::AddRuleOptions(WORD controlling, int32_t controllingValue, const WORD* values, int count) {
  CConstraintRule* rule = GetValueRule(controlling, controllingValue);
  for (int i = 0; values != nullptr && i < count; ++i) rule->listed.push_back(values[i]);
}

void CConstraintFeature::AddRuleOption(WORD controlling, int32_t controllingValue, WORD option) {
  GetValueRule(controlling, controllingValue)->listed.push_back(option);
}

void CConstraintFeature::AddFallbackOptions(WORD controlling, const WORD* values, int count) {
  CConstraintRule* rule = GetFallbackRule(controlling);
  for (int i = 0; values != nullptr && i < count; ++i) rule->listed.push_back(values[i]);
}

void CConstraintFeature::AddFallbackOption(WORD controlling, WORD option) {
  GetFallbackRule(controlling)->listed.push_back(option);
}

void CConstraintFeature::SetRuleAllowAll(WORD controlling, int32_t controllingValue) {
  GetValueRule(controlling, controllingValue)->allowAll = 1;
}

void CConstraintFeature::SetFallbackAllowAll(WORD controlling, int flag) {
  GetFallbackRule(controlling)->allowAll = flag;
}

void CConstraintFeature::SetRulePreferred(WORD controlling, int32_t controllingValue, int32_t preferred) {
  CConstraintRule* rule = GetValueRule(controlling, controllingValue);
  rule->preferred = preferred;
  rule->flags |= 0x1;
}

void CConstraintFeature::RemoveRulesOf(WORD controlling) {
  auto of = [&](const auto& rule) { return rule->controlling == controlling; };
  valueRules_.erase(std::remove_if(valueRules_.begin(), valueRules_.end(), of), valueRules_.end());
  fallbackRules_.erase(std::remove_if(fallbackRules_.begin(), fallbackRules_.end(), of), fallbackRules_.end());
  for (auto& option : options_) {
    auto& b = option->blockers;
    b.erase(std::remove(b.begin(), b.end(), controlling), b.end());
  }
}

const CConstraintRule* CConstraintFeature::RuleFor(WORD controlling, int32_t controllingValue) const {
  if (const CConstraintRule* rule = FindValueRule(controlling, controllingValue)) return rule;
  return FindFallbackRule(controlling);
}

int CConstraintFeature::Reevaluate(WORD controlling, int32_t controllingValue) {
  if (!HasRulesOf(controlling)) return 0;
  const CConstraintRule* rule = RuleFor(controlling, controllingValue);
  int changed = 0;
  for (auto& option : options_) {
    const bool allowed = rule != nullptr && rule->Allows(option->ruleValue);
    auto& b = option->blockers;
    const auto at = std::find(b.begin(), b.end(), controlling);
    if (allowed && at != b.end()) {
      b.erase(at);
      changed = 1;
    } else if (!allowed && at == b.end()) {
      b.push_back(controlling);
      changed = 1;
    }
  }
  return changed;
}

int CConstraintFeature::IsOptionBlocked(int32_t value) const {
  const CConstraintOption* option = FindOption(value);
  return option == nullptr || !option->IsSelectable() ? 1 : 0;
}

int CConstraintFeature::IsOptionBlockedBy(int32_t value, WORD feature) const {
  const CConstraintOption* option = FindOption(value);
  if (option == nullptr) return 0;
  return std::find(option->blockers.begin(), option->blockers.end(), feature) != option->blockers.end() ? 1 : 0;
}

int CConstraintFeature::IsOptionBlockedWith(int32_t value, WORD controlling, int32_t controllingValue) const {
  if (!HasRulesOf(controlling)) return 0;
  const CConstraintRule* rule = RuleFor(controlling, controllingValue);
  if (rule == nullptr) return 1;
  const CConstraintOption* option = FindOption(value);
  return rule->Allows(option != nullptr ? option->ruleValue : value) ? 0 : 1;
}

int32_t CConstraintFeature::ChooseValue(WORD controlling, int32_t controllingValue) const {
  bool hasCandidate = false;
  int32_t candidate = 0;
  if (controlling != 0) {
    const CConstraintRule* rule = FindValueRule(controlling, controllingValue);
    if (rule != nullptr && rule->HasPreferred()) {
      hasCandidate = true;
      candidate = rule->preferred;
    }
  }
  if (!hasCandidate && HasDefault()) {
    hasCandidate = true;
    candidate = defaultValue_;
  }
  const CConstraintOption* firstSelectable = nullptr;
  for (const auto& option : options_) {
    if (!option->IsSelectable()) continue;
    if (hasCandidate && option->value == candidate) return candidate;
    if (firstSelectable == nullptr) firstSelectable = option.get();
  }
  return firstSelectable != nullptr ? firstSelectable->value : candidate;
}

int CConstraintFeature::GetBlockers(int32_t value, int16_t* buffer, int length) const {
  const CConstraintOption* option = FindOption(value);
  if (option == nullptr) return 0;
  const int count = static_cast<int>(option->blockers.size());
  for (int i = 0; buffer != nullptr && i < count && i < length; ++i) {
    buffer[i] = static_cast<int16_t>(option->blockers[static_cast<size_t>(i)]);
  }
  return count;
}

OptionNode* CConstraintFeature::GetOptionList() {
  if (options_.empty()) {
    FreeOptionList();
    rebuildList_ = true;
    return nullptr;
  }
  if (rebuildList_ || optionList_ == nullptr) {
    FreeOptionList();
    optionList_ = static_cast<OptionNode*>(GlobalAlloc(GPTR, options_.size() * sizeof(OptionNode)));
    if (optionList_ == nullptr) return nullptr;
    for (size_t i = 0; i < options_.size(); ++i) {
      OptionNode& node = optionList_[i];
      node.value = static_cast<WORD>(options_[i]->value);
      node.nameId = options_[i]->nameId;
      node.extra = options_[i]->extra;
      node.next = i + 1 < options_.size() ? &optionList_[i + 1] : nullptr;
    }
    rebuildList_ = false;
  }
  for (size_t i = 0; i < options_.size(); ++i) optionList_[i].blocked = IsOptionBlocked(options_[i]->value);
  return optionList_;
}

}  // namespace uicore
