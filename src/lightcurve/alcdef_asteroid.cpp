// The light-curve archive's index lines and object paths.
#include "lightcurve/alcdef_asteroid.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Reads one line of the light-curve archive's index into a record and builds the download path for
// such a record. The two jobs share no state. ParseAlcdefIndexLine splits at commas and fills a
// local record that reaches the caller only when the field count is right; AlcdefObjectPath
// refuses unsuitable text and percent-encodes the rest.
template <size_t N>
void CopyIndexText(char (&field)[N], const std::string& text) {
  const size_t length = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

// Every byte but letters, digits and "-._~" as %XX: the text stays one path segment.
std::string EncodePathSegment(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // The byte must be unsigned: as a negative char, c >> 4 would index outside kHex. A space, 0x20,
  // becomes "%20".
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

bool ParseAlcdefIndexLine(const char* line, ALCDEF_ASTEROID* out) {
  const std::string text(line, std::strcspn(line, "\r\n"));
  std::vector<std::string> fields;
  size_t at = 0;
  // Empty fields count: "a,,b" gives three, and a trailing comma adds an empty last one.
  while (true) {
    const size_t comma = text.find(',', at);
    fields.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at).substr(0, 511));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  if (fields.size() != 16) return false;
  ALCDEF_ASTEROID a;
  // An empty or non-numeric field reads as 0.
  auto number = [&](int i) { return std::atof(fields[static_cast<size_t>(i)].c_str()); };
  a.number = std::atoi(fields[0].c_str());
  CopyIndexText(a.name, fields[1]);
  CopyIndexText(a.designation, fields[2]);
  CopyIndexText(a.text4, fields[3]);
  a.diameter = number(4);
  a.h = number(5);
  a.g = number(6);
  a.value8 = number(7);
  a.value9 = number(8);
  a.albedo = number(9);
  a.period = number(10);
  a.value12 = number(11);
  a.amplitude = number(12);
  a.lightCurves = std::atoi(fields[13].c_str());
  a.first = number(14);
  a.last = number(15);
  a.span = a.last - a.first;
  *out = a;
  return true;
}

std::string AlcdefObjectPath(const ALCDEF_ASTEROID& object) {
  std::string segment = "ALCDEF_";
  // Number 433 with the name Eros gives "/alcdef_files/ALCDEF_433%20Eros.txt"; without a name the
  // designation follows the number.
  if (object.number == kAlcdefNoNumber) {
    segment += object.designation;
  } else {
    segment += std::to_string(object.number) + " " + (object.name[0] != '\0' ? object.name : object.designation);
  }
  segment += ".txt";
  // Tested on the finished segment because EncodePathSegment lets dots through. Text ending in a
  // dot is refused as well, since ".txt" follows it.
  if (segment.find("..") != std::string::npos) return "";
  for (unsigned char c : segment) {
    if (c < 0x20 || c == 0x7F) return "";
  }
  return "/alcdef_files/" + EncodePathSegment(segment);
}
