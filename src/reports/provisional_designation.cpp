// The provisional-designation form test.
#include "reports/provisional_designation.h"

#include <cctype>
#include <cstring>

namespace {

// Four digits from `at`, then a blank; the caller has checked that the text is long enough.
bool YearThenBlankAt(const char* text, size_t at) {
  for (size_t i = at; i < at + 4; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return text[at + 4] == ' ';
}

}  // namespace

bool IsProvisionalDesignation(const char* text) {
  if (text == nullptr) return false;
  const size_t n = std::strlen(text);
  if (n >= 6 && YearThenBlankAt(text, 0)) return true;
  return n >= 8 && text[1] == '/' && YearThenBlankAt(text, 2);
}
