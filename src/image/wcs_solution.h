// The plate solution of an image: a gnomonic (TAN) projection with SIP distortion polynomials up
// to order 3, and the conversions between pixel and sky positions. Pixel coordinates are used in
// the convention of CRPIX as the header gives it; no offset of one is added or removed here.
// Angles are in degrees. The functions are pure and safe on any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Slots of a SIP polynomial: slot k holds the coefficient of u^p v^q for the k-th term below.
constexpr int kSipTermCount = 10;
constexpr const char* kSipTermNames[kSipTermCount] = {"0_0", "0_1", "1_0", "0_2", "0_3",
                                                      "1_1", "1_2", "2_0", "2_1", "3_0"};
constexpr int kSipPowerU[kSipTermCount] = {0, 0, 1, 0, 0, 1, 1, 2, 2, 3};
constexpr int kSipPowerV[kSipTermCount] = {0, 1, 0, 2, 3, 1, 2, 0, 1, 0};

// Kinds of solution.
constexpr int32_t WCS_KIND_NONE = 0;
constexpr int32_t WCS_KIND_LINEAR = 1;  // TAN only, all SIP terms zero
constexpr int32_t WCS_KIND_SIP2 = 2;    // SIP terms up to order 2
constexpr int32_t WCS_KIND_SIP3 = 3;    // SIP terms up to order 3

struct WCS_SOLUTION {
  int32_t kind;
  double CRPIX1, CRPIX2;
  double CRVAL1, CRVAL2;  // RA and Dec of the reference point
  double CD1_1, CD1_2, CD2_1, CD2_2;  // degrees per pixel
  double A[kSipTermCount];   // forward polynomial for x
  double B[kSipTermCount];   // forward polynomial for y
  double AP[kSipTermCount];  // inverse polynomial for x
  double BP[kSipTermCount];  // inverse polynomial for y
  double invCD[4];           // inverse CD matrix: (1,1), (1,2), (2,1), (2,2); see WcsInvertCD
};
static_assert(sizeof(WCS_SOLUTION) == 424);
static_assert(offsetof(WCS_SOLUTION, CRPIX1) == 8);
static_assert(offsetof(WCS_SOLUTION, CD1_1) == 40);
static_assert(offsetof(WCS_SOLUTION, A) == 72);
static_assert(offsetof(WCS_SOLUTION, BP) == 312);
static_assert(offsetof(WCS_SOLUTION, invCD) == 392);

// kind 0 and every value 0.
void WcsClear(WCS_SOLUTION* solution);
void WcsCopy(WCS_SOLUTION* destination, const WCS_SOLUTION& source);
// Stores the inverse of the CD matrix; call it whenever the CD matrix changes. A singular matrix
// gives non-finite values.
void WcsInvertCD(WCS_SOLUTION* solution);
// The value of a ten-slot SIP polynomial at (u, v).
double WcsEvalSip(const double* coefficients, double u, double v);

// The steps of the two conversions, all in degrees. Celestial (ra, dec) to native (phi, theta)
// about the reference point (CRVAL1, CRVAL2) with the native pole's longitude at 180 degrees;
// phi lies in -180 ... 180.
std::array<double, 2> WcsCelestialToNative(const WCS_SOLUTION& solution, double ra, double dec);
// Native (phi, theta) to celestial (ra, dec); ra before the range rule of WcsPixelToSky.
std::array<double, 2> WcsNativeToCelestial(const WCS_SOLUTION& solution, double phi, double theta);
// Native (phi, theta) to intermediate world coordinates (x, y) of the gnomonic projection.
std::array<double, 2> WcsNativeToPlane(double phi, double theta);
// Intermediate world coordinates (x, y) to native (phi, theta).
std::array<double, 2> WcsPlaneToNative(double x, double y);

// (ra, dec) of pixel (x, y): SIP A/B, then the CD matrix, then the TAN projection. With CRVAL1 >= 0
// the ra lies in 0 ... 360, with a negative CRVAL1 in -360 ... 0. The kind is not checked.
std::array<double, 2> WcsPixelToSky(const WCS_SOLUTION& solution, double x, double y);
// (x, y) of a sky position: the TAN projection, the stored inverse CD matrix, then SIP AP/BP
// applied directly (no iteration). The kind is not checked; positions 90 degrees or more from
// the reference point have no meaningful projection.
std::array<double, 2> WcsSkyToPixel(const WCS_SOLUTION& solution, double ra, double dec);
