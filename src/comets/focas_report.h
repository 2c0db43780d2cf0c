// The comet photometry's results file "comet_photometry_results_focas_format.txt": name line, ICQ
// line and three FoCAS-style tables, lines ending in CR LF.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "comets/coma_radius_result.h"

constexpr const char* kFocasResultsFile = "comet_photometry_results_focas_format.txt";

// The file's path in the application-data folder.
std::string GetFocasResultsPath();

// One magnitude measured by the report (0 and 0 when the measurement failed).
struct FocasMagnitude {
  double magnitude = 0;
  double error = 0;
};

// The Afrho row at a radius of 10,000 km.
struct FocasAfrhoRow {
  double apertureArcsec = 0;  // diameter of 10,000 km at the comet
  double magnitude = 0;
  double afrho = 0;  // cm; 0 when the measurement failed
  double afrhoError = 0;
  double logAfrho = 0.001;  // log10 of afrho, 0.001 below 1
};

// The diameter in arcsec of a 10,000 km radius at the comet.
double AfrhoApertureOf10000Km(double arcsecPerPixel, double deltaAU);
// The row from the aperture's measurement; a failed one (`measured` false) gives Afrho 0 and
// LOG 0.001 rather than a value computed from magnitude 0.
FocasAfrhoRow MakeFocasAfrhoRow(double arcsecPerPixel, double deltaAU, double rAU, double sunMag, bool measured,
                                FocasMagnitude measurement);
// The radius in pixels of the circle with the area of an s x s arcsec square.
double SquareEquivalentRadius(double sideArcsec, double arcsecPerPixel);

struct FocasReport {
  std::string cometName;
  std::string longName;
  double cometMidTime = 0;  // Unix seconds, UTC
  std::string icqLine;      // with its CR LF; empty when the ICQ block could not be made
  std::string observatoryCode;
  std::string catalogName;
  std::string bandText;
  double sunMag = -27.09;
  std::array<FocasMagnitude, 6> squares;  // 10x10 ... 60x60 arcsec
  double snr4 = 0;                          // signal-to-noise ratio of the 4-pixel measurement
  double skyBrightness = 0;                 // FC, mag per pixel
  int imageCount = 1;
  double fwhmArcsec = 0;
  double deltaAU = 0;
  double rAU = 0;
  FocasAfrhoRow afrho;
  bool includeMagErr = false;
  bool includeFluxValue = false;
  std::vector<COMA_RADIUS_RESULT> growth;  // increasing radius
};

// The whole file's text.
std::string FormatFocasReport(const FocasReport& report);
// Writes the text to GetFocasResultsPath through a temporary file; false with `error` set when it
// could not be written (the previous file then stays).
bool WriteFocasReportFile(const std::string& text, std::string* error);
