// Text helpers of the transform engine.
#include "transforms/transform_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/atomic_file_writer.h"

// Cuts text into line pieces and reads numbers out of fields and notes, keeping no state between
// calls. ForEachStrippedLine wraps ForEachLinePiece and trims the line end from each piece, while
// GetNoteValue finds its key through ToLowerAscii and leaves the number to LeadingDecimal. Line
// ends do not count towards the piece limit: 5000 characters and a newline arrive as 4094
// characters, then 906 with the newline.
void ForEachLinePiece(const std::string& text, const std::function<void(const std::string&)>& fn) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    end = end == std::string::npos ? text.size() : end + 1;
    // A piece holds at most kTransformLinePiece characters before its line end.
    size_t content = end - pos;
    if (content > 0 && text[end - 1] == '\n') --content;
    if (content > 0 && text[pos + content - 1] == '\r') --content;
    if (content > kTransformLinePiece) end = pos + kTransformLinePiece;
    fn(text.substr(pos, end - pos));
    pos = end;
  }
}

void ForEachStrippedLine(const std::string& text, const std::function<void(const std::string&)>& fn) {
  ForEachLinePiece(text, [&](const std::string& piece) {
    std::string line = piece;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    fn(line);
  });
}

std::string ToLowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool ContainsIgnoringCase(const std::string& haystack, const std::string& needle) {
  return ToLowerAscii(haystack).find(ToLowerAscii(needle)) != std::string::npos;
}

double LeadingDecimal(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  size_t j = i;
  if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
  // Turns away words that strtod would accept, such as "inf" and "nan", so that they give 0 too.
  if (j >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) return 0;
  return std::strtod(text.c_str() + i, nullptr);
}

bool GetNoteValue(const std::string& notes, const char* key, double* value) {
  // Lower-casing keeps the length, so a position found in the copy also fits notes itself.
  const size_t at = ToLowerAscii(notes).find(ToLowerAscii(key));
  if (at == std::string::npos) return false;
  // With key "KEY" in "KEY=12.5|", start is 4 and bar is 8, so "12.5" is read.
  const size_t start = at + std::char_traits<char>::length(key) + 1;
  if (start > notes.size()) return false;
  const size_t bar = notes.find('|', start);
  // A value without a closing bar is refused, and *value then keeps what it held.
  if (bar == std::string::npos || bar == start || bar - start > 1023) return false;
  *value = LeadingDecimal(notes.substr(start, bar - start));
  return true;
}

bool WriteTextAtomic(const std::string& path, const std::string& text) {
  return WriteFileAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
