// Cleaning of object number and name texts.
#include "reports/object_ident.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

bool IsIdentNumberChar(unsigned char c) { return std::isdigit(c) || c == 'D' || c == 'I' || c == 'P'; }

bool IsIdentNameChar(unsigned char c) { return std::isalnum(c) || c == '-' || c == '/'; }

void CopyIdentText(char* out, size_t size, const std::string& text) {
  if (size == 0) return;
  std::memset(out, 0, size);
  std::memcpy(out, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

bool NormalizeObjectIdent(const char* numberIn, const char* nameIn, char* numberOut, char* nameOut, size_t size) {
  std::string number;
  for (const char* p = numberIn ? numberIn : ""; *p != '\0'; ++p) {
    if (IsIdentNumberChar(static_cast<unsigned char>(*p))) number += *p;
  }
  std::string name;
  for (const char* p = nameIn ? nameIn : ""; *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    // A blank survives only when something other than a blank follows it: runs of blanks shrink
    // to their last blank and trailing blanks vanish.
    if (IsIdentNameChar(c) || (c == ' ' && p[1] != '\0' && p[1] != ' ')) name += *p;
  }
  CopyIdentText(numberOut, size, number);
  CopyIdentText(nameOut, size, name);
  return true;
}
