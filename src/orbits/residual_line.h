// One line of the orbit program's residual file "000_resids.txt": twelve tab-separated columns
// kept as text, with the observation time and the two residuals read as numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FINDORB_RESIDUAL_LINE {
  char observation[200];
  char date_text[56];  // "%04i %02i %02.5f"
  int64_t time;        // seconds since 1970 (UTC), the fraction of a second dropped
  char station[20];
  char ra[20];
  char dec[20];
  char ra_residual_text[20];
  char dec_residual_text[20];
  char column11[20];
  char column12[20];
  uint8_t flag;  // 1 when column 5 is not 0
  double ra_residual;   // arcseconds
  double dec_residual;  // arcseconds
  char track_id[56];
};

using ResidualLines = std::vector<FINDORB_RESIDUAL_LINE>;

// Appends the record of a line of exactly 12 tab-separated columns; other lines add nothing.
void ParseResidualLine(const std::string& line, const std::string& trackId, ResidualLines* list);
// The magnitude of an angle in arcseconds: its digits and decimal points read as a number, times
// 3600 when a "d" occurs, else times 60 when an apostrophe occurs; 0 without digits.
double ParseAngleArcsec(const std::string& text);
