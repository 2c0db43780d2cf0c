// COMA_RADIUS_RESULT: the measurement of one aperture radius of the coma's growth curve.
#pragma once

#include <type_traits>

struct COMA_RADIUS_RESULT {
  double radiusPx;
  double radiusArcmin;
  double radiusKm;         // from the pixel scale and delta
  double radiusKmAfrho;    // as the Afrho routine returned it
  double afrho;            // cm
  double afrhoError;       // cm
  double afrho10k;         // Afrho at 10,000 km, cm
  double afrho10kError;
  double magnitude;
  double magError;
  double flux;  // net flux, ADU
};
static_assert(std::is_trivially_copyable_v<COMA_RADIUS_RESULT>);
static_assert(sizeof(COMA_RADIUS_RESULT) == 11 * sizeof(double));
