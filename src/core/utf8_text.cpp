// Fixed text fields filled with UTF-8 text.
#include "core/utf8_text.h"

#include <cstdint>
#include <cstring>

#include "core/file_utils.h"

void CopyUtf8Bounded(char* dst, const char* src, int n) {
  CopyTextBounded(dst, src, n);
  // Checked after the copy because the steps below read both strings.
  if (!dst || !src || n < 1) return;
  // The copy is taken to be an unchanged beginning of src, so src[count] is the first byte that
  // did not fit.
  size_t count = std::strlen(dst);
  // A continuation byte right after the cut means the last character was split: drop its lead.
  if (src[count] == '\0' || (static_cast<unsigned char>(src[count]) & 0xC0) != 0x80) return;
  while (count > 0 && (static_cast<unsigned char>(dst[count - 1]) & 0xC0) == 0x80) --count;
  // With the bytes 61 C3 A9 and n = 3 the copy holds 61 C3, and the next byte A9 is a
  // continuation. The loop has nothing to remove, this step drops the lead C3, and 61 remains.
  if (count > 0) --count;
  dst[count] = '\0';
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, code = lead & 0x07;
    } else {
      return false;
    }
    // The lead and its continuation bytes must all be present before the loop below reads them.
    if (text.size() - i <= static_cast<size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 and then to 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    // Smallest code point that needs each number of extra bytes; C0 80 decodes to 0, which is
    // below 0x80, and is refused as overlong.
    constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

std::string RemoveControlCharacters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // A run of breaks (CR LF, say) leaves one blank, so that the words on either side stay apart.
  bool breakPending = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Past the end this gives 0, which matches none of the byte ranges tested below.
    const auto next = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0; };
    if (c < 0x20 || c == 0x7F) {
      // Other control characters vanish without a blank, so a bell between two letters leaves them
      // joined.
      breakPending = breakPending || c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f';
      continue;
    }
    if (c == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) {
      breakPending = breakPending || next(1) == 0x85;  // NEL
      // Steps over the second byte of the pair; the loop itself steps over the first.
      ++i;
      continue;
    }
    if (c == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9)) {
      breakPending = true;
      i += 2;
      continue;
    }
    // The blank is written only when a kept character follows, so breaks at the start or end of
    // the text leave none. An existing blank on either side is not doubled.
    if (breakPending && !out.empty() && out.back() != ' ' && c != ' ') out.push_back(' ');
    breakPending = false;
    out.push_back(text[i]);
  }
  return out;
}
