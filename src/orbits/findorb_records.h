// The fixed-size records of an orbit computation: the orbit, the requested object (which comes back
// with its computed place), the statistics of an orbit fit and one residual row. They travel as
// their in-memory bytes in requests and in the result file, so every offset is pinned below.
#pragma once

#include <cstddef>
#include <cstdint>

// Orbit kind of a requested object given as a state vector (the other kinds are element-store keys).
constexpr int32_t kFindOrbOrbitStateVector = 700;

struct FINDORB_ORBIT {
  double epoch_jd;      // epoch of the state vector
  double state[6];      // heliocentric x, y, z, vx, vy, vz
  char name[64];
  double perihelion_jd;  // 0 when not given
  double elements_epoch_jd;
  double sigma[10];     // uncertainties of P, M, n, a, e, q, Q, i, w, node
  double reserved[3];
  double P;
  double M;     // degrees
  double n;     // negative when not available
  double a;     // AU; negative when not available
  double e;
  double q;     // AU
  double Q;     // AU; 0 when not available
  double i;     // degrees
  double w;     // argument of perihelion, degrees
  double node;  // degrees
  double H;
  double G;
};
static_assert(sizeof(FINDORB_ORBIT) == 336);
static_assert(offsetof(FINDORB_ORBIT, state) == 8);
static_assert(offsetof(FINDORB_ORBIT, name) == 56);
static_assert(offsetof(FINDORB_ORBIT, perihelion_jd) == 120);
static_assert(offsetof(FINDORB_ORBIT, elements_epoch_jd) == 128);
static_assert(offsetof(FINDORB_ORBIT, sigma) == 136);
static_assert(offsetof(FINDORB_ORBIT, reserved) == 216);
static_assert(offsetof(FINDORB_ORBIT, P) == 240);
static_assert(offsetof(FINDORB_ORBIT, n) == 256);
static_assert(offsetof(FINDORB_ORBIT, Q) == 288);
static_assert(offsetof(FINDORB_ORBIT, node) == 312);
static_assert(offsetof(FINDORB_ORBIT, G) == 328);

// How an orbit record describes its object.
enum class FindOrbOrbitForm { kStateVector, kMinorPlanet, kComet };
// A state vector when any component differs from 0; else mean elements when M and a both differ
// from 0; else perihelion elements.
FindOrbOrbitForm ClassifyFindOrbOrbit(const FINDORB_ORBIT& orbit);

struct FINDORB_OBJECT_RECORD {
  int32_t orbit_kind;  // element-store source key, or kFindOrbOrbitStateVector
  char designation[12];
  char number[12];
  char name[50];
  char pad0[2];
  double epoch_jd;
  double perihelion_jd;  // 0 for minor planets
  double q;
  double M;     // or x of a state vector
  double a;     // or y
  double e;     // or z
  double i;     // or vx
  double w;     // or vy
  double node;  // or vz
  int16_t epoch_year, epoch_month, epoch_day;
  char pad1[2];
  float H, G;
  // Computed values; zero in requests.
  double ra, dec, mag, speed, pa, distance;
  double further_a[4];
  double further_b[2];
  double altitude, azimuth, sun_altitude, further_c, moon_altitude, further_d;
  double point_jd;
  int16_t position_valid;
  char reserved[54];
};
static_assert(sizeof(FINDORB_OBJECT_RECORD) == 376);
static_assert(offsetof(FINDORB_OBJECT_RECORD, designation) == 4);
static_assert(offsetof(FINDORB_OBJECT_RECORD, number) == 16);
static_assert(offsetof(FINDORB_OBJECT_RECORD, name) == 28);
static_assert(offsetof(FINDORB_OBJECT_RECORD, epoch_jd) == 80);
static_assert(offsetof(FINDORB_OBJECT_RECORD, M) == 104);
static_assert(offsetof(FINDORB_OBJECT_RECORD, node) == 144);
static_assert(offsetof(FINDORB_OBJECT_RECORD, epoch_year) == 152);
static_assert(offsetof(FINDORB_OBJECT_RECORD, H) == 160);
static_assert(offsetof(FINDORB_OBJECT_RECORD, ra) == 168);
static_assert(offsetof(FINDORB_OBJECT_RECORD, distance) == 208);
static_assert(offsetof(FINDORB_OBJECT_RECORD, further_a) == 216);
static_assert(offsetof(FINDORB_OBJECT_RECORD, further_b) == 248);
static_assert(offsetof(FINDORB_OBJECT_RECORD, altitude) == 264);
static_assert(offsetof(FINDORB_OBJECT_RECORD, moon_altitude) == 296);
static_assert(offsetof(FINDORB_OBJECT_RECORD, point_jd) == 312);
static_assert(offsetof(FINDORB_OBJECT_RECORD, position_valid) == 320);
static_assert(offsetof(FINDORB_OBJECT_RECORD, reserved) == 322);

struct FINDORB_ORBIT_STATS {
  double rms;
  double weighted_rms;
  double U;
  double neo_probability;  // a fraction
  double reserved0;
  double moid[8];  // Mercury to Neptune
  double first_obs_jd;
  double last_obs_jd;
  int32_t reserved1;
  int32_t used_count;
  int32_t obs_count;  // residual rows that follow
  int32_t reserved2;
};
static_assert(sizeof(FINDORB_ORBIT_STATS) == 136);
static_assert(offsetof(FINDORB_ORBIT_STATS, moid) == 40);
static_assert(offsetof(FINDORB_ORBIT_STATS, first_obs_jd) == 104);
static_assert(offsetof(FINDORB_ORBIT_STATS, used_count) == 124);
static_assert(offsetof(FINDORB_ORBIT_STATS, obs_count) == 128);

struct FINDORB_ONLINE_RESIDUAL {
  double jd;
  char obs_code[20];
  char pad0[4];
  double ra, dec;  // degrees
  double reserved0;
  double residual_ra, residual_dec;
  double reserved1;
  char text_a[6];
  char text_b[13];
  char pad1[5];
  double reserved2[5];
  double rate;  // arcminutes per hour
  double pa;    // degrees
  double mag;   // 99 or more when none
  double mag_residual;
  double reserved3;
  // -1 when not available:
  double elongation, phase, altitude, azimuth, sun_altitude, sun_azimuth;
  double time_value;
  double time_sigma;  // seconds
  double shift_value;
  double shift_sigma;
  char text_c[5];
  char pad2[3];
  int32_t reserved4;
  int32_t used;  // 1 used in the fit, 0 left out
  double delta;  // AU
  double r;      // AU
};
static_assert(sizeof(FINDORB_ONLINE_RESIDUAL) == 296);
static_assert(offsetof(FINDORB_ONLINE_RESIDUAL, obs_code) == 8);
static_assert(offsetof(FINDORB_ONLINE_RESIDUAL, ra) == 32);
static_assert(offsetof(FINDORB_ONLINE_RESIDUAL, residual_ra) == 56);
static_assert(offsetof(FINDORB_ONLINE_RESIDUAL, text_a) == 80);
static_assert(offsetof(FINDORB_ONLINE_RESIDUAL, text_b) == 86);
static_assert(offsetof(FINDORB_ONLINE_RESIDUAL, reserved2) == 104);
static_assert(offsetof(FINDORB_ONLINE_RESIDUAL, rate) == 144);
static_assert(offsetof(FINDORB_ONLINE_RESIDUAL, elongation) == 184);
static_assert(offsetof(FINDORB_ONLINE_RESIDUAL, shift_sigma) == 256);
static_assert(offsetof(FINDORB_ONLINE_RESIDUAL, text_c) == 264);
static_assert(offsetof(FINDORB_ONLINE_RESIDUAL, used) == 276);
static_assert(offsetof(FINDORB_ONLINE_RESIDUAL, r) == 288);
