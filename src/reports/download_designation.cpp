// Designation texts for downloads of published observations.
#include "reports/download_designation.h"

#include <cctype>
#include <cstring>

#include "orbits/element_columns.h"

bool HasDesignationChar(const std::string& text) {
  for (const char c : text) {
    // The cast is needed because isalnum is undefined for negative char values, which UTF-8 bytes
    // can be.
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '~') return true;
  }
  return false;
}

std::string StripBlanksAndParens(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (std::strchr(" \t\r\n()", c) == nullptr) out += c;
  }
  return out;
}

std::string EntryDownloadDesignation(const OBSERVATION_ENTRY& entry) {
  // strnlen keeps the read inside the array even if no terminator is present.
  const std::string permID(entry.permID, strnlen(entry.permID, sizeof entry.permID));
  // "(433) " gives "433"; a permID of only blanks or parentheses falls through to provID.
  if (HasDesignationChar(permID)) return StripBlanksAndParens(permID);
  std::string provID(entry.provID, strnlen(entry.provID, sizeof entry.provID));
  CutAtParenthesis(&provID);
  return provID;
}
