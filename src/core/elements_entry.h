// The orbital elements of one asteroid or comet as the element positions read them.
#pragma once

#include <cstdint>

// Source keys of element records.
constexpr int32_t kElementsSourceAsteroid = 100;
constexpr int32_t kElementsSourceComet = 200;
constexpr int32_t kElementsSourceCustom = 300;
constexpr int32_t kElementsSourceUncertainty = 600;

// Angles in degrees (J2000 ecliptic), distances in AU, daily motion in degrees per day. The
// comet position writes M, n and a back into the record.
struct ELEMENTS_ENTRY {
  int32_t source_key = 0;
  float H = 0;     // absolute magnitude
  float G = 0.15f;  // slope parameter of the H-G magnitude system
  int16_t epoch_year = 0;
  int16_t epoch_month = 0;
  int16_t epoch_day = 0;
  double M = 0;  // mean anomaly at the epoch
  double w = 0;  // argument of perihelion
  double N = 0;  // longitude of the ascending node
  double i = 0;  // inclination
  double e = 0;  // eccentricity
  double n = 0;  // daily motion
  double a = 0;  // semi-major axis
  // Comets: the perihelion date and the time of perihelion within that day, in hours.
  int16_t perihelion_year = 0;
  int8_t perihelion_month = 0;
  int8_t perihelion_day = 0;
  double perihelion_hour = 0;
  double q = 0;  // perihelion distance
};
