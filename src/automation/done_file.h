// "done.txt", the completion file of an unattended run: its values (the run's track time and the
// first image's time, field, centre, scale and quality keywords), its text in CR LF lines, and the
// look-up of one key=value line.
#pragma once

#include <optional>
#include <string>

class CImgData;
class CFITSHeader;

// The first image's field from its plate solution.
struct DONE_FILE_FIELD {
  double widthArcmin = 0, heightArcmin = 0, diagArcmin = 0;
  double centreRa = 0, centreDec = 0;  // degrees, RA 0 ... 360
  double plateScale = 0;               // arcseconds per pixel
};

// A value nobody measured is absent, and its line is left out of the file: a 0 there would read
// as a measurement.
struct DONE_FILE_VALUES {
  std::optional<int> trackSeconds;  // elapsed tracking seconds; none unless a tracker run has metadata
  bool fastTracks = false;          // the Z.A.Z.O. track list is not empty
  std::optional<double> dateObs;    // UTC seconds since 1970; none without an observation time
  std::optional<DONE_FILE_FIELD> field;  // none without a plate solution
  std::optional<double> limMag, pltRes, fwhm;  // T_LIMMAG, T_PLTRES, T_FWHM; none when missing
  std::optional<std::string> observer, targetName;  // OBSERVER, TAR_NAME values without quotes
  std::optional<int> observatoryId;                 // the active observatory profile
  int unwrittenOutputs = 0;  // outputs of the run that could not be written; the first line says so
  int leftOutObservations = 0;  // observations off their track's line, left out of the reports
  int skippedFrames = 0;        // frames of the dataset refused as unreadable
};

// The image values from an image with its plate solution, size and time, and from its header
// (null: no keyword lines).
void FillDoneFileImageValues(const CImgData& image, const CFITSHeader* header, DONE_FILE_VALUES* values);
// The same, read from the image's file when no image is loaded; false (values untouched) when the
// file cannot be read. The time is the header's DATE-OBS.
bool FillDoneFileValuesFromFile(const std::string& path, DONE_FILE_VALUES* values);

// The text of the file, every line ended by CR LF; the lines of absent values are left out. The
// first line is "Autorun complete.", for a run that skipped unreadable frames "Autorun complete:
// N unreadable frame(s) skipped." (and the line "FRAMES_SKIPPED=N"), or for a run with unwritten
// outputs "Autorun incomplete: N output file(s) could not be written." A run that left
// observations out of its reports, off their track's line, says how many on the line
// "OBS_LEFT_OUT=N".
std::string FormatDoneFile(const DONE_FILE_VALUES& values);
// Writes outputDir/"done.txt" through a temporary file; false, with *error when given, when it
// could not be written.
bool WriteDoneFile(const std::string& outputDir, const DONE_FILE_VALUES& values, std::string* error = nullptr);
// Looks key up in folder/"done.txt": true when the file opened, *out then holding the value of
// the first line whose text before its first '=' equals key (untouched when none does). The value
// runs to the end of the line (a further '=' belongs to it).
bool ReadDoneFileValue(const std::string& folder, const std::string& key, std::string* out);
