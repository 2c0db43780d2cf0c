// Building the designation field of MPC 80-column lines.
#include "reports/designation_field.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "calculators/packed_designation.h"

namespace {

constexpr size_t kPackedSize = 50;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The character after the first "-" of text; NUL when there is none.
char AfterFirstDash(const char* text) {
  const char* dash = std::strchr(text, '-');
  return dash ? dash[1] : '\0';
}

// The comet fragment letter, lower case, from permID ("73P-B") or a comet-style provID
// ("D/1993 F2-B"); NUL when there is none.
char FragmentLetter(const char* permID, const char* provID) {
  char letter = '\0';
  if (std::strchr(permID, '-') != nullptr) {
    letter = AfterFirstDash(permID);
  } else if (provID[0] != '\0' && provID[1] == '/') {
    letter = AfterFirstDash(provID);
  }
  return static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
}

// The packed form of a readable designation, or the text itself when it cannot be packed.
std::string PackedOrAsIs(const char* text) {
  char packed[kPackedSize];
  return PackDesignation(text, packed, sizeof packed) ? packed : text;
}

// text padded with blanks on the right to at least width characters (never cut).
std::string LeftAligned(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

}  // namespace

std::string MakeDesignationField(const char* permID, const char* provID, const char* trkSub,
                                 bool temporaryOnly) {
  const char fragment = FragmentLetter(permID, provID);
  std::string number, designation;
  if (permID[0] != '\0') {
    char packed[kPackedSize];
    number = PackNumber(permID, packed, sizeof packed) ? packed : permID;
  } else if (provID[0] != '\0') {
    designation = PackedOrAsIs(provID);
  } else {
    designation = trkSub;
  }
  if (temporaryOnly) {
    number.clear();
    designation = trkSub;
  }
  if (designation.size() > 1 && designation[1] == '/') {
    char packed[kPackedSize];
    designation = PackDesignation(designation.c_str(), packed, sizeof packed) ? packed : "";
  }
  size_t width = std::min<size_t>(designation.size(), 9);
  if (width < 8) width = 7;
  const std::string cutDesignation = LeftAligned(designation.substr(0, width), width);

  std::string field;
  size_t digits = 0;
  while (digits < number.size() && IsDigit(number[digits])) ++digits;
  if (digits > 0 && digits < number.size() && digits <= 15) {
    // A numbered comet such as 73P: the number with leading zeros, then its type letter.
    char head[64];
    std::snprintf(head, sizeof head, "%0*lld%c", static_cast<int>(11 - width),
                  std::stoll(number.substr(0, digits)), number[digits]);
    field = head + cutDesignation;
  } else if (designation.size() > 4 && designation[4] == '-') {
    field = LeftAligned(designation, 12);
  } else {
    field = LeftAligned(number, 12 - width) + cutDesignation;
  }
  if (fragment != '\0') {
    field.resize(12, ' ');
    field[11] = fragment;
  }
  return field;
}
