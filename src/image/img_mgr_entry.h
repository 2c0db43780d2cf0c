// IMG_MGR_ENTRY, one file of the image list with the facts its table shows.
#pragma once

#include <memory>
#include <string>

struct LINE_EPHEMERIS;

struct IMG_MGR_ENTRY {
  std::shared_ptr<LINE_EPHEMERIS> ephemeris;  // the target's ephemeris line; null until computed
  std::string path;                           // the FITS file (after conversion)
  double exposure = 0;                        // seconds, EXPTIME else EXPOSURE
  double obsTime = 0;                         // UTC seconds since 1970
  std::string dateTimeText;                   // "%i-%02i-%02i %02i:%02i:%06.3f"
  std::string mpcDateText;                    // the MPC date of time and exposure
  std::string filter;                         // filter band text, at most 29 characters
  double deltaMinutes = -1;                   // since the previous entry; -1 until numbered
  double elapsedMinutes = -1;                 // first exposure plus time since the first entry
  bool removeMark = false;                    // transient mark of the remove commands
  bool hasWCS = false;                        // the header holds a plate solution
  int width = 0;
  int height = 0;
  int bitpix = 0;
  int listIndex = -1;                         // position in the sorted list; -1 until numbered
  int flags = 0;                              // bit 0: flagged for removal by the user
};

constexpr int IMG_MGR_FLAG_REMOVE = 0x1;

class CImgData;
struct MID_EXPOSURE_RULE;

// Re-reads the entry's file: summary (time, date text, size, BITPIX, filter), exposure, whether a
// plate solution is present and the MPC date under the rule. scratch takes the exposure and
// plate-solution reads. A header that cannot be read leaves the entry as it was.
// Returns whether the file is a stacked image (a STACK card whose value begins with T or t).
bool ReadEntryFromFile(IMG_MGR_ENTRY& entry, CImgData& scratch, const MID_EXPOSURE_RULE& rule);
