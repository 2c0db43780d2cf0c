// One observatory profile: the site, the telescope and camera, and how FITS time stamps and pixel
// values of this setup are to be read.
#pragma once

#include <string>

#include "core/mid_exposure.h"
#include "core/observer_location_text.h"

constexpr int OBS_CAMERA_CCD = 100;
constexpr int OBS_CAMERA_CMOS = 101;
// The lowest identity a stored profile has.
constexpr int kFirstObservatoryId = 1000;

// Texts are NUL-terminated UTF-8; a field holds one character less than its array.
struct OBSERVATORY_INFO {
  char telescope_focal_ratio[100];  // as typed, e.g. "f/2.2"
  char name[100];
  char mpc_code[100];
  char telescope_design[100];       // e.g. "reflector"
  char label[256];                  // the user's name for the profile
  double date_obs_offset;           // seconds added to mid-exposure times when enabled
  double camera_readout_noise;
  double camera_thermal_noise;
  double camera_gain;
  double telescope_aperture;        // metres
  double rms_time;                  // seconds, reported when enable_rms_time
  double unc_time;                  // seconds, reported when enable_unc_time
  double value_qfactor;
  double value_bscale;
  double value_bzero;
  double height_in_meters;
  double latitude;                  // degrees 0 ... 90, hemisphere in state_lat_north
  double longitude;                 // degrees 0 ... 180, hemisphere in state_lon_east
  bool enable_date_obs_offset;
  bool apply_qfactor;
  bool override_bscale;
  bool override_bzero;
  bool marked;                      // selection mark of the settings window; never stored
  bool enable_rms_time;
  bool enable_unc_time;
  int date_obs_precision;           // 0, 1 or 2
  int date_obs_reference;           // the time stamp marks 0 beginning, 1 middle, 2 end of exposure
  int position_precision;           // 0 standard, 1 high
  int magnitude_precision;          // 0 standard, 1 high
  int camera_type;                  // OBS_CAMERA_CCD or OBS_CAMERA_CMOS
  int state_lat_north;              // 0 north, 1 south
  int state_lon_east;               // 0 east, 1 west
  int unique_id;                    // kFirstObservatoryId or more for a stored profile
  int observatory_status;           // 0 has a code, 1 applying ("XXX"), 3 temporary or roving ("247")
  int row_index;                    // row in the settings window's table; never stored
};

// Zeroes the record and sets the defaults (the site is the build's default site).
void InitObservatoryInfo(OBSERVATORY_INFO& info);

// "Beginning of Exposure", "Middle of Exposure" or "End of Exposure" by date_obs_reference;
// "<unknown>" for any other value.
std::string FormatTimeReference(const OBSERVATORY_INFO& info);

// The profile's time-stamp settings with the time reference in effect.
MID_EXPOSURE_RULE MidExposureRuleOf(const OBSERVATORY_INFO& info, int timeReference);
