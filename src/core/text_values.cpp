// Numbers at the start of typed texts.
#include "core/text_values.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

int TextIntValue(std::string_view text) {
  // A view need not end in a terminator, which strtoll requires, so it is given a copy.
  const std::string copy(text);
  errno = 0;
  const long long value = std::strtoll(copy.c_str(), nullptr, 10);
  // Input too long even for a long long is already clamped by strtoll to its own limits, so these
  // two tests cover it as well: "99999999999" gives 2147483647.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double TextDoubleValue(std::string_view text) {
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<double> StrictNumberValue(std::string_view text) {
  text = TrimBlanks(text);
  // Only signs, digits, one point and an exponent: strtod alone would also take "inf", "nan", hex.
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  // The character check lets through misplaced signs and exponents, as in "1-2" or "1e". There
  // strtod stops early and end falls short of the end of the copy. "1e999" is read whole but sets
  // ERANGE.
  if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> StrictIntValue(std::string_view text) {
  text = TrimBlanks(text);
  // No point or exponent is allowed, so "12.7" is refused here, where TextIntValue would give 12.
  if (text.empty() || text.find_first_not_of("0123456789+-") != std::string_view::npos) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(copy.c_str(), &end, 10);
  // On overflow strtoll consumes all digits and returns a limit, so only errno tells that case
  // from a real value; this is why it is cleared before the call.
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
  return value;
}
