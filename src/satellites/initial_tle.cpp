// Initial TLE: reading the observations, the two-observation circular state, the three-observation
// f and g refinement and the choice between the two runs of the element conversion.
#include "satellites/initial_tle.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "core/file_utils.h"
#include "satellites/observer_site.h"
#include "satellites/orbit_math.h"
#include "satellites/state_to_mean_elements.h"
#include "satellites/tle_date.h"
#include "satellites/tle_writer.h"

namespace {

// Turns two or three IOD lines and a station line into the two lines of a TLE. read_obs fills
// parallel arrays with three numbers per observation: date and angles, line of sight, and site.
// The first two observations give a circular starting state, which a third one refines, and
// StateToMeanElements converts the state to elements. ComputeInitialTLE does all this twice, on
// separate copies of the work record with different stopping rules, and keeps one run. Lengths are
// Earth radii; velocities are per canonical time unit inside the solvers and per minute in the
// conversion.
constexpr double kInitXKE = 0.0743669161;               // ER^1.5 per minute
// Tied to kInitXKE: 0.0743669161 times 1440 minutes is about 107.088 units a day, and its inverse
// is about 0.009338. Changing one constant without the other would make speeds and times disagree.
constexpr double kInitCanonicalDays = 0.0093380977083333;  // one canonical time unit in days
constexpr double kInitDegToRad = 0.0174532925199433;
constexpr double kInitPi = std::numbers::pi;
constexpr double kInitArcsecToRad = kInitDegToRad / 3600.0;
// The refinement loop counts from 0 up to and including this number, so it can run 2001 rounds.
constexpr int kInitMaxRefineRounds = 2000;
// The estimated range's refinement moves 1% a step; it converges in a few thousand steps when it
// converges at all.
constexpr int kInitMaxRangeSteps = 100000;

// Turns (ra, dec) by the equatorial rotation of angles zeta, z and theta (radians, in place).
void InitRotateDirection(double* ra, double* dec, double zeta, double z, double cosTheta,
                         double sinTheta) {
  const double cosDec = std::cos(*dec), sinDec = std::sin(*dec);
  // a, b and c are the components of the turned unit vector. All three are computed before ra and
  // dec are overwritten, since each needs the old angles.
  const double a = cosDec * std::sin(*ra + zeta);
  const double b = cosTheta * cosDec * std::cos(*ra + zeta) - sinTheta * sinDec;
  const double c = sinTheta * cosDec * std::cos(*ra + zeta) + cosTheta * sinDec;
  double alpha = std::atan(a / b);
  // atan covers only -90 to 90 degrees, so a negative b needs half a turn more: a = 0.5 and b =
  // -0.5 give -45, then 135 degrees.
  if (b < 0) alpha += kInitPi;
  *ra = alpha + z;
  double delta = std::asin(c);
  // Near the poles asin changes steeply and loses digits, so above 1.4 radians (about 80 degrees)
  // the angle comes from the equatorial part, with the sign of c.
  if (std::fabs(delta) > 1.4) delta = std::copysign(std::acos(std::sqrt(a * a + b * b)), c);
  *dec = delta;
}

// B1950.0 to J2000.0 with fixed angles.
void InitB1950ToJ2000(double* ra, double* dec) {
  InitRotateDirection(ra, dec, 0.0055878713278878, 0.0055888307019922, 0.9999881997782917,
                      0.004858014426849006);
}

// J2000.0 to the mean equator and equinox of jd with the IAU 1976 angles.
void InitJ2000ToDate(double* ra, double* dec, double jd) {
  // Julian centuries since J2000.0. For jd 2455197.5 the difference is 3652.5 days, so t is 0.1
  // and zeta comes to about 230.62 arcseconds.
  const double t = (jd - 2451545.0) / 36525.0;
  const double zeta = (2306.2181 + 0.30188 * t + 0.017998 * t * t) * t * kInitArcsecToRad;
  const double z = (2306.2181 + 1.09468 * t + 0.018203 * t * t) * t * kInitArcsecToRad;
  const double theta = (2004.3109 - 0.42665 * t - 0.041833 * t * t) * t * kInitArcsecToRad;
  InitRotateDirection(ra, dec, zeta, z, std::cos(theta), std::sin(theta));
}

// The digit of a column, -1 for anything else.
int InitDigitAt(const char* line, int column) {
  // Columns count from 1, so column 45 is line[44]. The zero padding of a short line gives -1.
  const char c = line[column - 1];
  return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The vector must not have zero length, or the division leaves values that are not numbers.
void InitUnitVector(double v[3]) {
  const double length = Vector3Length(v);
  for (int k = 0; k < 3; ++k) v[k] /= length;
}

// The two points at range R and the circular speed (ER per canonical time unit) between them.
void InitPointsAndSpeed(const double* sites, const double* lineOfSight, double dt, double R,
                        double p1[3], double p2[3], double* speed) {
  // Offset 3 selects the second observation. Both points lie R from the Earth's centre, so their
  // dot product over R squared is the cosine of the angle between them. The arc divided by the
  // time is the speed: R = 1.1, an angle of 0.1 and dt = 0.001 days give about 1.027.
  PointAtGeocentricDistance(sites, lineOfSight, R, p1);
  PointAtGeocentricDistance(sites + 3, lineOfSight + 3, R, p2);
  *speed = std::acos(Dot3(p1, p2) / (R * R)) * R * kInitCanonicalDays / dt;
}

// Whether an f or g coefficient is usable (not beyond 1e9 and a number).
bool InitCoefficientStable(double x) { return std::fabs(x) <= 1e9; }

}  // namespace

bool MatchStation(INITIAL_TLE_WORK* work, const char* observationLine) {
  int station = 0;
  if (std::sscanf(observationLine + 16, "%4d", &station) != 1) return false;
  int number = 0;
  char code[64] = "";
  double latitude = 0, longitude = 0, elevation = 0;
  // All five fields must be read before the site is stored. The width 63 leaves room for the end
  // of the string in code.
  if (std::sscanf(work->station_line.c_str(), "%d %63s %lf %lf %lf", &number, code, &latitude,
                  &longitude, &elevation) != 5)
    return false;
  work->site_latitude = latitude;
  // fmod keeps the sign: 370 becomes 10, but -75 stays -75.
  work->site_longitude = std::fmod(longitude, 360.0);
  work->site_elevation = elevation;
  // The site has been stored by now even if the numbers differ, so a caller must go by the result
  // and not by the fields.
  return number == station;
}

std::string IODLineDesignator(std::string_view line) {
  std::string packed;
  // The std::min keeps substr from throwing on a line shorter than six characters. Dropping blanks
  // turns "96 029C  " into "96029C".
  for (const char c : line.substr(std::min<size_t>(6, line.size()), 9)) {
    if (c != ' ') packed += c;
  }
  const auto digits = [&](size_t from, size_t count) {
    return std::all_of(packed.begin() + from, packed.begin() + from + count,
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  const bool letters = std::all_of(packed.begin() + std::min<size_t>(5, packed.size()), packed.end(),
                                   [](char c) { return c >= 'A' && c <= 'Z'; });
  // The size is tested first because digits(0, 5) would read past the end of a shorter text. Five
  // digits and one to three letters pass, so "96029C" is returned and "96029" gives an empty
  // string.
  if (packed.size() < 6 || packed.size() > 8 || !digits(0, 5) || !letters) return "";
  return packed;
}

bool read_obs(INITIAL_TLE_WORK* work, const char* lines, double* angles, double* lineOfSight,
              double* sites) {
  // The TLE names the object the first line names, "0000000" when that line gives no designation.
  const std::string designator = IODLineDesignator(std::string_view(lines, strnlen(lines, kInitialTLEObsSlot)));
  if (!designator.empty()) CopyTextBounded(work->designator, designator.c_str(), sizeof work->designator);
  for (int i = 0; i < work->observation_count; ++i) {
    const char* line = lines + i * kInitialTLEObsSlot;
    // Taken from the start of lines, not from the current line, so the first observation's number
    // stands for the whole set.
    std::memcpy(work->satellite_number, lines, 5);
    work->satellite_number[5] = '\0';

    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    char secondsText[6] = "";
    std::sscanf(line + 23, "%4d %2d %2d %2d %2d %5s", &year, &month, &day, &hour, &minute,
                secondsText);
    // The decimal point is implied after two digits: "30123" is divided by 1000 and gives 30.123,
    // and "30" is divided by 1.
    const double seconds =
        std::atof(secondsText) / std::pow(10.0, static_cast<double>(std::strlen(secondsText)) - 2.0);
    const int format = InitDigitAt(line, 45);
    const int epochCode = InitDigitAt(line, 46);

    double hours = 0, minutes = 0, third = 0, degrees = 0, second = 0;
    char sign[2] = "";
    char last[3] = "";
    std::sscanf(line + 47, "%2lf %2lf %3lf %1s", &hours, &minutes, &third, sign);
    std::sscanf(line + 55, "%2lf %2lf %2s", &degrees, &second, last);
    double lastValue = std::atof(last);
    // A lone digit is the tens place of a two-digit field, so "5" counts as 50.
    if (std::strlen(last) == 1) lastValue *= 10.0;

    double ra = 0, dec = 0;  // hours, degrees
    switch (format) {
      case 1:
        // The third field holds tenths of a second, so 123 means 12.3 seconds, or 123 / 36000
        // hours.
        ra = hours + minutes / 60.0 + third / 36000.0;
        dec = degrees + second / 60.0 + lastValue / 3600.0;
        break;
      case 2:
        ra = hours + minutes / 60.0 + third / 60000.0;
        // The last two digits are hundredths of an arcminute: 45, 30 and 50 mean 45 degrees 30.50
        // minutes, about 45.5083 degrees.
        dec = degrees + second / 60.0 + lastValue / 6000.0;
        break;
      case 3:
        ra = hours + minutes / 60.0 + third / 60000.0;
        // Here the declination is in decimal degrees: 45, 50 and 25 give 45.5025.
        dec = degrees + second / 100.0 + lastValue / 10000.0;
        break;
      case 7:
        ra = hours + minutes / 60.0 + third / 36000.0;
        dec = degrees + second / 100.0 + lastValue / 10000.0;
        break;
      default:
        std::puts("read_obs: Format not found");
        return false;
    }
    // Applied to the finished sum, so the sign also survives zero degrees: "-" with 00 and 30
    // minutes gives -0.5.
    if (sign[0] == '-') dec = -dec;

    TLE_DATE date{};
    date.SetFromCalendar(year, month, day, hour, minute, seconds);
    double alpha = ra * 15.0 * kInitDegToRad;
    double delta = dec * kInitDegToRad;
    // Epoch code 4 is first brought to J2000.0, because the next step starts from there. Any other
    // code is taken as J2000.0 already.
    if (epochCode == 4) InitB1950ToJ2000(&alpha, &delta);
    InitJ2000ToDate(&alpha, &delta, date.jd);

    angles[3 * i] = date.jd;
    angles[3 * i + 1] = alpha;
    angles[3 * i + 2] = delta;
    lineOfSight[3 * i] = std::cos(delta) * std::cos(alpha);
    lineOfSight[3 * i + 1] = std::cos(delta) * std::sin(alpha);
    lineOfSight[3 * i + 2] = std::sin(delta);

    // Must come before site.Set, since it fills in the coordinates used there. The site is
    // computed for each observation's own date because the Earth turns between them.
    if (!MatchStation(work, line)) return false;
    OBSERVER_SITE site{};
    site.Set(date.jd, work->site_latitude, work->site_longitude, work->site_elevation);
    sites[3 * i] = site.x;
    sites[3 * i + 1] = site.y;
    sites[3 * i + 2] = site.z;
  }
  return true;
}

void PointAtGeocentricDistance(const double site[3], const double lineOfSight[3], double R,
                               double point[3]) {
  const double siteLength = Vector3Length(site);
  // theta is the angle at the site between straight up and the line of sight. lineOfSight must be
  // a unit vector, as only the site's length is divided out.
  const double theta = std::acos(Dot3(site, lineOfSight) / siteLength);
  double rho = 0;
  // Almost overhead, sin(theta) is close to zero and the quotient below breaks down, so the
  // distance is simply the difference in height.
  if (theta < 0.001) {
    rho = R - siteLength;
  } else {
    // Law of sines in the triangle of Earth's centre, site and object. A site length of 1, theta
    // of 30 degrees and R = 2 give an angle of 14.48 degrees at the object, 15.52 at the centre,
    // and rho of about 1.07.
    rho = R * std::sin(theta - std::asin(siteLength * std::sin(theta) / R)) / std::sin(theta);
  }
  for (int k = 0; k < 3; ++k) point[k] = site[k] + rho * lineOfSight[k];
}

bool EstimateStateFromTwoObs(INITIAL_TLE_WORK* work, const double* angles, const double* sites,
                             const double* lineOfSight, bool stopOnGrowth, double rangeSwitch,
                             double range, double* score) {
  const double dt = angles[3] - angles[0];
  double p1[3], p2[3], speed = 0;
  // A given range is a distance from the Earth's centre in Earth radii. It is used as it stands,
  // without the search below.
  if (rangeSwitch != 0.0 || range != 0.0) {
    InitPointsAndSpeed(sites, lineOfSight, dt, range, p1, p2, &speed);
  } else {
    const double* l1 = lineOfSight;
    const double* l2 = lineOfSight + 3;
    const double* s2 = sites + 3;
    const double d[3] = {l2[0] - l1[0], l2[1] - l1[1], l2[2] - l1[2]};
    double s2xd[3];
    Vector3Cross(s2, d, s2xd);
    const double ratio = Vector3Length(s2xd) / (Vector3Length(s2) * Vector3Length(d));
    const double o = 53.575 * dt * ratio * ratio;
    const double m = std::tan(std::acos(Dot3(l1, l2)) / 2.0);
    double R = 1.1;
    // Three rounds of a rough guess, capped at 7 Earth radii. fmin also returns 7.0 if the other
    // value is not a number.
    for (int n = 0; n < 3; ++n) R = std::fmin(7.0, o / (std::sqrt(R) * m) + 1.0);
    for (int n = 0; n < kInitMaxRangeSteps; ++n) {
      InitPointsAndSpeed(sites, lineOfSight, dt, R, p1, p2, &speed);
      // In canonical units a circular orbit has speed squared equal to 1 / R, so this is the
      // radius that would fit the speed just found.
      const double target = 1.0 / (speed * speed);
      // Moves 1% of the way to the target: R = 1.1 with a speed of 1 has target 1, so next is
      // 1.099.
      const double next = (99.0 * R + target) * 0.01;
      // A range that is not a number has no solution to approach.
      if (next > 8.0 || next < 1.002 || std::fabs(next - target) <= 1e-8 || std::isnan(next)) break;
      // The break comes before this assignment, and p1, p2 and speed are set together, so the
      // three always belong to one range.
      R = next;
    }
  }
  double h[3], direction[3];
  // h is normal to the orbit plane, and h x p2 points along the motion at p2, at right angles to
  // the radius, as a circular orbit needs. If p1 and p2 coincide, h is zero and no direction
  // exists.
  Vector3Cross(p1, p2, h);
  Vector3Cross(h, p2, direction);
  InitUnitVector(direction);
  for (int k = 0; k < 3; ++k) {
    work->position[k] = p2[k];
    work->velocity[k] = direction[k] * speed * kInitXKE;
  }
  // The state is that of the second observation, so the epoch must be its date.
  work->epoch = angles[3];
  return StateToMeanElements(work, work->position, work->velocity, stopOnGrowth, score);
}

// Gives f and g so that f * position + g * velocity is the position tau canonical units later; a
// negative tau goes back. The terms stop at the eighth power, so accuracy falls as tau grows. For
// a circular orbit with r = 1 and speed 1, u is 1 and p and q are 0, and the sums become the first
// terms of cos(tau) and sin(tau).
void ComputeFGSeries(const double position[3], const double velocity[3], double tau, double* f,
                     double* g) {
  const double r2 = Dot3(position, position);
  const double r = std::sqrt(r2);
  const double u = 1.0 / (r2 * r);
  const double p = Dot3(position, velocity) / r2;
  const double q = Dot3(velocity, velocity) / r2 - u;
  const double p2 = p * p, p4 = p2 * p2, p6 = p4 * p2, q2 = q * q, q3 = q2 * q, u2 = u * u;
  const double H = 33.0 * p4 - 30.0 * p2 * q + 5.0 * q2;
  const double L = 21.0 * p4 - 14.0 * p2 * q + q2;
  const double t2 = tau * tau, t3 = t2 * tau, t4 = t3 * tau, t5 = t4 * tau, t6 = t5 * tau;
  const double t7 = t6 * tau, t8 = t7 * tau;
  *f = 1.0 - u / 2.0 * t2 + u * p / 2.0 * t3 + u * (u - 15.0 * p2 + 3.0 * q) / 24.0 * t4 +
       u * p * (7.0 * p2 - u - 3.0 * q) / 8.0 * t5 -
       u * (45.0 * L - 6.0 * u * (35.0 * p2 - 4.0 * q) + u2) / 720.0 * t6 +
       u * p * (5.0 * H - 2.0 * u * (25.0 * p2 - 7.0 * q) + u2) / 80.0 * t7 +
       u *
           (-315.0 * (429.0 * p6 - 495.0 * p4 * q + 135.0 * p2 * q2 - 5.0 * q3) +
            27.0 * u * (1925.0 * p4 - 910.0 * p2 * q + 41.0 * q2) -
            9.0 * u2 * (245.0 * p2 - 13.0 * q) + u2 * u) /
           40320.0 * t8;
  *g = tau - u / 6.0 * t3 + u * p / 4.0 * t4 + u * (u - 45.0 * p2 + 9.0 * q) / 120.0 * t5 +
       u * p * (14.0 * p2 - 6.0 * q - u) / 24.0 * t6 -
       u * (225.0 * L - 18.0 * u * (35.0 * p2 - 3.0 * q) + u2) / 5040.0 * t7 +
       u * p * (15.0 * H - 4.0 * u * (25.0 * p2 - 6.0 * q) + u2) / 320.0 * t8;
}

// Each row holds six coefficients and then the right-hand side. On false the solution is left
// untouched.
bool SolveSvd6(const double rows[6][7], double solution[6]) {
  Eigen::MatrixXd a(6, 6);
  Eigen::VectorXd b(6);
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) a(i, j) = rows[i][j];
    b(i) = rows[i][6];
  }
  // The rank counts the singular values not below the largest times 6 epsilon (at least the
  // smallest normal double), Eigen's default threshold.
  Eigen::JacobiSVD<Eigen::MatrixXd> svd(a, Eigen::ComputeThinU | Eigen::ComputeThinV);
  if (svd.info() != Eigen::Success || svd.rank() < 6) return false;
  const Eigen::VectorXd x = svd.solve(b);
  for (int i = 0; i < 6; ++i) solution[i] = x(i);
  return true;
}

int RefineStateThreeObs(INITIAL_TLE_WORK* work, const double* angles, const double* sites,
                        const double* lineOfSight, bool stopOnGrowth, double* score) {
  // Only the position and velocity are needed as a starting point, so whether the element
  // conversion inside succeeded does not matter here.
  EstimateStateFromTwoObs(work, angles, sites, lineOfSight, stopOnGrowth, 0.0, 0.0, score);
  double r0[3], v0[3];
  for (int k = 0; k < 3; ++k) {
    r0[k] = work->position[k];
    // The series works in canonical time units, while the estimate left the velocity per minute.
    v0[k] = work->velocity[k] / kInitXKE;
  }
  // Times count from the second observation, which the state belongs to; in time order tau1 is
  // negative and tau3 positive.
  const double tau1 = (angles[0] - angles[3]) / kInitCanonicalDays;
  const double tau3 = (angles[6] - angles[3]) / kInitCanonicalDays;

  double bestR[3] = {r0[0], r0[1], r0[2]}, bestV[3] = {v0[0], v0[1], v0[2]};
  double bestChange = 0;
  bool haveBest = false;
  for (int round = 0; round <= kInitMaxRefineRounds; ++round) {
    // The middle entries f = 1 and g = 0 are exact, because no time passes for the second
    // observation.
    double f[3] = {0, 1, 0}, g[3] = {0, 0, 0};
    ComputeFGSeries(r0, v0, tau1, &f[0], &g[0]);
    ComputeFGSeries(r0, v0, tau3, &f[2], &g[2]);
    if (!InitCoefficientStable(f[0]) || !InitCoefficientStable(g[0]) ||
        !InitCoefficientStable(f[2]) || !InitCoefficientStable(g[2])) {
      // In the first round there is no refined state to fall back on, so the failure is reported.
      // Later rounds stop and keep the best state so far.
      if (round == 0) return kInitialTLEUnstable;
      break;
    }
    // Two rows per observation: (f r0 + g v0 - S) x L has zero y and x components.
    double rows[6][7] = {};
    for (int i = 0; i < 3; ++i) {
      const double a = lineOfSight[3 * i], b = lineOfSight[3 * i + 1], c = lineOfSight[3 * i + 2];
      const double* s = sites + 3 * i;
      double* row1 = rows[2 * i];
      double* row2 = rows[2 * i + 1];
      // Unknowns 0 to 2 are the position and 3 to 5 the velocity, with the known site part in
      // column 6. Three observations of two rows each give six equations for six unknowns.
      row1[0] = f[i] * c;
      row1[2] = -f[i] * a;
      row1[3] = g[i] * c;
      row1[5] = -g[i] * a;
      row1[6] = s[0] * c - s[2] * a;
      row2[1] = -f[i] * c;
      row2[2] = f[i] * b;
      row2[4] = -g[i] * c;
      row2[5] = g[i] * b;
      row2[6] = s[2] * b - s[1] * c;
    }
    double x[6];
    if (!SolveSvd6(rows, x)) {
      if (round == 0) return kInitialTLESingular;
      break;
    }
    double change2 = 0;
    // A round is judged by how little it moves its starting state, so it is that start, not the
    // result, that is kept as best.
    const double startR[3] = {r0[0], r0[1], r0[2]}, startV[3] = {v0[0], v0[1], v0[2]};
    for (int k = 0; k < 3; ++k) {
      // Takes only a quarter of the step to damp swings: 1.0 with a solution of 1.2 becomes 1.05.
      // The change measures the position alone, not the velocity.
      const double r = (3.0 * r0[k] + x[k]) / 4.0;
      change2 += (r - r0[k]) * (r - r0[k]);
      r0[k] = r;
      v0[k] = (3.0 * v0[k] + x[3 + k]) / 4.0;
    }
    const double change = std::sqrt(change2);
    // Comparisons with a value that is not a number are false, so without the isnan test such a
    // first change could never be replaced.
    if (!haveBest || change < bestChange || std::isnan(bestChange)) {
      haveBest = true;
      bestChange = change;
      for (int k = 0; k < 3; ++k) {
        bestR[k] = startR[k];
        bestV[k] = startV[k];
      }
    }
    if (change <= 1e-12) break;
  }
  for (int k = 0; k < 3; ++k) {
    work->position[k] = bestR[k];
    // Still per canonical time unit; FitThreeObservations converts it to per minute before the
    // element conversion.
    work->velocity[k] = bestV[k];
  }
  work->epoch = angles[3];
  return kInitialTLEOk;
}

int FitThreeObservations(INITIAL_TLE_WORK* work, const double* angles, const double* sites,
                         const double* lineOfSight, bool stopOnGrowth, double* score) {
  const int code = RefineStateThreeObs(work, angles, sites, lineOfSight, stopOnGrowth, score);
  if (code != kInitialTLEOk) return code;
  for (double& v : work->velocity) v *= kInitXKE;
  if (!StateToMeanElements(work, work->position, work->velocity, stopOnGrowth, score))
    return kInitialTLENoElements;
  return kInitialTLEOk;
}

int ComputeInitialTLE(const std::string& line1, const std::string& line2, const std::string* line3,
                      const std::string& stationLine, std::string* line1Out, std::string* line2Out,
                      double rangeSwitch, double range) {
  INITIAL_TLE_WORK work;
  work.observation_count = line3 != nullptr ? 3 : 2;
  work.observation_lines[0] = line1;
  work.observation_lines[1] = line2;
  if (line3 != nullptr) work.observation_lines[2] = *line3;
  work.station_line = stationLine;

  char slots[3][kInitialTLEObsSlot] = {};
  for (int i = 0; i < work.observation_count; ++i) {
    const std::string& line = work.observation_lines[i];
    // Copies at most one character less than the slot, so the zero fill always ends the text for
    // sscanf and strlen.
    std::memcpy(slots[i], line.data(), std::min<std::size_t>(line.size(), kInitialTLEObsSlot - 1));
  }
  double angles[9] = {}, lineOfSight[9] = {}, sites[9] = {};
  if (!read_obs(&work, slots[0], angles, lineOfSight, sites)) return kInitialTLEReadFailed;

  // Run A stops each loop when it stops improving, run B keeps each loop's best round.
  INITIAL_TLE_WORK runA = work, runB = work;
  double scoreA = 0, scoreB = 0;
  const INITIAL_TLE_WORK* chosen = nullptr;
  int code = kInitialTLEOk;
  if (work.observation_count == 2) {
    // The results are not tested here; the element checks further down decide whether the chosen
    // run is usable.
    EstimateStateFromTwoObs(&runA, angles, sites, lineOfSight, true, rangeSwitch, range, &scoreA);
    EstimateStateFromTwoObs(&runB, angles, sites, lineOfSight, false, rangeSwitch, range, &scoreB);
    // Run A wins only with a strictly lower score. Equal scores, or one that is not a number, give
    // run B.
    chosen = scoreB > scoreA ? &runA : &runB;
  } else {
    const int codeA = FitThreeObservations(&runA, angles, sites, lineOfSight, true, &scoreA);
    const int codeB = FitThreeObservations(&runB, angles, sites, lineOfSight, false, &scoreB);
    // If just one run succeeded it is taken whatever the scores say. Otherwise the lower score
    // decides, and that run's code goes with it, which can be a failure.
    if ((codeA == kInitialTLEOk) != (codeB == kInitialTLEOk)) {
      chosen = codeA == kInitialTLEOk ? &runA : &runB;
    } else if (scoreB > scoreA) {
      chosen = &runA;
      code = codeA;
    } else {
      chosen = &runB;
      code = codeB;
    }
  }

  INITIAL_TLE_WORK result = *chosen;
  // The mean motion test is written as a negated >= so that a value that is not a number is
  // rejected too.
  if (std::isnan(result.inclination) || std::isnan(result.arg_perigee) ||
      std::isnan(result.eccentricity) || !(result.mean_motion >= 1e-5))
    return kInitialTLENoElements;
  result.epoch = angles[3];
  WriteInitialTLE(&result);
  *line1Out = result.output_line1;
  *line2Out = result.output_line2;
  // After a failed fit the output lines may have been written as well, so callers must test the
  // code before using them.
  return code;
}
