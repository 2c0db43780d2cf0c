// Defaults and small conversions of an observatory profile.
#include "core/observatory_info.h"

#include <cstring>

#include "core/file_utils.h"

// The default site is a setting of the build (-D on the compiler command line); the Royal
// Observatory at Greenwich unless the build names another.
#ifndef NORVEX_DEFAULT_SITE_LATITUDE
#define NORVEX_DEFAULT_SITE_LATITUDE 51.4769
#endif
#ifndef NORVEX_DEFAULT_SITE_LONGITUDE
// Degrees without a sign; the hemisphere comes from NORVEX_DEFAULT_SITE_WEST, so a build that
// names another site has to set the two together.
#define NORVEX_DEFAULT_SITE_LONGITUDE 0.0005
#endif
#ifndef NORVEX_DEFAULT_SITE_HEIGHT
#define NORVEX_DEFAULT_SITE_HEIGHT 46.0
#endif
#ifndef NORVEX_DEFAULT_SITE_SOUTH
// 0 for north, 1 for south, as state_lat_north stores it.
#define NORVEX_DEFAULT_SITE_SOUTH 0
#endif
#ifndef NORVEX_DEFAULT_SITE_WEST
#define NORVEX_DEFAULT_SITE_WEST 1
#endif

void InitObservatoryInfo(OBSERVATORY_INFO& info) {
  // Clearing the whole record sets the fields not named below to 0 or empty: time stamps mark the
  // beginning, switches are off, and unique_id is below kFirstObservatoryId until the list assigns
  // one. This requires the struct to stay free of members with constructors, such as std::string.
  std::memset(&info, 0, sizeof info);
  CopyTextBounded(info.telescope_focal_ratio, "f/2.2", sizeof info.telescope_focal_ratio);
  CopyTextBounded(info.name, "Name of observatory", sizeof info.name);
  CopyTextBounded(info.telescope_design, "reflector", sizeof info.telescope_design);
  info.camera_readout_noise = 13.0;
  info.camera_gain = 1.0;
  info.telescope_aperture = 0.36;
  info.value_qfactor = 1.0;
  info.value_bscale = 1.0;
  // By the FITS rule bzero + bscale * stored, 1 and 32768 turn signed 16-bit values -32768 ...
  // 32767 into 0 ... 65535.
  info.value_bzero = 32768.0;
  info.height_in_meters = NORVEX_DEFAULT_SITE_HEIGHT;
  info.latitude = NORVEX_DEFAULT_SITE_LATITUDE;
  info.longitude = NORVEX_DEFAULT_SITE_LONGITUDE;
  info.state_lat_north = NORVEX_DEFAULT_SITE_SOUTH;
  info.state_lon_east = NORVEX_DEFAULT_SITE_WEST;
  info.camera_type = OBS_CAMERA_CCD;
}

std::string FormatTimeReference(const OBSERVATORY_INFO& info) {
  switch (info.date_obs_reference) {
    case 0: return "Beginning of Exposure";
    case 1: return "Middle of Exposure";
    case 2: return "End of Exposure";
    default: return "<unknown>";
  }
}

// The reference is a separate argument so that a caller can pass 1 for a stacked image;
// date_obs_reference is not consulted here.
MID_EXPOSURE_RULE MidExposureRuleOf(const OBSERVATORY_INFO& info, int timeReference) {
  MID_EXPOSURE_RULE rule;
  rule.time_reference = timeReference;
  rule.enable_date_obs_offset = info.enable_date_obs_offset;
  rule.date_obs_offset = info.date_obs_offset;
  rule.date_obs_precision = info.date_obs_precision;
  return rule;
}
