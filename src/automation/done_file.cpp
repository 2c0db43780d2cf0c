// Values, text, writing and look-up of the auto-run's completion file.
#include "automation/done_file.h"

#include <cstdio>
#include <fstream>
#include <span>

#include "core/atomic_file_writer.h"
#include "image/fits_header.h"
#include "image/img_data.h"

namespace {

// The line end is added after formatting, so a number too long for the buffer is cut but the line
// still ends properly. "FWHM=%f" with 2.5 gives "FWHM=2.500000".
std::string Line(const char* format, double value) {
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  return std::string(text) + "\r\n";
}

// A card's value without quotes. A quoted string runs to its closing quote (a doubled quote is
// one quote), so a '/' inside it belongs to the value; trailing blanks are dropped.
std::string CardValue(const std::string& rest) {
  const size_t open = rest.find_first_not_of(" =");
  if (open == std::string::npos || rest[open] != '\'') return ParseFITSValue(rest);
  std::string value;
  // For = 'M''31 / b  ' / note, the doubled quote becomes one, the next single quote ends the
  // loop, and the result is M'31 / b.
  for (size_t i = open + 1; i < rest.size(); ++i) {
    if (rest[i] == '\'') {
      if (i + 1 < rest.size() && rest[i + 1] == '\'') {
        value += '\'';
        ++i;
        continue;
      }
      break;
    }
    value += rest[i];
  }
  // When the value is empty or all blanks, find_last_not_of returns npos; adding 1 wraps to 0 and
  // the whole string is erased.
  value.erase(value.find_last_not_of(' ') + 1);
  return value;
}

// No value means the keyword is absent. A keyword with an empty string gives an empty value, and
// FormatDoneFile still writes its line.
std::optional<std::string> KeywordValue(const CFITSHeader& header, const char* keyword) {
  std::string rest;
  if (!header.GetText(keyword, &rest)) return std::nullopt;
  return CardValue(rest);
}

std::optional<double> KeywordNumber(const CFITSHeader& header, const char* keyword) {
  double value = 0;
  if (!header.GetDouble(keyword, &value)) return std::nullopt;
  return value;
}

}  // namespace

// An observation time of 0 counts as unknown and leaves dateObs untouched. With a header, its five
// values are overwritten even when a keyword is missing, which clears what stood there; with a
// null header they stay.
void FillDoneFileImageValues(const CImgData& image, const CFITSHeader* header, DONE_FILE_VALUES* v) {
  if (image.GetObsTime() != 0) v->dateObs = image.GetObsTime();
  if (image.HasWCS()) {
    DONE_FILE_FIELD field;
    image.ComputeFieldSize(&field.widthArcmin, &field.heightArcmin, &field.diagArcmin);
    image.GetCenterRaDec(&field.centreRa, &field.centreDec);
    field.plateScale = image.GetPixelScale();
    v->field = field;
  }
  if (header == nullptr) return;
  v->limMag = KeywordNumber(*header, "T_LIMMAG");
  v->pltRes = KeywordNumber(*header, "T_PLTRES");
  v->fwhm = KeywordNumber(*header, "T_FWHM");
  v->observer = KeywordValue(*header, "OBSERVER");
  v->targetName = KeywordValue(*header, "TAR_NAME");
}

bool FillDoneFileValuesFromFile(const std::string& path, DONE_FILE_VALUES* values) {
  CFITSHeader header;
  if (!header.ReadFile(path, false)) return false;
  int width = 0, height = 0;
  header.GetInt("NAXIS1", &width);
  header.GetInt("NAXIS2", &height);
  // If no time is found, start stays 0, which FillDoneFileImageValues skips.
  double start = 0;
  header.GetObsTime(&start);
  CImgData image;
  image.SetSize(width, height);
  image.SetObsTime(start);
  // A failed WCS load is no error: the WCS is marked valid just after a load that worked, and the
  // function returns true either way.
  if (image.LoadWCSFromFile(path)) {
    image.SetWCSValid(true);
    image.UpdateScaleAndRotation();
  }
  FillDoneFileImageValues(image, &header, values);
  return true;
}

std::string FormatDoneFile(const DONE_FILE_VALUES& v) {
  std::string text;
  // Unwritten outputs take precedence in the first line. With 2 of them and 3 skipped frames it
  // says incomplete, and the frames still appear below as FRAMES_SKIPPED=3.
  if (v.unwrittenOutputs != 0) {
    text = "Autorun incomplete: " + std::to_string(v.unwrittenOutputs) + " output file(s) could not be written.\r\n";
  } else if (v.skippedFrames != 0) {
    text = "Autorun complete: " + std::to_string(v.skippedFrames) + " unreadable frame(s) skipped.\r\n";
  } else {
    text = "Autorun complete.\r\n";
  }
  // 90 seconds give "1.50 minutes (90 seconds)" and PROC_TIME=90. With no time the text says not
  // applicable, yet PROC_TIME is still written, as 0.
  if (v.trackSeconds) {
    char line[128];
    std::snprintf(line, sizeof line, "Track time: %.2f minutes (%i seconds)\r\n", *v.trackSeconds / 60.0,
                  *v.trackSeconds);
    text += line;
  } else {
    text += "Track time: Not applicable.\r\n";
  }
  if (v.fastTracks) text += "FAST_TRACKER=YES\r\n";
  if (v.dateObs) text += Line("DATE_OBS=%f", *v.dateObs);
  if (v.field) {
    text += Line("WIDTH_ARCMIN=%f", v.field->widthArcmin);
    text += Line("HEIGHT_ARCMIN=%f", v.field->heightArcmin);
    text += Line("DIAG_ARCMIN=%f", v.field->diagArcmin);
    text += Line("CTR_RA=%f", v.field->centreRa);
    text += Line("CTR_DE=%f", v.field->centreDec);
    text += Line("PLATE_SCALE=%f", v.field->plateScale);
  }
  text += "PROC_TIME=" + std::to_string(v.trackSeconds.value_or(0)) + "\r\n";
  if (v.limMag) text += Line("LIM_MAG=%f", *v.limMag);
  if (v.pltRes) text += Line("PLT_RES=%f", *v.pltRes);
  if (v.fwhm) text += Line("FWHM=%f", *v.fwhm);
  if (v.observer) text += "OBSERVER=" + *v.observer + "\r\n";
  if (v.targetName) text += "TAR_NAME=" + *v.targetName + "\r\n";
  if (v.observatoryId) text += "T_OBS_ID=" + std::to_string(*v.observatoryId) + "\r\n";
  if (v.leftOutObservations > 0) text += "OBS_LEFT_OUT=" + std::to_string(v.leftOutObservations) + "\r\n";
  if (v.skippedFrames > 0) text += "FRAMES_SKIPPED=" + std::to_string(v.skippedFrames) + "\r\n";
  return text;
}

bool WriteDoneFile(const std::string& outputDir, const DONE_FILE_VALUES& values, std::string* error) {
  const std::string text = FormatDoneFile(values);
  // The span merely views the bytes of text, so text has to be a named string that outlives the
  // call.
  return WriteFileAtomic(outputDir + "/done.txt",
                         std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

// The result tells whether the file could be opened, not whether the key was found. A missing key
// leaves *out unchanged, so callers should set it beforehand.
bool ReadDoneFileValue(const std::string& folder, const std::string& key, std::string* out) {
  std::ifstream in(folder + "/done.txt", std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The key ends at the first '=', so later ones belong to the value: "TAR_NAME=a=b" yields
    // "a=b". Lines without '=', such as the opening one, are skipped, and the first match ends the
    // search.
    const size_t equals = line.find('=');
    if (equals == std::string::npos || line.compare(0, equals, key) != 0 || equals != key.size()) continue;
    *out = line.substr(equals + 1);
    break;
  }
  return true;
}
