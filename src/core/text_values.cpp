// Numbers at the start of typed texts.
#include "core/text_values.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

int TextIntValue(std::string_view text) {
  const std::string copy(text);
  errno = 0;
  const long long value = std::strtoll(copy.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double TextDoubleValue(std::string_view text) {
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}
