// The ICQ line's field encoders.
#include "comets/icq_fields.h"

#include <cctype>
#include <cmath>
#include <string>

#include "core/format_text.h"

namespace {

// Turns a comet observation's name, times, sizes and codes into the text fields of the ICQ
// magnitude line. The functions share no state and depend on their arguments alone, so they can be
// called in any order. EncodeICQDesignation picks one of two encoders by whether the name holds a
// year, and both use WithFragment once a fragment letter is found. Widths matter, because callers
// join the fields by plain concatenation.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Position of the first four digits followed by a blank, or npos.
size_t FindYear(const std::string& name) {
  // Writing the bound as k + 4 < size keeps the blank's position inside the string and avoids
  // unsigned underflow for short names.
  for (size_t k = 0; k + 4 < name.size(); ++k) {
    if (IsDigit(name[k]) && IsDigit(name[k + 1]) && IsDigit(name[k + 2]) && IsDigit(name[k + 3]) &&
        name[k + 4] == ' ')
      return k;
  }
  return std::string::npos;
}

// Pads `text` to ten columns and puts the lower-case fragment letter in the eleventh.
std::string WithFragment(std::string text, char fragment) {
  text.resize(10, ' ');
  text.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(fragment))));
  return text;
}

std::string EncodeDated(std::string name) {
  std::erase(name, '_');
  // A year is still found here: the five characters matched by EncodeICQDesignation hold no
  // underscore, so erasing underscores leaves them adjacent.
  const size_t k = FindYear(name);
  char fragment = 0;
  const size_t dash = name.find_last_of('-');
  if (dash != std::string::npos && dash + 1 < name.size()) {
    bool capitals = true;
    // Only capitals up to the end of the name make a fragment: "Y4-B" gives 'B', a hyphenated
    // discoverer's name with lower-case letters gives none.
    for (size_t i = dash + 1; i < name.size(); ++i) capitals = capitals && std::isupper(static_cast<unsigned char>(name[i]));
    if (capitals) fragment = name[dash + 1];
  }
  std::string number;
  // The first two characters after the blank go to `letters`, so "LD2" splits into "LD" and "2"
  // while "F3" leaves `number` empty. The limit of nine digits keeps std::stoi within int.
  for (size_t i = k + 7; i < name.size() && IsDigit(name[i]) && number.size() < 9; ++i) number.push_back(name[i]);
  if (number.size() >= 3 && std::stoi(number) >= 100) {
    const int value = std::stoi(number);
    // Packs three digits into two columns: 271 gives 27 + 55 = 82, which is 'R', and the last
    // digit '1', hence "R1".
    number = std::string(1, static_cast<char>(value / 10 + 55)) + number[2];
  }
  const std::string year = name.substr(k, 4);
  const std::string letters = k + 5 < name.size() ? name.substr(k + 5, std::min<size_t>(2, name.size() - (k + 5))) : "";
  std::string text = std::string("  ") + (name.starts_with('P') ? 'P' : ' ') + std::to_string(std::stoi(year)) +
                     letters + number;
  return fragment ? WithFragment(text, fragment) : text;
}

std::string EncodeNumbered(const std::string& name) {
  size_t end = 0;
  while (end < name.size() && IsDigit(name[end])) ++end;
  const std::string digits = name.substr(0, end);
  char fragment = 0;
  // The type letter stands at `end`, so only a dash right after it counts: "73P-B" gives 'B', a
  // dash later in the name is ignored.
  if (end + 2 < name.size() && name[end + 1] == '-') fragment = name[end + 2];
  const bool interstellar = end < name.size() && name[end] == 'I';
  std::string text = FormatText("%3s", digits.c_str());
  if (interstellar) text.push_back('I');
  return fragment ? WithFragment(text, fragment) : text;
}

}  // namespace

std::string EncodeICQDesignation(const std::string& name) {
  // The year is tested first because "2019 LD2" also starts with a digit and EncodeNumbered would
  // reduce it to "2019".
  if (FindYear(name) != std::string::npos) return EncodeDated(name);
  if (!name.empty() && IsDigit(name[0])) return EncodeNumbered(name);
  return name;
}

std::string ICQExposureCode(double seconds) {
  // Rounding comes before the range test, so 999.6 s becomes 1000 and is written "A  0" in four
  // columns.
  const int n = static_cast<int>(seconds + 0.5);
  if (n <= 999) return FormatText("a%3i", n);
  return FormatText("%c%3i", 'A' + (n - 1000) / 1000, n % 1000);
}

std::string FormatComaDiameter(double arcmin) {
  // The three forms share a width of five columns: 0.3 gives " 0.30", 5 gives " 5.0 " and 20 gives
  // "  20 ".
  if (arcmin < 0.5) return FormatText(" %4.2f", arcmin);
  if (arcmin < 20) return FormatText("%4.1f ", arcmin);
  return FormatText("%4.0f ", arcmin);
}

std::string FormatICQTail(const CometTail& tail) {
  if (!tail.measured) return std::string(8, ' ');
  // Dropping the fraction keeps 359.7 at 359, where rounding would print 360.
  const int angle = static_cast<int>(tail.positionAngle);
  const double length = tail.lengthArcmin;
  // Arcsec below 0.2 arcmin, degrees from 99: 0.15 gives " 9.0s" and 120 gives " 2.00 ".
  // FormatTailLength and GetTailLengthUnit repeat these bounds; change them together or number and
  // unit disagree.
  if (length < 0.2) return FormatText("%4.1fs%3i", length * 60.0, angle);
  if (length < 99) return FormatText("%4.1fm%3i", length, angle);
  return FormatText("%5.2f %3i", length / 60.0, angle);
}

std::string FormatTailLength(const CometTail& tail) {
  if (!tail.measured) return "";
  const double length = tail.lengthArcmin;
  if (length < 0.2) return FormatText("%4.1f", length * 60.0);
  if (length < 99) return FormatText("%4.1f", length);
  return FormatText("%5.2f", length / 60.0);
}

std::string GetTailLengthUnit(const CometTail& tail) {
  if (!tail.measured) return "";
  return tail.lengthArcmin < 0.2 ? "s" : tail.lengthArcmin < 99 ? "m" : "d";
}

std::string FormatTailPA(const CometTail& tail) {
  return tail.measured ? FormatText("%i", static_cast<int>(tail.positionAngle)) : "";
}

std::string FormatMagError(double magError) {
  // NaN needs its own test, since comparing it with 0.01001 is false and it would be printed as it
  // is.
  return FormatText("%4.2f", std::isnan(magError) || magError < 0.01001 ? 0.01001 : magError);
}

std::string FormatCompStarMag(double compStarMag) { return FormatText("%4.1f", compStarMag); }

std::string FormatPixelSize(bool haveImage, double arcsecPerPixel) {
  return haveImage ? FormatText("%4.1fs%4.1f", arcsecPerPixel, arcsecPerPixel) : std::string(9, '?');
}

std::string FormatICQExposureAndComa(double starExposure, double cometExposure, double comaDiameterArcmin) {
  const std::string star = starExposure != cometExposure ? ICQExposureCode(starExposure) : std::string(4, ' ');
  return "I " + star + "C" + FormatText("%5.2f", comaDiameterArcmin) + "m";
}

std::string FormatICQInstrument(bool haveProfile, double apertureMetres, const std::string& telescopeCode,
                                double focalRatio, double cometExposure) {
  // Twelve is the width of the filled field with a one-letter code: 0.28 m, "L", 2.2 and 120 s
  // give " 28.0L 2a120".
  if (!haveProfile) return std::string(12, '?');
  return FormatText("%5.1f", apertureMetres * 100.0) + telescopeCode +
         FormatText("%2i", static_cast<int>(std::lround(focalRatio))) + ICQExposureCode(cometExposure);
}

int GetCalibrationCode(int calibrationIndex, const std::string* calstat) {
  if (calibrationIndex >= 1 && calibrationIndex <= 6) return calibrationIndex - 1;
  if (!calstat) return 0;
  const bool bias = calstat->find('B') != std::string::npos;
  const bool dark = calstat->find('D') != std::string::npos;
  const bool flat = calstat->find('F') != std::string::npos;
  // With a dark, the bias letter makes no difference: "BDF" and "DF" both give 5. Without one the
  // values add up, so "BF" gives 1 + 2 = 3.
  if (dark) return flat ? 5 : 4;
  return (bias ? 1 : 0) + (flat ? 2 : 0);
}

ICQRefAndMethod GetICQRefAndMethod(bool haveCatalog, int catalogCode, int bandCode) {
  ICQRefAndMethod result;
  if (!haveCatalog) return result;
  if (catalogCode == 103 || catalogCode == 104) {
    if (bandCode == 111) result.ref = "BP";
    if (bandCode == 110) result.ref = "RP";
    if (bandCode == 108) result.ref = "GG";
    return result;
  }
  struct BandCode {
    int band;
    char letter;
    char method;
  };
  constexpr BandCode kBands[] = {{100, 'B', 'D'}, {101, 'V', 'V'}, {102, 'R', 'k'}, {105, 'R', 'k'},
                                 {103, 'I', 'H'}, {106, 'I', 'H'}, {104, 'G', 'V'}, {107, 'Z', 'H'},
                                 {109, '?', 'U'}};
  // The loop overwrites the '?' in place: band 101 gives "AV" and 'V', while a band absent from
  // kBands keeps "A?" and 'C'.
  result.ref = "A?";
  for (const BandCode& entry : kBands) {
    if (entry.band == bandCode) {
      result.ref[1] = entry.letter;
      result.method = entry.method;
    }
  }
  return result;
}

double GetSunMagnitude(int bandCode) {
  switch (bandCode) {
    case 100: return -26.12;
    case 101: return -26.74;
    case 102: return -27.09;
    case 103: return -27.45;
    case 104: return -26.46;
    case 105: return -26.93;
    case 106: return -27.04;
    case 107: return -27.07;
    case 109: return -25.05;
    // Bands 108, 110 and 111 end up here and so get the same value as band 102.
    default: return -27.09;
  }
}
