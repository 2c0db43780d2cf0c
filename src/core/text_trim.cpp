// Trimming and cutting of texts.
#include "core/text_trim.h"

// The result points into the caller's characters and is valid only as long as they are.
std::string_view TrimmedView(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // With npos as its start, substr would throw.
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

void TrimSpaces(std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  // A character other than a blank exists here, so the search succeeds.
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, first);
}

void TruncateAtLastChar(std::string& text, char c) {
  // The character c goes too: "a.b.c" cut at '.' leaves "a.b".
  if (const size_t at = text.rfind(c); at != std::string::npos) text.resize(at);
}
