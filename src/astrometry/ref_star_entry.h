// A catalogue star handed to the image measurements: its position and the distance between it
// and its measured image.
#pragma once

constexpr double kRefStarNotMeasured = 9999999999.0;

struct REF_STAR_ENTRY {
  double ra = 0;   // degrees
  double dec = 0;  // degrees
  // Degrees between the catalogue and the measured position; kRefStarNotMeasured until measured.
  double measuredDistance = kRefStarNotMeasured;
};
