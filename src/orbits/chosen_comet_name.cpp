// The split of a comet's designation and the stored-name file.
#include "orbits/chosen_comet_name.h"

#include <array>
#include <cctype>
#include <cstring>

#include "image/horizons_target_name.h"
#include "orbits/element_columns.h"

namespace {

// "1P" to "99999999P": 1 to 8 digits, then P, at the start of the text.
bool IsNumberedPeriodicComet(const char* number, size_t size) {
  // The scan is bounded by size because the field may lack a terminator. "1P" stops at one digit
  // with P next; nine digits before the P are too many.
  size_t digits = 0;
  while (digits < size && std::isdigit(static_cast<unsigned char>(number[digits]))) ++digits;
  return digits >= 1 && digits <= 8 && digits < size && number[digits] == 'P';
}

}  // namespace

// Both outputs are emptied first, so a false return leaves no text from an earlier call.
bool SplitCometDesignation(const OBJ_KNOWN& record, std::string* designation, std::string* name) {
  designation->clear();
  name->clear();
  if (IsNumberedPeriodicComet(record.number, sizeof record.number)) {
    *designation = TrimBlanks(std::string_view(record.number, strnlen(record.number, sizeof record.number)));
    *name = TrimBlanks(std::string_view(record.name, strnlen(record.name, sizeof record.name)));
    return true;
  }
  // The extra zero byte terminates the copy even when the name fills its whole field.
  std::array<char, sizeof record.name + 1> text{};
  std::memcpy(text.data(), record.name, sizeof record.name);
  const size_t end = strnlen(text.data(), sizeof record.name);
  // Rejoins a split name: "C/2020 F3", a zero, then "(NEOWISE)" becomes "C/2020 F3 (NEOWISE)". The
  // bound keeps the look-ahead at index 49 or below.
  if (end < 49 && text[end + 1] == '(') text[end] = ' ';
  const std::string full(text.data());
  if (full.size() < 2 || full[1] != '/' || std::strchr("CPDA", full[0]) == nullptr || full[0] == '\0') return false;
  const size_t open = full.find('(');
  if (open == std::string::npos) {
    *designation = TrimBlanks(full);
    return true;
  }
  *designation = TrimBlanks(std::string_view(full).substr(0, open));
  std::string inside = full.substr(open + 1);
  // Drops the last character whatever it is: "NEOWISE)" becomes "NEOWISE". The empty test covers a
  // name ending in "(", where pop_back would be undefined.
  if (!inside.empty()) inside.pop_back();
  *name = TrimBlanks(inside);
  return true;
}

void StoreChosenCometName(const OBJ_KNOWN& record) {
  std::string designation, name;
  if (SplitCometDesignation(record, &designation, &name)) WriteStoredCometName(designation, name);
}
