// IMG_STAT: one catalogue star measured in the image the viewer shows, compared with the
// catalogue. The image statistics tool makes it and hands it to the report, which owns it once
// delivered. Sky positions in degrees, residuals in arcseconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// The report's messages. The controller's code table lists 32817 and 32818 under the names of
// their other receivers; each code reaches only the receiver it is sent to.
constexpr int MSG_IMG_STATS_ROW = 32817;   // wParam: Max Stars, lParam: an IMG_STAT (handed over)
constexpr int MSG_IMG_STATS_DONE = 32818;  // the collection has ended

struct IMG_STAT {
  double in_x, in_y;    // catalogue star projected through image 0's plate solution (pixels)
  double ct_x, ct_y;    // measured centroid (pixels)
  double tRA, tDE;      // catalogue position
  double cRA, cDE;      // measured position
  double eRA;           // (tRA - cRA) x 3600 x cos(tDE)
  double eDE;           // (tDE - cDE) x 3600
  double MaxRes;        // max(|eRA|, |eDE|)
  double tMag, cMag;    // catalogue and measured magnitude
  double dMag, adMag;   // tMag - cMag and its absolute value
  double Flux;          // net aperture flux x gain (electrons)
  double FWHM;
  double SNR_Obj;       // the aperture's signal-to-noise ratio
  double SNR_Pk;        // the aperture's normalised peak level
  double SNR_Second;    // the aperture's second signal-to-noise figure; kept, not shown
  int32_t row;          // 1-based arrival order, set by the report
};
static_assert(std::is_trivially_copyable_v<IMG_STAT>);
static_assert(offsetof(IMG_STAT, in_x) == 0);
static_assert(offsetof(IMG_STAT, eRA) == 64);
static_assert(offsetof(IMG_STAT, Flux) == 120);
static_assert(offsetof(IMG_STAT, SNR_Second) == 152);
static_assert(offsetof(IMG_STAT, row) == 160);
static_assert(sizeof(IMG_STAT) == 168);
