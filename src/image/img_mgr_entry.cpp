// Filling an image-list entry from its FITS file.
#include "image/img_mgr_entry.h"

#include <cstdio>

#include "core/date_texts.h"
#include "core/mid_exposure.h"
#include "image/fits_file_info.h"
#include "image/img_data.h"

namespace {

// Fills a list entry from the summary of its file, then uses a scratch image object to read the
// exposure and plate solution, and last derives the MPC date from the time and exposure just
// stored.
constexpr size_t kFilterTextMax = 29;

std::string FormatDateTime(const FITS_DATE_PARTS& d) {
  char text[128];
  // Width 6 pads the seconds, so 5 s plus 0.25 prints as "05.250".
  std::snprintf(text, sizeof text, "%i-%02i-%02i %02i:%02i:%06.3f", d.year, d.month, d.day, d.hour, d.minute,
                d.second + d.fraction);
  return text;
}

}  // namespace

bool ReadEntryFromFile(IMG_MGR_ENTRY& entry, CImgData& scratch, const MID_EXPOSURE_RULE& rule) {
  FITS_FILE_SUMMARY summary;
  // The caller gets false here and for a readable file that is not a stack.
  if (!ReadFITSSummary(entry.path, &summary)) return false;
  entry.obsTime = summary.obsTime;
  entry.dateTimeText = FormatDateTime(summary.date);
  entry.width = summary.naxis1;
  entry.height = summary.naxis2;
  entry.bitpix = summary.bitpix;
  entry.filter = summary.filter.substr(0, kFilterTextMax);
  scratch.LoadExposure(entry.path);
  entry.exposure = scratch.GetExposure();
  entry.hasWCS = scratch.LoadWCSFromFile(entry.path);
  char mpcDate[kDateTextSize] = {};
  FormatMPCDate(rule, mpcDate, entry.obsTime, entry.obsTime, entry.exposure, entry.exposure);
  entry.mpcDateText = mpcDate;
  return summary.stack;
}
