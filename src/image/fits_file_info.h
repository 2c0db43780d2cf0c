// Values of one FITS file's header read without keeping an image: size, time, exposure, CCD
// temperature, filter and pier side. Each reads the primary header only, never the data.
#pragma once

#include <string>

#include "image/fits_header.h"

// EXPTIME, else EXPOSURE, into *exposure (0 when neither); whether one was found.
bool GetHeaderExposure(const CFITSHeader& header, double* exposure);
// CCD-TEMP, else SET-TEMP, into *temperature (0 when neither); whether one was found.
bool GetHeaderCCDTemperature(const CFITSHeader& header, double* temperature);
// 1 for a PIERSIDE value WEST, 2 for EAST (any case), else 0.
int GetHeaderPierSide(const CFITSHeader& header);

// BITPIX, NAXIS1 and NAXIS2; each output is left untouched when its card is missing. Whether
// the header was read.
bool ReadFITSDimensions(const std::string& path, int* bitpix, int* naxis1, int* naxis2);
// Observation time (0 when none); whether a date keyword was found.
bool ReadFITSObsTime(const std::string& path, double* t);
// Observation time and exposure (0 first); true only when the header, a date keyword and an
// exposure were all found.
bool ReadFITSTimeAndExposure(const std::string& path, double* t, double* exposure);
// The value (0 first); whether one of the two keywords was found.
bool ReadFITSExposure(const std::string& path, double* exposure);
bool ReadFITSCCDTemperature(const std::string& path, double* temperature);

struct FITS_FILE_SUMMARY {
  bool stack = false;      // STACK begins with T or t
  double obsTime = 0;
  FITS_DATE_PARTS date;
  int bitpix = 0;
  int naxis1 = 0;
  int naxis2 = 0;
  std::string filter = "---";  // through the filter source
  int pierSide = 0;        // 1 west, 2 east, else 0
};
// The summary of the image list's rows; whether the header was read.
bool ReadFITSSummary(const std::string& path, FITS_FILE_SUMMARY* summary);
