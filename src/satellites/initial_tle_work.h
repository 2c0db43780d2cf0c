// INITIAL_TLE_WORK, the working record of one initial-TLE computation: the observations it reads,
// the state at the epoch, the mean elements derived from it and the two lines written from them.
#pragma once

#include <string>

// Positions in Earth radii, velocities in Earth radii per minute, angles in radians.
struct INITIAL_TLE_WORK {
  std::string observation_lines[3];  // IOD lines 1, 2 and 3 (3 empty with two observations)
  std::string station_line;
  std::string output_line1;
  std::string output_line2;
  char designator[9] = "0000000";
  char satellite_number[6] = "";  // columns 1-5 of the first observation line
  double position[3] = {0, 0, 0};
  double velocity[3] = {0, 0, 0};
  double epoch = 0;  // Julian date (UTC)
  double eccentricity = 0;
  double inclination = 0;
  double node = 0;
  double arg_perigee = 0;
  double mean_anomaly = 0;
  double mean_motion = 0;  // Kozai mean motion, revolutions per day
  double site_latitude = 0;   // degrees
  double site_longitude = 0;  // degrees east
  double site_elevation = 0;  // metres
  int observation_count = 0;
};
