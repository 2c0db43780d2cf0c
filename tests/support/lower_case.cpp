/*
 * Lowers a string byte by byte; the unsigned char parameter keeps tolower's argument non-negative.
 */
#include "support/lower_case.h"

#include <algorithm>
#include <cctype>

namespace testsupport {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

}  // namespace testsupport
