#include "kernel/wildcard.h"

#include "kernel/text.h"

#include <vector>

namespace winplat::files {
namespace {

enum class Token { Literal, Star, DosStar, DosQm, DosDot };

struct Item {
  Token token;
  char16_t c;
};

std::vector<Item> compile(std::u16string_view pattern) {
  std::vector<Item> items;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char16_t c = pattern[i];
    char16_t next = i + 1 < pattern.size() ? pattern[i + 1] : 0;
    if (c == u'?') {
      items.push_back({Token::DosQm, 0});
    } else if (c == u'*') {
      items.push_back({next == u'.' ? Token::DosStar : Token::Star, 0});
    } else if (c == u'.' && (next == 0 || next == u'?' || next == u'*')) {
      items.push_back({Token::DosDot, 0});
    } else {
      items.push_back({Token::Literal, text::fold(c)});
    }
  }
  return items;
}

class Matcher {
 public:
  Matcher(std::vector<Item> items, std::u16string_view name)
      : items_(std::move(items)),
        name_(name),
        lastDot_(name.rfind(u'.')),
        memo_((items_.size() + 1) * (name.size() + 1), -1) {}

  bool match(size_t p, size_t n) {
    signed char& seen = memo_[p * (name_.size() + 1) + n];
    if (seen < 0) seen = step(p, n) ? 1 : 0;
    return seen == 1;
  }

 private:
  bool at_end(size_t n) const { return n == name_.size(); }

  bool step(size_t p, size_t n) {
    if (p == items_.size()) return at_end(n);
    const Item& item = items_[p];
    switch (item.token) {
      case Token::Literal:
        return !at_end(n) && text::fold(name_[n]) == item.c && match(p + 1, n + 1);
      case Token::Star:
        return match(p + 1, n) || (!at_end(n) && match(p, n + 1));
      case Token::DosStar:
        // May not swallow the last dot of the name.
        return match(p + 1, n) || (!at_end(n) && n != lastDot_ && match(p, n + 1));
      case Token::DosQm:
        if (at_end(n) || name_[n] == u'.') {
          size_t q = p;
          while (q < items_.size() && items_[q].token == Token::DosQm) ++q;
          return match(q, n);
        }
        return match(p + 1, n + 1);
      case Token::DosDot:
        if (at_end(n)) return match(p + 1, n);
        return name_[n] == u'.' && match(p + 1, n + 1);
    }
    return false;
  }

  std::vector<Item> items_;
  std::u16string_view name_;
  size_t lastDot_;
  std::vector<signed char> memo_;
};

}  // namespace

bool has_wildcards(std::u16string_view pattern) {
  return pattern.find_first_of(u"*?") != std::u16string_view::npos;
}

bool wildcard_match(std::u16string_view pattern, std::u16string_view name) {
  Matcher matcher(compile(pattern), name);
  return matcher.match(0, 0);
}

}  // namespace winplat::files
