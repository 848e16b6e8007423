#include "port_address.h"

#include <cstring>

namespace devquery {

int ValidateDottedIPv4(const char* text) {
  if (text == nullptr) return -1;
  const size_t length = std::strlen(text);
  if (length < 7 || length > 15) return -1;
  for (size_t i = 0; i < length; ++i) {
    if ((text[i] < '0' || text[i] > '9') && text[i] != '.') return -2;
  }
  int dots = 0;
  const char* p = text;
  for (;;) {
    if (*p < '0' || *p > '9') return -3;
    int value = 0;
    while (*p >= '0' && *p <= '9') {
      value = value * 10 + (*p - '0');
      if (value >= 256) return -4;
      ++p;
    }
    if (*p != '.') return dots == 3 ? 0 : -5;
    ++dots;
    ++p;
  }
}

}  // namespace devquery
