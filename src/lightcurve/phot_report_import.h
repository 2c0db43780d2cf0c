// Photometry reports read back: the report's header and rows, and their conversion into a one-block
// ALCDEF file with placeholder values for what a report does not hold.
#pragma once

#include <string>
#include <vector>

#include "lightcurve/phot_report_converter.h"

struct PHOT_REPORT_ROW {
  double jd;
  double mag;
  char magBand[4];
  char filter[4];
  double snr;
  double zeroPoint;
  char catalog[20];
  char designation[36];
};

struct PHOT_REPORT {
  char observer[256];
  char obsCode[256];
  char contact[256];
  char telescope[256];
  char exposure[256];  // read, not used by the conversion
  std::vector<PHOT_REPORT_ROW> rows;
};

// Reads the report at reportPath and writes it converted to "phot_report_converted_to_alcdef.txt" of
// the application-data folder, whose path goes to *outputPath; false (after its message) when the
// report cannot be read, holds no row, or the output cannot be written.
bool ImportPhotReport(const std::string& reportPath, std::string* outputPath);
// Reads the report into *report (header texts "unspecified" where a label is missing); false when
// the file cannot be opened. Texts longer than their fields are cut.
bool ReadPhotReport(const std::string& reportPath, PHOT_REPORT* report);
// Writes the report (at least one row) as an ALCDEF file; false (after its message) when the file
// cannot be opened.
bool ConvertReport(const PHOT_REPORT& report, const std::string& outputPath);

// The converter the photometry window uses.
class PhotReportImporter final : public PhotReportConverter {
 public:
  bool ImportPhotReport(const std::string& reportPath, std::string* alcdefPath) override {
    return ::ImportPhotReport(reportPath, alcdefPath);
  }
};
