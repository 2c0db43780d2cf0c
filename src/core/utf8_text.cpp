// Fixed text fields filled with UTF-8 text.
#include "core/utf8_text.h"

#include <cstring>

#include "core/file_utils.h"

void CopyUtf8Bounded(char* dst, const char* src, int n) {
  CopyTextBounded(dst, src, n);
  if (!dst || !src || n < 1) return;
  size_t count = std::strlen(dst);
  // A continuation byte right after the cut means the last character was split: drop its lead.
  if (src[count] == '\0' || (static_cast<unsigned char>(src[count]) & 0xC0) != 0x80) return;
  while (count > 0 && (static_cast<unsigned char>(dst[count - 1]) & 0xC0) == 0x80) --count;
  if (count > 0) --count;
  dst[count] = '\0';
}
