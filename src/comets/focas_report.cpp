// Composing and writing the FoCAS-style results file.
#include "comets/focas_report.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <numbers>
#include <span>

#include "calculators/compute_afrho.h"
#include "comets/icq_line.h"
#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/format_text.h"

namespace {

// Turns the measured values of a run into a fixed-width text report and writes it to the results
// path. The helpers for the 10,000 km aperture, the Afrho row and the square apertures supply
// numbers before the report is composed; FormatFocasReport then only lays out what the FocasReport
// holds. Its sections follow one order: name, optional ICQ line, observatory and catalogue, square
// magnitudes, Afrho, growth table. The lines composed here end in CR LF.
struct GrowthLayout {
  const char* header;
  const char* rule;
};

// The header and the rule belong together and must match the cells of GrowthRow, so a changed
// column width has to be changed in all four variants and there. Both functions must get the same
// two flags.
GrowthLayout GrowthTableLayout(bool magErr, bool flux) {
  if (magErr && flux)
    return {"Radius(px)  Radius(arcmin)   Radius(KM)  Afrho(CM)     +/-    Afrho(10k)     +/-    Mag   Mag_Err Flux\r\n",
            "----------+----------------+-----------+-----------+--------+------------+--------+------+-------+--------\r\n"};
  if (magErr)
    return {"Radius(px)  Radius(arcmin)   Radius(KM)  Afrho(CM)     +/-    Afrho(10k)     +/-    Mag   Mag_Err\r\n",
            "----------+----------------+-----------+-----------+--------+------------+--------+------+-------\r\n"};
  if (flux)
    return {"Radius(px)  Radius(arcmin)   Radius(KM)  Afrho(CM)     +/-    Afrho(10k)     +/-    Mag   Flux\r\n",
            "----------+----------------+-----------+-----------+--------+------------+--------+------+--------\r\n"};
  return {"Radius(px)  Radius(arcmin)   Radius(KM)  Afrho(CM)     +/-    Afrho(10k)     +/-    Mag  \r\n",
          "----------+----------------+-----------+-----------+--------+------------+--------+------\r\n"};
}

// The widths are minimums: a longer value is not cut but pushes the cells after it to the right.
std::string GrowthRow(const COMA_RADIUS_RESULT& r, bool magErr, bool flux) {
  std::string row = FormatText("%10.2f %16.2f %11.2f %11.2f   %6.2f %12.2f %8.2f %6.2f", r.radiusPx, r.radiusArcmin,
                           r.radiusKm, r.afrho, r.afrhoError, r.afrho10k, r.afrho10kError, r.magnitude);
  if (magErr) row += FormatText(" %7.3f", r.magError);
  if (magErr && flux) row += FormatText("  %7.1f", r.flux);
  if (!magErr && flux) row += FormatText(" %7.1f", r.flux);
  return row + "\r\n";
}

}  // namespace

// The writer below and the results window both take the path from here, so they use the same file.
std::string GetFocasResultsPath() { return GetAppDataDir() + "/" + kFocasResultsFile; }

// Returns a diameter in arcsec. At 1 arcsec per pixel and 1 AU a pixel spans about 725.3 km, so
// 10,000 km is 13.79 pixels and the result about 27.58. The scale and deltaAU must be above zero,
// since kmPerPixel is a divisor.
double AfrhoApertureOf10000Km(double arcsecPerPixel, double deltaAU) {
  const double kmPerPixel = std::tan(arcsecPerPixel / 3600.0 * std::numbers::pi / 180.0) * 149597870.691 * deltaAU;
  return 2.0 * arcsecPerPixel * (10000.0 / kmPerPixel);
}

FocasAfrhoRow MakeFocasAfrhoRow(double arcsecPerPixel, double deltaAU, double rAU, double sunMag, bool measured,
                                FocasMagnitude measurement) {
  FocasAfrhoRow row;
  row.apertureArcsec = AfrhoApertureOf10000Km(arcsecPerPixel, deltaAU);
  // Without a measurement the row still carries its aperture; the other values keep their
  // defaults.
  if (!measured) return row;
  const auto afrhoOf = [&](double mag) {
    return ComputeAfrho(row.apertureArcsec, rAU, deltaAU, sunMag, mag, arcsecPerPixel).afrho;
  };
  row.magnitude = measurement.magnitude;
  row.afrho = afrhoOf(measurement.magnitude);
  // The error is the full spread between the Afrho values at both ends of the magnitude error. A
  // larger magnitude means a fainter comet and a smaller Afrho, so the difference is negative
  // before fabs.
  row.afrhoError = std::fabs(afrhoOf(measurement.magnitude + measurement.error) -
                             afrhoOf(measurement.magnitude - measurement.error));
  // Below 1 the logarithm would be negative, or undefined at 0, so a fixed 0.001 stands in: 0.5
  // gives 0.001, while 100 gives 2.
  row.logAfrho = row.afrho < 1 ? 0.001 : std::log10(row.afrho);
  return row;
}

// The circle has the area of the square, pi * r * r = side * side: a side of 10 arcsec at 2 arcsec
// per pixel gives 5.64 arcsec, or 2.82 pixels.
double SquareEquivalentRadius(double sideArcsec, double arcsecPerPixel) {
  return std::sqrt(sideArcsec * sideArcsec / std::numbers::pi) / arcsecPerPixel;
}

std::string FormatFocasReport(const FocasReport& report) {
  std::string text;
  if (!report.cometName.empty() && !report.longName.empty())
    text += report.cometName + " (" + report.longName + ")\r\n";
  else if (!report.cometName.empty() || !report.longName.empty())
    text += report.cometName + report.longName + "\r\n";
  else
    text += "Unspecified comet name.\r\n";

  // An empty ICQ line drops the heading and the template too, so the template does not stand
  // alone.
  if (!report.icqLine.empty()) {
    text += "ICQ line:\r\n";
    text += kICQTemplateLine;
    text += report.icqLine;
  }
  text += "\r\n";
  text += "COD " + report.observatoryCode + "\r\n";
  text += "OBS\r\n";
  text += FormatText("CATALOG: %s - BAND: %s (Sun Mag=%.2f)\r\n", report.catalogName.c_str(), report.bandText.c_str(),
                 report.sunMag);
  text += "\r\n";

  // The cast drops fractions of a second, so 86399.9 prints as 23:59:59. gmtime_r gives UTC and
  // fills a local struct, which suits a call from a worker thread.
  const std::time_t seconds = static_cast<std::time_t>(report.cometMidTime);
  std::tm t{};
  gmtime_r(&seconds, &t);
  const char* name = report.cometName.c_str();
  const int day = t.tm_mday, month = t.tm_mon + 1, year = t.tm_year + 1900;
  const auto& sq = report.squares;
  const std::string code = report.observatoryCode;
  text += "                                   10x10  20x20  30x30  40x40  50x50  60x60   RSR   FC   COD\r\n";
  text += "COMET         UTC                    +/-    +/-    +/-    +/-    +/-    +/-     N  FWHM  CAT\r\n";
  text += "------------  -------------------  -----  -----  -----  -----  -----  -----  ----  ----  ---\r\n";
  text += FormatText("%-13s %02i/%02i/%i %02i:%02i:%02i  %5.2f  %5.2f  %5.2f  %5.2f  %5.2f  %5.2f %5.1f  %4.1f  %s\r\n",
                 name, day, month, year, t.tm_hour, t.tm_min, t.tm_sec, sq[0].magnitude, sq[1].magnitude,
                 sq[2].magnitude, sq[3].magnitude, sq[4].magnitude, sq[5].magnitude, report.snr4,
                 report.skyBrightness, code.c_str());
  // The starred row holds the errors under the magnitudes above, then the image count, FWHM and
  // catalogue. The count takes two spaces and width 4 where the row above has one space and width
  // 5, which keeps the next column aligned.
  text += FormatText("%-13s %02i/%02i/%i %02i:%02i:%02i* %5.2f  %5.2f  %5.2f  %5.2f  %5.2f  %5.2f  %4i  %4.1f  %s\r\n",
                 name, day, month, year, t.tm_hour, t.tm_min, t.tm_sec, sq[0].error, sq[1].error, sq[2].error,
                 sq[3].error, sq[4].error, sq[5].error, report.imageCount, report.fwhmArcsec,
                 report.catalogName.substr(0, 3).c_str());
  text += "\r\n";

  const FocasAfrhoRow& a = report.afrho;
  text += "                                                                     AFRHO         LOG\r\n";
  text += "COMET         UTC                   DELTA    r     AP \"   MAG   RSR    CM    +/-  AFRHO  OBS\r\n";
  text += "------------  -------------------   -----  -----  -----  -----  ---  -----  ----  -----  ---\r\n";
  // This table shows the signal-to-noise ratio as a whole number, with halves rounded up: 12.5
  // becomes 13, while the first table keeps one decimal.
  text += FormatText("%-13s %02i/%02i/%i %02i:%02i:%02i   %5.2f  %5.2f  %5.2f  %5.2f  %3i %6.0f %5.0f  %5.3f  %s\r\n", name,
                 day, month, year, t.tm_hour, t.tm_min, t.tm_sec, report.deltaAU, report.rAU, a.apertureArcsec,
                 a.magnitude, static_cast<int>(std::lround(report.snr4)), a.afrho, a.afrhoError, a.logAfrho,
                 code.c_str());
  text += "\r\n";

  const GrowthLayout layout = GrowthTableLayout(report.includeMagErr, report.includeFluxValue);
  text += layout.header;
  text += layout.rule;
  for (const COMA_RADIUS_RESULT& row : report.growth)
    text += GrowthRow(row, report.includeMagErr, report.includeFluxValue);
  return text;
}

bool WriteFocasReportFile(const std::string& text, std::string* error) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  return WriteFileAtomic(GetFocasResultsPath(), std::span<const uint8_t>(bytes, text.size()), error);
}
