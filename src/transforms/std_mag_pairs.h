// Standard magnitude pairs: measurements of one standard star through two
// neighbouring filters, joined, classified against the window's limits and
// fitted with a straight line (the quantity against the standard colour). The
// window and its dialog work on these.
#pragma once

#include <string>
#include <vector>

#include "transforms/settings_std_mag_pairs.h"
#include "transforms/std_measurement.h"

struct STD_MAG_PAIR {
  char type[20];  // pair type text, e.g. "B-V"
  double stdMagR; // R measurement of the same star (V-I only; 0 when none)
  double stdMag1, stdMag2;
  double instMagR;
  double instMag1, instMag2;
  double errStdR, errInstR;
  double errStd1, errStd2;
  double errInst1, errInst2;
  double adu1, adu2;
  double yErr;
  double x; // stdMag1 - stdMag2
  double y; // the chosen quantity
  double ra1, dec1;
  double ra2, dec2;
  bool filtered;    // outside the limits or not of the selected type
  bool selected;    // selected in the graph
  bool deactivated; // kept in the graph, out of the table and the fit
  bool deleted;     // also out of the graph
  int32_t filter1, filter2;

  bool Active() const { return !filtered && !deactivated; }
};

// One quantity a pair type offers: its text, its quantity number (see
// StdPairQuantityNumber) and the name of the coefficient its fit gives.
struct StdPairQuantity {
  const char *text;
  int number;
  const char *coefficient;
};
// One pair type: its text, the filter indexes of F1 and F2 and its quantities
// in menu order.
struct StdPairType {
  const char *text;
  int filter1, filter2;
  std::vector<StdPairQuantity> quantities;
};
const std::vector<StdPairType> &StdPairTypes();
// The type with this text, or null.
const StdPairType *FindStdPairType(const std::string &text);

constexpr int kNoQuantity = -99;
// 0 instrumental colour, 1 F1 standard minus instrumental, 2 F2, 3 R (V-I
// only); kNoQuantity when the quantity text does not belong to the type text.
int StdPairQuantityNumber(const std::string &type, const std::string &quantity);

// Builds the pairs of `measurements` (see the window) within `radius`
// arcseconds.
std::vector<STD_MAG_PAIR>
BuildStdMagPairs(const std::vector<STD_MEASUREMENT> &measurements,
                 double radius);

// Sets x, y, yErr and filtered of every pair for the selected filters and
// quantity number.
void ClassifyStdMagPairs(std::vector<STD_MAG_PAIR> &pairs,
                         const SETTINGS_STD_MAG_PAIRS &settings, int filter1,
                         int filter2, int quantity);

struct StdPairFit {
  double slope = 0, intercept = 0, rSquared = 0, meanErr = 0;
};
// Ordinary least squares of y on x over the active pairs.
StdPairFit FitStdMagPairs(const std::vector<STD_MAG_PAIR> &pairs);

// The coefficient a fit gives: for the instrumental colour (quantity 0) 1 /
// slope, or 0 when |slope| <= 0.001; the slope for every other quantity.
double StdPairCoefficient(int quantity, double slope);
