// Parsing and looking up the observatory-code list.
#include "orbits/obs_codes.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "core/app_data_paths.h"
#include "core/text_trim.h"
#include "orbits/element_columns.h"

namespace {

// Turns the fixed-column code page into entries and finds them by code. LoadObsCodes feeds the
// file line by line to ParseObsCodeLine, which appends an entry only when code and name are usable
// and calls GeocentricToGeodetic to derive latitude and height. The path functions choose between
// the downloaded and the shipped page. No state is kept between calls: the list belongs to the
// caller, and CountObsCodes parses the whole file again.
constexpr size_t kObsCodeMaxName = 255;

}  // namespace

std::string GetObsCodesFilePath() { return GetAppDataDir() + "/obs_codes.txt"; }

std::string GetShippedObsCodesFilePath() {
  std::string path;
  GetResourcePath("000_misc/ObsCodes.html", path);
  return path;
}

std::string GetObsCodesReadPath() {
  std::error_code ec;
  const std::string downloaded = GetObsCodesFilePath();
  // With the error code passed in, exists does not throw; a failed check reads as "not there" and
  // selects the shipped list.
  return std::filesystem::exists(downloaded, ec) ? downloaded : GetShippedObsCodesFilePath();
}

double GeocentricToGeodetic(double* height, double a, double b, double r, double z) {
  const double absR = std::fabs(r);
  const double absZ = std::fabs(z);
  // On the axis the divisions by a * absR below would be divisions by zero, so the pole is
  // answered directly.
  if (r == 0.0) {
    *height = absZ - b;
    return z < 0 ? -std::numbers::pi / 2 : std::numbers::pi / 2;
  }
  const double c = a * a - b * b;
  // The solution works on absolute values, as if in the first quadrant; the signs of r and z are
  // put back at the end.
  const double E = (b * absZ - c) / (a * absR);
  const double F = (b * absZ + c) / (a * absR);
  const double P = 4.0 * (E * F + 1.0) / 3.0;
  const double Q = 2.0 * (E * E - F * F);
  const double D = P * P * P + Q * Q;
  double v;
  // v is a real root of v^3 + 3Pv + 2Q = 0. A negative D implies a negative P, so the square root
  // of -P in the other branch is real.
  if (D >= 0) {
    const double s = std::sqrt(D);
    v = std::cbrt(s - Q) - std::cbrt(s + Q);
  } else {
    const double root = std::sqrt(-P);
    v = 2.0 * root * std::cos(std::acos(Q / (P * root)) / 3.0);
  }
  const double G = (std::sqrt(E * E + v) + E) / 2.0;
  // For a = 1, r = 1, z = 0: E = -F, v = 0 and G = 0, so t = 1, which gives latitude 0 and height
  // 0.
  const double t = std::sqrt(G * G + (F - v * G) / (2.0 * G - E)) - G;
  double latitude = std::atan2(a * (1.0 - t * t), 2.0 * b * t);
  *height = (absR - a * t) * std::cos(latitude) + (absZ - b) * std::sin(latitude);
  if (r < 0) latitude = std::numbers::pi - latitude;
  if (z < 0) latitude = -latitude;
  return latitude;
}

void ParseObsCodeLine(const std::string& line, ObsCodeList* list) {
  if (line.size() < 5) return;
  OBS_CODE_ENTRY entry;
  entry.code = CopyColumns(line, 1, 4);
  TrimSpaces(entry.code);
  if (line.size() > 30) {
    // The explicit length 3 keeps the NUL in the search set. Without a terminator the count
    // becomes huge and substr stops at the end of the line.
    entry.name = line.substr(30, line.find_first_of(std::string_view("\0\n\r", 3), 30) - 30);
  }
  if (entry.code.size() < 2 || entry.name.size() < 2) return;
  if (entry.name.size() > kObsCodeMaxName) entry.name.resize(kObsCodeMaxName);
  entry.longitude = ColumnNumber(line, 5, 13);
  // East longitudes from 0 to 360 are folded: 289.5 becomes -70.5, and 180 becomes -180.
  if (entry.longitude >= 180.0) entry.longitude -= 360.0;
  entry.rho_cos_phi = ColumnNumber(line, 14, 21);
  entry.rho_sin_phi = ColumnNumber(line, 22, 30);
  // With both constants 0 there is no place on the ground to derive; the conversion would report a
  // pole at minus the polar radius, so latitude and height keep their 0.
  if (entry.rho_cos_phi != 0.0 || entry.rho_sin_phi != 0.0) {
    double height = 0;
    const double latitude = GeocentricToGeodetic(&height, 1.0, kObsCodePolarRatio, entry.rho_cos_phi, entry.rho_sin_phi);
    entry.latitude = latitude * 180.0 / std::numbers::pi;
    entry.height = height * kObsCodeEarthRadius;
  }
  if (entry.code == "Code") return;
  list->push_back(std::move(entry));
}

bool LoadObsCodes(const std::string& path, ObsCodeList* list) {
  list->clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() > 4095) line.resize(4095);
    ParseObsCodeLine(line, list);
  }
  return true;
}

const OBS_CODE_ENTRY* FindObsCode(const ObsCodeList& list, const std::string& code) {
  for (const auto& entry : list) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

int CountObsCodes(const std::string& path) {
  ObsCodeList list;
  if (!LoadObsCodes(path, &list)) return 0;
  return static_cast<int>(list.size());
}
