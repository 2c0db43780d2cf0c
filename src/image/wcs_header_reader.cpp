// Celestial TAN plate solutions from FITS headers: linear forms, SIP and TPV terms.
#include "image/wcs_header_reader.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/angle_math.h"
#include "image/fits_header.h"

namespace {

constexpr int kMaxOrder = 3;
// Highest SIP order and PV index looked at when checking for terms the record cannot carry.
constexpr int kMaxScannedSipOrder = 9;
constexpr int kMaxPvIndex = 39;
// Grid of the inverse fit, points per axis, and how far beyond the image it reaches (fraction).
constexpr int kFitGrid = 24;
constexpr double kFitMargin = 0.1;

// A polynomial in (u, v) up to order 3: c[p][q] is the coefficient of u^p v^q.
struct Poly {
  double c[kMaxOrder + 1][kMaxOrder + 1] = {};
};

Poly Times(const Poly& a, const Poly& b) {
  Poly r;
  for (int p = 0; p <= kMaxOrder; ++p) {
    for (int q = 0; p + q <= kMaxOrder; ++q) {
      if (a.c[p][q] == 0) continue;
      for (int s = 0; p + s <= kMaxOrder; ++s) {
        for (int t = 0; p + q + s + t <= kMaxOrder; ++t) r.c[p + s][q + t] += a.c[p][q] * b.c[s][t];
      }
    }
  }
  return r;
}

void AddScaled(Poly* to, const Poly& a, double k) {
  for (int p = 0; p <= kMaxOrder; ++p) {
    for (int q = 0; p + q <= kMaxOrder; ++q) to->c[p][q] += k * a.c[p][q];
  }
}

int SipSlot(int p, int q) {
  for (int k = 0; k < kSipTermCount; ++k) {
    if (kSipPowerU[k] == p && kSipPowerV[k] == q) return k;
  }
  return -1;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool Value(const CFITSHeader& h, const std::string& keyword, double* out) {
  *out = 0;
  return h.GetValueText(keyword) != nullptr && h.GetDouble(keyword, out) && std::isfinite(*out);
}

enum class Projection { None, Tan, Tpv };

// TAN or TPV on an RA/Dec pair of axes ("RA---TAN", "DEC--TAN-SIP", "RA---TPV"); None for any other
// axis pair or projection. A header without CTYPE1 and CTYPE2 counts as TAN.
Projection ProjectionOf(const CFITSHeader& h) {
  std::string t1, t2;
  const bool has1 = h.GetValueText("CTYPE1") != nullptr, has2 = h.GetValueText("CTYPE2") != nullptr;
  if (!has1 && !has2) return Projection::Tan;
  if (!has1 || !has2) return Projection::None;
  t1 = Upper(ParseFITSValue(h.GetValueText("CTYPE1")));
  t2 = Upper(ParseFITSValue(h.GetValueText("CTYPE2")));
  if (t1.size() < 8 || t2.size() < 8 || t1.compare(0, 5, "RA---") != 0 || t2.compare(0, 5, "DEC--") != 0) {
    return Projection::None;
  }
  const std::string p1 = t1.substr(5), p2 = t2.substr(5);
  if (p1 != p2) return Projection::None;
  if (p1 == "TAN" || p1 == "TAN-SIP") return Projection::Tan;
  if (p1 == "TPV") return Projection::Tpv;
  return Projection::None;
}

// The CD matrix from CDi_j; else from PCi_j and CDELTi; else from CDELTi and CROTA2.
bool ReadLinearPart(const CFITSHeader& h, WCS_SOLUTION* w) {
  double cd[4] = {0, 0, 0, 0};
  const char* cdKeys[4] = {"CD1_1", "CD1_2", "CD2_1", "CD2_2"};
  bool anyCd = false;
  for (int i = 0; i < 4; ++i) anyCd = Value(h, cdKeys[i], &cd[i]) || anyCd;
  if (!anyCd) {
    double cdelt1 = 1, cdelt2 = 1;
    const bool has1 = Value(h, "CDELT1", &cdelt1), has2 = Value(h, "CDELT2", &cdelt2);
    if (!has1) cdelt1 = 1;
    if (!has2) cdelt2 = 1;
    double pc[4] = {1, 0, 0, 1};
    const char* pcKeys[4] = {"PC1_1", "PC1_2", "PC2_1", "PC2_2"};
    bool anyPc = false;
    for (int i = 0; i < 4; ++i) {
      double v = 0;
      if (Value(h, pcKeys[i], &v)) {
        pc[i] = v;
        anyPc = true;
      }
    }
    if (!anyPc) {
      if (!has1 || !has2) return false;
      double rho = 0;
      if (!Value(h, "CROTA2", &rho)) Value(h, "CROTA1", &rho);
      const double c = std::cos(rho * kDegToRad), s = std::sin(rho * kDegToRad);
      pc[0] = c;
      pc[1] = -s * cdelt2 / cdelt1;
      pc[2] = s * cdelt1 / cdelt2;
      pc[3] = c;
    }
    cd[0] = cdelt1 * pc[0];
    cd[1] = cdelt1 * pc[1];
    cd[2] = cdelt2 * pc[2];
    cd[3] = cdelt2 * pc[3];
  }
  w->CD1_1 = cd[0];
  w->CD1_2 = cd[1];
  w->CD2_1 = cd[2];
  w->CD2_2 = cd[3];
  const double det = cd[0] * cd[3] - cd[1] * cd[2];
  return std::isfinite(det) && det != 0;
}

// The SIP terms of one polynomial up to its declared order (X_ORDER, when given); its highest
// named order in *order. False when it has a non-zero term above order 3.
bool ReadSipPolynomial(const CFITSHeader& h, const char* name, double* slots, int* order) {
  const std::string prefix = std::string(name) + "_";
  // A declared order bounds the terms that count, as in the SIP convention.
  int declared = kMaxScannedSipOrder;
  if (h.GetValueText(prefix + "ORDER") != nullptr && h.GetInt(prefix + "ORDER", &declared)) {
    *order = std::max(*order, std::min(declared, kMaxOrder));
  }
  const int highest = std::clamp(declared, 0, kMaxScannedSipOrder);
  for (int p = 0; p <= highest; ++p) {
    for (int q = 0; p + q <= highest; ++q) {
      double v = 0;
      if (!Value(h, prefix + std::to_string(p) + "_" + std::to_string(q), &v)) continue;
      if (p + q > kMaxOrder) {
        if (v != 0) return false;
        continue;
      }
      slots[SipSlot(p, q)] = v;
      if (p + q >= 2) *order = std::max(*order, p + q);
    }
  }
  return true;
}

bool AnyPv(const CFITSHeader& h) {
  for (int axis = 1; axis <= 2; ++axis) {
    for (int m = 0; m <= kMaxPvIndex; ++m) {
      if (h.GetValueText("PV" + std::to_string(axis) + "_" + std::to_string(m)) != nullptr) return true;
    }
  }
  return false;
}

// Powers of (x, y) of the TPV terms 0 ... 10 for the first axis; the second axis swaps x and y.
// Terms 3 and 11 (odd powers of r) and those above 11 have no polynomial equivalent here.
constexpr int kTpvPowerX[11] = {0, 1, 0, -1, 2, 1, 0, 3, 2, 1, 0};
constexpr int kTpvPowerY[11] = {0, 0, 1, -1, 0, 1, 2, 0, 1, 2, 3};

// The TPV distortion as SIP forward terms: the TPV polynomials act on the intermediate
// coordinates x = CD (u, v), so u' = CD⁻¹ (ξ(x, y), η(x, y)) is a polynomial of order 3 in (u, v).
bool TpvToSip(const CFITSHeader& h, WCS_SOLUTION* w, int* order) {
  double pv[2][11] = {};
  for (int axis = 0; axis < 2; ++axis) {
    for (int m = 0; m <= kMaxPvIndex; ++m) {
      double v = 0;
      if (!Value(h, "PV" + std::to_string(axis + 1) + "_" + std::to_string(m), &v)) continue;
      if (m == 3 || m > 10) {
        if (v != 0) return false;
        continue;
      }
      pv[axis][m] = v;
    }
  }
  Poly x, y, one;
  x.c[1][0] = w->CD1_1;
  x.c[0][1] = w->CD1_2;
  y.c[1][0] = w->CD2_1;
  y.c[0][1] = w->CD2_2;
  one.c[0][0] = 1;
  Poly xPow[4] = {one}, yPow[4] = {one};
  for (int k = 1; k <= kMaxOrder; ++k) {
    xPow[k] = Times(xPow[k - 1], x);
    yPow[k] = Times(yPow[k - 1], y);
  }
  Poly xi, eta;
  for (int m = 0; m < 11; ++m) {
    if (m == 3) continue;
    AddScaled(&xi, Times(xPow[kTpvPowerX[m]], yPow[kTpvPowerY[m]]), pv[0][m]);
    AddScaled(&eta, Times(yPow[kTpvPowerX[m]], xPow[kTpvPowerY[m]]), pv[1][m]);
  }
  WcsInvertCD(w);
  for (int p = 0; p <= kMaxOrder; ++p) {
    for (int q = 0; p + q <= kMaxOrder; ++q) {
      const int slot = SipSlot(p, q);
      double a = w->invCD[0] * xi.c[p][q] + w->invCD[1] * eta.c[p][q];
      double b = w->invCD[2] * xi.c[p][q] + w->invCD[3] * eta.c[p][q];
      if (p == 1 && q == 0) a -= 1;
      if (p == 0 && q == 1) b -= 1;
      w->A[slot] = a;
      w->B[slot] = b;
      if (p + q >= 2 && (a != 0 || b != 0)) *order = std::max(*order, p + q);
    }
  }
  return true;
}

bool AllZero(const double* slots) {
  return std::all_of(slots, slots + kSipTermCount, [](double v) { return v == 0; });
}

// AP and BP fitted by least squares so that they undo A and B over the image and a margin.
void FitInverseSip(WCS_SOLUTION* w, int width, int height) {
  const double w0 = width > 0 ? width : 2 * std::max(1.0, w->CRPIX1);
  const double h0 = height > 0 ? height : 2 * std::max(1.0, w->CRPIX2);
  const double scale = std::max(w0, h0);  // keeps the normal equations well conditioned
  Eigen::MatrixXd m(kFitGrid * kFitGrid, kSipTermCount);
  Eigen::VectorXd du(kFitGrid * kFitGrid), dv(kFitGrid * kFitGrid);
  int row = 0;
  for (int j = 0; j < kFitGrid; ++j) {
    for (int i = 0; i < kFitGrid; ++i) {
      const double x = -kFitMargin * w0 + (1 + 2 * kFitMargin) * w0 * i / (kFitGrid - 1);
      const double y = -kFitMargin * h0 + (1 + 2 * kFitMargin) * h0 * j / (kFitGrid - 1);
      const double u = x - w->CRPIX1, v = y - w->CRPIX2;
      const double a = WcsEvalSip(w->A, u, v), b = WcsEvalSip(w->B, u, v);
      const double uu = (u + a) / scale, vv = (v + b) / scale;
      for (int k = 0; k < kSipTermCount; ++k) {
        m(row, k) = std::pow(uu, kSipPowerU[k]) * std::pow(vv, kSipPowerV[k]);
      }
      du(row) = -a;
      dv(row) = -b;
      ++row;
    }
  }
  const auto qr = m.colPivHouseholderQr();
  const Eigen::VectorXd ap = qr.solve(du), bp = qr.solve(dv);
  for (int k = 0; k < kSipTermCount; ++k) {
    const double unscale = std::pow(scale, kSipPowerU[k] + kSipPowerV[k]);
    w->AP[k] = ap(k) / unscale;
    w->BP[k] = bp(k) / unscale;
  }
}

}  // namespace

bool ReadWcsFromHeader(const CFITSHeader& h, WCS_SOLUTION* w) {
  WcsClear(w);
  WCS_SOLUTION s;
  WcsClear(&s);
  const Projection projection = ProjectionOf(h);
  if (projection == Projection::None) return false;
  if (!Value(h, "CRPIX1", &s.CRPIX1) || !Value(h, "CRPIX2", &s.CRPIX2) || !Value(h, "CRVAL1", &s.CRVAL1) ||
      !Value(h, "CRVAL2", &s.CRVAL2)) {
    return false;
  }
  // The record places the native pole at longitude 180, the default for a zenithal projection.
  double lonpole = 180;
  if (Value(h, "LONPOLE", &lonpole) && std::fabs(lonpole - 180) > 1e-9) return false;
  if (!ReadLinearPart(h, &s)) return false;

  int order = 1;
  const bool tpv = projection == Projection::Tpv || AnyPv(h);
  if (tpv) {
    if (!TpvToSip(h, &s, &order)) return false;
  } else {
    int inverseOrder = 1;
    if (!ReadSipPolynomial(h, "A", s.A, &order) || !ReadSipPolynomial(h, "B", s.B, &order) ||
        !ReadSipPolynomial(h, "AP", s.AP, &inverseOrder) || !ReadSipPolynomial(h, "BP", s.BP, &inverseOrder)) {
      return false;
    }
    order = std::max(order, inverseOrder);
  }
  const bool forward = !AllZero(s.A) || !AllZero(s.B);
  if (forward && AllZero(s.AP) && AllZero(s.BP)) {
    int width = 0, height = 0;
    h.GetInt("NAXIS1", &width);
    h.GetInt("NAXIS2", &height);
    FitInverseSip(&s, width, height);
  }
  s.kind = order >= 3 ? WCS_KIND_SIP3 : order == 2 ? WCS_KIND_SIP2 : WCS_KIND_LINEAR;
  WcsInvertCD(&s);
  *w = s;
  return true;
}
