// Reading and filtering the Horizons major-body list.
#include "orbits/jpl_major_body_list.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/file_ptr.h"

namespace {

// Reads a fixed-width table: a line counts as a body by its length and its first nine columns, and
// is then cut into fields purely by column position. The two filters are applied later to the
// stored fields, so narrowing the list never reads the file again.
constexpr size_t kMajorBodyLinePiece = 1022;

// Here first and last count from 1 and are both included, so 12 to 45 takes 34 characters from
// offset 11. The line must reach column first, since substr throws beyond the end. Zero-filling
// and the N - 1 limit keep the field terminated.
template <size_t N>
void CopyMajorBodyColumns(const std::string& line, size_t first, size_t last, char (&field)[N]) {
  std::memset(field, 0, N);
  const std::string text = line.substr(first - 1, last - first + 1);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The digit is required so that blank columns or a row of dashes do not pass as a body; a negative
// number such as -31 does pass.
bool IsMajorBodyIdentifier(const std::string& columns) {
  bool digit = false;
  for (char c : columns) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
    } else if (c != ' ' && c != '-') {
      return false;
    }
  }
  return digit;
}

bool ContainsIgnoringCase(const char* text, const std::string& what) {
  const std::string haystack(text);
  return std::search(haystack.begin(), haystack.end(), what.begin(), what.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         }) != haystack.end();
}

}  // namespace

std::vector<JPL_MAJORBODY> ReadMajorBodyList(const std::string& replyPath) {
  std::vector<JPL_MAJORBODY> bodies;
  std::unique_ptr<FILE, FileCloser> f(fopen(replyPath.c_str(), "r"));
  if (!f) return bodies;
  // The extra byte holds the terminating zero. A longer line arrives in several pieces, and each
  // piece is judged as a line of its own.
  char piece[kMajorBodyLinePiece + 1];
  while (fgets(piece, sizeof piece, f.get()) != nullptr) {
    std::string line(piece);
    // Without a line end find_first_of gives npos, at which erase would throw; the minimum turns
    // it into the line's length, so nothing is removed.
    line.erase(std::min(line.size(), line.find_first_of("\r\n")));
    // Measured after the line end is cut, 80 characters guarantee that every column up to 79
    // exists for the copies below.
    if (line.size() < 80 || !IsMajorBodyIdentifier(line.substr(0, 9))) continue;
    JPL_MAJORBODY body;
    CopyMajorBodyColumns(line, 1, 9, body.identifierText);
    CopyMajorBodyColumns(line, 12, 45, body.name);
    CopyMajorBodyColumns(line, 60, 79, body.alias);
    body.item = -1;
    body.identifier = std::atoi(body.identifierText);
    bodies.push_back(body);
  }
  return bodies;
}

bool MajorBodyMatches(const JPL_MAJORBODY& body, const std::string& name, const std::string& alias) {
  // An empty filter has to be tested first: searching an empty field for an empty text returns the
  // field's end, which ContainsIgnoringCase takes as not found.
  return (name.empty() || ContainsIgnoringCase(body.name, name)) &&
         (alias.empty() || ContainsIgnoringCase(body.alias, alias));
}
