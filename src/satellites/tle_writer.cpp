// The TLE line writers and the checksum column.
#include "satellites/tle_writer.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "satellites/tle_date.h"

namespace {

constexpr double kTleWriterRadToDeg = 57.29577951308232;

// The seven digits after the decimal point of the eccentricity printed with seven decimals. A
// value printed without a point (not a number) stays visible as its text instead.
std::string TleWriterEccentricityDigits(double eccentricity) {
  char text[64];
  std::snprintf(text, sizeof text, "%.7f", eccentricity);
  const char* point = std::strchr(text, '.');
  std::string digits = point ? std::string(point + 1) : std::string(text);
  digits.resize(7, ' ');
  return digits;
}

// Inclination to mean motion in the column layout of line 2 (columns 9 to 63) and the revolution
// number 0 with a placeholder checksum. Angles in degrees, mean motion in revolutions per day.
std::string TleWriterLine2Elements(double inclination, double node, double eccentricity,
                                   double argPerigee, double meanAnomaly, double meanMotion) {
  char text[256];
  std::snprintf(text, sizeof text, "%8.4lf %8.4lf %.7s %8.4lf %8.4lf %11.8lf    00", inclination,
                node, TleWriterEccentricityDigits(eccentricity).c_str(), argPerigee, meanAnomaly,
                meanMotion);
  return text;
}

}  // namespace

void ComputeTLEChecksum(std::string* line) {
  line->resize(68, ' ');
  line->push_back(static_cast<char>('0' + TLELineDigitSum(*line) % 10));
}

void WriteTLE(const TLE_RECORD& tle, std::string* line2) {
  line2->resize(8, ' ');
  *line2 += TleWriterLine2Elements(
      tle.inclination * kTleWriterRadToDeg, tle.node * kTleWriterRadToDeg, tle.eccentricity,
      tle.arg_perigee * kTleWriterRadToDeg, tle.mean_anomaly * kTleWriterRadToDeg,
      tle.mean_motion * 1440.0 / (2.0 * std::numbers::pi));
  ComputeTLEChecksum(line2);
}

void WriteInitialTLE(INITIAL_TLE_WORK* work) {
  TLE_DATE date{};
  date.SetFromJD(work->epoch);
  char text[256];
  std::snprintf(text, sizeof text, "1 %sU %-8s %014.8f 0.00000087  00000-0  50000-4 0    00",
                work->satellite_number, work->designator, date.epoch);
  work->output_line1 = text;
  ComputeTLEChecksum(&work->output_line1);
  work->output_line2 = std::string("2 ") + work->satellite_number + " ";
  work->output_line2 += TleWriterLine2Elements(
      work->inclination * kTleWriterRadToDeg, work->node * kTleWriterRadToDeg, work->eccentricity,
      work->arg_perigee * kTleWriterRadToDeg, work->mean_anomaly * kTleWriterRadToDeg,
      work->mean_motion);
  ComputeTLEChecksum(&work->output_line2);
}
