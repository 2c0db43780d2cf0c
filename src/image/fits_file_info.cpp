// Header-only reads of single values of a FITS file.
#include "image/fits_file_info.h"

#include <strings.h>

#include "image/filter_band_source.h"

namespace {

// The first of two keywords that exists gives *value; 0 and false when neither does.
bool GetFirstDouble(const CFITSHeader& header, const char* first, const char* second, double* value) {
  *value = 0;
  // The second keyword is looked up only when the first gives no number, so EXPTIME outranks
  // EXPOSURE and CCD-TEMP outranks SET-TEMP.
  return header.GetDouble(first, value) || header.GetDouble(second, value);
}

bool ReadHeaderOnly(const std::string& path, CFITSHeader* header) { return header->ReadFile(path, false); }

}  // namespace

bool GetHeaderExposure(const CFITSHeader& header, double* exposure) {
  return GetFirstDouble(header, "EXPTIME", "EXPOSURE", exposure);
}

bool GetHeaderCCDTemperature(const CFITSHeader& header, double* temperature) {
  return GetFirstDouble(header, "CCD-TEMP", "SET-TEMP", temperature);
}

// Gives 1 for west and 2 for east in any letter case. A missing keyword and any other text both
// give 0.
int GetHeaderPierSide(const CFITSHeader& header) {
  const char* rest = header.GetValueText("PIERSIDE");
  if (!rest) return 0;
  const std::string value = ParseFITSValue(rest);
  if (strcasecmp(value.c_str(), "WEST") == 0) return 1;
  if (strcasecmp(value.c_str(), "EAST") == 0) return 2;
  return 0;
}

bool ReadFITSDimensions(const std::string& path, int* bitpix, int* naxis1, int* naxis2) {
  CFITSHeader header;
  if (!ReadHeaderOnly(path, &header)) return false;
  // The three results are ignored, so true means only that the header was read. Nothing presets
  // the outputs here, so callers should initialise them to notice a missing keyword.
  header.GetInt("BITPIX", bitpix);
  header.GetInt("NAXIS1", naxis1);
  header.GetInt("NAXIS2", naxis2);
  return true;
}

bool ReadFITSObsTime(const std::string& path, double* t) {
  *t = 0;
  CFITSHeader header;
  return ReadHeaderOnly(path, &header) && header.GetObsTime(t);
}

bool ReadFITSTimeAndExposure(const std::string& path, double* t, double* exposure) {
  *t = 0;
  *exposure = 0;
  CFITSHeader header;
  if (!ReadHeaderOnly(path, &header)) return false;
  // Two separate statements, because joining the calls with && would skip the exposure when the
  // time is missing. Either value can thus be filled although the result is false.
  const bool hasTime = header.GetObsTime(t);
  const bool hasExposure = GetHeaderExposure(header, exposure);
  return hasTime && hasExposure;
}

bool ReadFITSExposure(const std::string& path, double* exposure) {
  *exposure = 0;
  CFITSHeader header;
  return ReadHeaderOnly(path, &header) && GetHeaderExposure(header, exposure);
}

bool ReadFITSCCDTemperature(const std::string& path, double* temperature) {
  *temperature = 0;
  CFITSHeader header;
  return ReadHeaderOnly(path, &header) && GetHeaderCCDTemperature(header, temperature);
}

bool ReadFITSSummary(const std::string& path, FITS_FILE_SUMMARY* summary) {
  *summary = FITS_FILE_SUMMARY{};
  CFITSHeader header;
  if (!ReadHeaderOnly(path, &header)) return false;
  if (const char* stack = header.GetValueText("STACK")) {
    const std::string value = ParseFITSValue(stack);
    // Only the first letter counts, so T and true both mark a stack, while an empty value does
    // not.
    summary->stack = !value.empty() && (value[0] == 'T' || value[0] == 't');
  }
  // From here on a missing keyword is no failure: the field is left to its default or to what the
  // getter sets, and the summary still returns true.
  header.GetObsTime(&summary->obsTime);
  header.GetDateParts(&summary->date);
  header.GetInt("BITPIX", &summary->bitpix);
  header.GetInt("NAXIS1", &summary->naxis1);
  header.GetInt("NAXIS2", &summary->naxis2);
  std::string keyword;
  // The keyword is required by the call but not kept. With the built-in source, a header without a
  // filter gives the text "---".
  GetFilterBandSource().ReadFilterValue(header, &keyword, &summary->filter);
  summary->pierSide = GetHeaderPierSide(header);
  return true;
}
