// A setting of the constraint engine: its options and the rules by which
// other settings (the controlling features) allow or forbid them.
//
// An option is selectable exactly when no controlling feature forbids it
// now: each option keeps the list of the features that block it, which
// Reevaluate updates whenever a controlling feature takes a new value.
#pragma once

#include <win/windows.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace uicore {

// One node of a feature's option list as the pages walk it. The nodes of
// a feature lie in one GlobalAlloc'ed block that the feature owns.
struct OptionNode {
  WORD value;
  DWORD nameId;
  DWORD extra;
  DWORD blocked;  // 1: not selectable now
  OptionNode* next;
};

class CConstraintOption {
 public:
  CConstraintOption(WORD feature, int32_t value, DWORD nameId, DWORD extra)
      : feature(feature), value(value), ruleValue(value), nameId(nameId), extra(extra) {}
  virtual ~CConstraintOption() = default;

  bool IsSelectable() const { return blockers.empty(); }

  WORD feature;
  int32_t value;
  // The value the rules test: the option's own value, except for a paper
  // the user defined, which the model's lists name only by its size class.
  int32_t ruleValue;
  DWORD nameId;
  DWORD extra;
  std::vector<WORD> blockers;  // controlling features that forbid it now
};

// While the controlling feature has `controllingValue` (or, in a fallback
// rule, any value without a rule of its own), the owning feature allows
// its listed options, or every option when allowAll is set.
class CConstraintRule {
 public:
  CConstraintRule(WORD controlling, int32_t controllingValue)
      : controlling(controlling), controllingValue(controllingValue) {}
  virtual ~CConstraintRule() = default;

  bool Allows(int32_t optionValue) const;
  bool HasPreferred() const { return (flags & 0x1) != 0; }

  WORD controlling;
  int32_t controllingValue;
  int32_t preferred = 0;
  std::vector<uint32_t> listed;
  int allowAll = 0;
  DWORD flags = 0;  // bit 0: preferred is set
};

class CConstraintFeature {
 public:
  explicit CConstraintFeature(WORD id) : id_(id) {}
  virtual ~CConstraintFeature();
  CConstraintFeature(const CConstraintFeature&) = delete;
  CConstraintFeature& operator=(const CConstraintFeature&) = delete;

  WORD GetId() const { return id_; }
  void SetDefault(int32_t value);
  bool HasDefault() const { return (flags_ & 0x1) != 0; }
  int32_t GetDefault() const { return defaultValue_; }

  // An existing value only takes the new name and extra value.
  void AddOption(int32_t value, DWORD nameId, DWORD extra);
  void RemoveOption(int32_t value);
  // Lets the rules test the options of `value` as `ruleValue`.
  void SetOptionRuleValue(int32_t value, int32_t ruleValue);
  size_t GetOptionCount() const { return options_.size(); }
  const CConstraintOption* GetOption(size_t index) const;
  const CConstraintOption* FindOption(int32_t value) const;

  // Found or appended empty.
  CConstraintRule* GetValueRule(WORD controlling, int32_t controllingValue);
  CConstraintRule* GetFallbackRule(WORD controlling);
  CConstraintRule* FindValueRule(WORD controlling, int32_t controllingValue) const;
  CConstraintRule* FindFallbackRule(WORD controlling) const;
  bool HasRulesOf(WORD controlling) const;

  void AddRuleOptions(WORD controlling, int32_t controllingValue, const WORD* values, int count);
  void AddRuleOption(WORD controlling, int32_t controllingValue, WORD option);
  void AddFallbackOptions(WORD controlling, const WORD* values, int count);
  void AddFallbackOption(WORD controlling, WORD option);
  void SetRuleAllowAll(WORD controlling, int32_t controllingValue);
  void SetFallbackAllowAll(WORD controlling, int flag);
  void SetRulePreferred(WORD controlling, int32_t controllingValue, int32_t preferred);
  void RemoveRulesOf(WORD controlling);

  // Applies the controlling feature's new value to the blocker lists; 1
  // when some list changed.
  int Reevaluate(WORD controlling, int32_t controllingValue);

  // 1 when the feature has no options, no option of the value, or the
  // option is blocked now.
  int IsOptionBlocked(int32_t value) const;
  int IsOptionBlockedBy(int32_t value, WORD feature) const;
  // Whether that value of the controlling feature would forbid the option.
  int IsOptionBlockedWith(int32_t value, WORD controlling, int32_t controllingValue) const;
  // The replacement for a blocked value: the rule's preferred value or the
  // default when selectable, else the first selectable option, else the
  // preferred value or default itself (or 0).
  int32_t ChooseValue(WORD controlling, int32_t controllingValue) const;
  // The features now blocking the option; copies at most `length` of them.
  int GetBlockers(int32_t value, int16_t* buffer, int length) const;

  // The option list with every blocked word refreshed; valid until the next
  // call, a change of the options or the feature's destruction. NULL
  // without options or when the block cannot be had.
  OptionNode* GetOptionList();

 private:
  // The rule that decides under (controlling, value): the value rule, else
  // the fallback rule; NULL when the feature has rules of the controlling
  // feature but neither of these (every option is forbidden then).
  const CConstraintRule* RuleFor(WORD controlling, int32_t controllingValue) const;
  CConstraintOption* FindMutableOption(int32_t value);
  void FreeOptionList();

  WORD id_;
  int32_t defaultValue_ = 0;
  std::vector<std::unique_ptr<CConstraintOption>> options_;
  std::vector<std::unique_ptr<CConstraintRule>> valueRules_;
  std::vector<std::unique_ptr<CConstraintRule>> fallbackRules_;
  OptionNode* optionList_ = nullptr;
  bool rebuildList_ = true;
  DWORD flags_ = 0;  // bit 0: the default is set
};

}  // namespace uicore
