// Polynomial plate solutions in standard coordinates: the gnomonic projection about a tangent
// point, the monomials of a polynomial up to order 10, its evaluation, the similarity transform
// of two star correspondences and the nearest-neighbour search in a xi-sorted catalogue.
// Angles and standard coordinates are in degrees.
#pragma once

#include <cstddef>
#include <type_traits>

constexpr int kPlatePolyMaxOrder = 10;
constexpr int kPlatePolyTerms = 66;  // terms of a polynomial of order 10

struct PLATE_POLY_SOLUTION {
  double order;       // used rounded, 0 ... 10
  double zeroPoint;   // photometric zero point found while matching
  double reserved;
  double tangentRa;   // degrees
  double tangentDec;  // degrees
  double xi[kPlatePolyTerms];   // in the order of PolyMonomials
  double eta[kPlatePolyTerms];
};
static_assert(std::is_trivially_copyable_v<PLATE_POLY_SOLUTION>);
static_assert(offsetof(PLATE_POLY_SOLUTION, xi) == 40 && sizeof(PLATE_POLY_SOLUTION) == 1096);

// A point of a standard-coordinate catalogue.
struct STANDARD_POINT {
  double xi, eta;
};

// Number of terms of a polynomial of the order: (order + 1)(order + 2) / 2.
constexpr int PolyTermCount(int order) { return (order + 1) * (order + 2) / 2; }
// The solution's order rounded and held to 0 ... 10.
int PlatePolyOrder(const PLATE_POLY_SOLUTION& solution);

// position = (RA, Dec) in, (xi, eta) out.
void SkyToStandard(double position[2], double tangentRa, double tangentDec);
// position = (xi, eta) in, (RA, Dec) out; RA is not brought into 0 ... 360.
void StandardToSky(double position[2], double tangentRa, double tangentDec);
// x^(d-k) y^k for d = 0 ... order and k = 0 ... d: 1, x, y, x², xy, y², x³, ...
void PolyMonomials(double* terms, int order, double x, double y);
// xi and eta of an image position: the linear terms, plus the higher terms for order 2 and up.
void PlatePolyEvaluate(const PLATE_POLY_SOLUTION& solution, const double position[2], double standard[2]);
// Adds the terms from index 3 up to the solution's order; nothing for order <= 1.
void PlatePolyHigherTerms(const PLATE_POLY_SOLUTION& solution, const double position[2], double standard[2]);
// RA and Dec of an image position: the polynomial, eta negated, about the tangent point.
void PlatePolyToSky(double sky[2], const double position[2], const PLATE_POLY_SOLUTION& solution);
// The rotation and scale (plus offset) that maps image star v onto standard point cv and w onto
// cw; zero point 0, higher terms untouched.
void SimilarityFromPair(PLATE_POLY_SOLUTION* solution, const double v[2], const double w[2], const double cv[2],
                        const double cw[2]);
// The entry of a catalogue sorted by xi nearest to the query within radius: its distance (the
// radius when none is nearer) and its index (-1 when none).
double FindNearestStandard(int count, const STANDARD_POINT* catalogue, const double query[2], int* index,
                           double radius);
