// The candidate table and the equations of the transform solvers. Each solver is a list of
// equations over the estimates of its bands, evaluated in order (Gauss-Seidel) until no band moves
// by more than kTransformConvergence, or once for the direct solvers.
#include "transforms/transform_solvers.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "transforms/settings_apply_transforms.h"

namespace {

// Chooses and runs the equations that turn observed magnitudes into transformed ones.
// FindTransformSolver walks the target band's candidates and returns the first whose bands are
// observed and whose coefficients and header colours exist. RunTransformSolver loads the solver's
// bands with their comparison stars, evaluates the equations and stores the result in the target.
// The equations are table data, so a new solver needs an entry in Solvers() and a place in
// CandidatesOf. Both tables are built once and then only read; the working estimates live within
// one run.
enum Band { U = 0, B = 1, V = 2, R = 3, I = 4, kNoBand = -1 };
// The header colours of the single-band solvers.
enum HeaderColour { kColourBv, kColourVi, kColourVr };

// x is a band's instrumental magnitude, Zx its zero point, K a difference of the comparison stars'
// standard magnitudes, d the instrumental colour relative to the comparison star, T the
// coefficient, and C the colour stored by an earlier kColour equation.
enum class Form {
  kZeroPoint,         // out = x + Zx + T·((P − Q) − Kpq)
  kDown,              // out = P − K(p,out) − T·d(p,out)
  kUp,                // out = Q + K(out,q) + T·d(out,q)
  kColour,            // C = Kpq + T·dpq
  kZeroPointColour,   // out = x + Zx + T·(C − Kpq)
  kZeroPointProduct,  // out = x + Zx + T·T2·dpq
  kFromColour,        // out = P − C
  kZeroPointHeader,   // out = x + Zx + T·(header colour − Kpq), K from the target's own comparison star
};

// One step of a solver. out is the band it sets; p and q are the bands of its colour, or the one
// band it starts from. A -1 marks a part the form does not use, which the availability and mask
// code skip.
struct Equation {
  Form form;
  int out;
  int p;
  int q;
  int coef;
  int coef2 = -1;
  int colour = -1;
};

struct Solver {
  bool iterated;
  std::vector<Equation> equations;
};

Equation ZP(int out, int coef, int p, int q) { return {Form::kZeroPoint, out, p, q, coef}; }
Equation Down(int out, int coef, int p) { return {Form::kDown, out, p, kNoBand, coef}; }
Equation Up(int out, int coef, int q) { return {Form::kUp, out, kNoBand, q, coef}; }
Equation Colour(int coef, int p, int q) { return {Form::kColour, kNoBand, p, q, coef}; }
Equation ZPC(int out, int coef, int p, int q) { return {Form::kZeroPointColour, out, p, q, coef}; }
Equation ZPP(int out, int coef, int coef2, int p, int q) { return {Form::kZeroPointProduct, out, p, q, coef, coef2}; }
// Needs no coefficient of its own; the -1 keeps Available from asking for one.
Equation FromC(int out, int p) { return {Form::kFromColour, out, p, kNoBand, -1}; }
Equation ZPH(int out, int coef, int colour, int p, int q) { return {Form::kZeroPointHeader, out, p, q, coef, -1, colour}; }

// Solvers 1 to 31 at index n − 1.
const std::vector<Solver>& Solvers() {
  // In the direct solvers a step must follow those it reads. In solver 12, Colour sets C, V uses
  // C, R is V - C, and B builds on V.
  static const std::vector<Solver> solvers = {
      /*1*/ {true, {ZP(U, kTu_ub, U, B), ZP(B, kTb_bv, B, V), ZP(V, kTv_bv, B, V), ZP(R, kTr_vi, V, I), ZP(I, kTi_vi, V, I)}},
      /*2*/ {true, {Up(U, kTub, B), Up(B, kTbv, V), ZP(V, kTv_bv, B, V), Down(R, kTvr, V), Down(I, kTri, R)}},
      /*3*/ {true, {ZP(U, kTu_ub, U, B), ZP(B, kTb_bv, B, V), ZP(V, kTv_bv, B, V), ZP(I, kTi_vi, V, I)}},
      /*4*/ {true, {Up(U, kTub, B), ZP(B, kTb_bv, B, V), Down(V, kTbv, B), Down(I, kTvi, V)}},
      /*5*/ {true, {Up(U, kTub, B), ZP(B, kTb_bv, B, V), Down(V, kTbv, B), Down(R, kTvr, V)}},
      /*6*/ {true, {ZP(U, kTu_ub, U, B), ZP(B, kTb_bv, B, V), ZP(V, kTv_bv, B, V)}},
      /*7*/ {true, {ZP(B, kTb_bv, B, V), ZP(V, kTv_bv, B, V), ZP(R, kTr_vi, V, I), ZP(I, kTi_vi, V, I)}},
      /*8*/ {true, {Up(B, kTbv, V), ZP(V, kTv_bv, B, V), Down(R, kTvr, V), Down(I, kTri, R)}},
      /*9*/ {false, {Colour(kTri, R, I), ZPP(V, kTv_vr, kTvr, V, R), ZPC(R, kTr_ri, R, I), FromC(I, R), Up(B, kTbv, V)}},
      /*10*/ {true, {ZP(B, kTb_bv, B, V), ZP(V, kTv_bv, B, V), Down(R, kTvr, V)}},
      /*11*/ {true, {ZP(B, kTb_bv, B, V), Down(V, kTbv, B), Down(R, kTvr, V)}},
      /*12*/ {false, {Colour(kTvr, V, R), ZPC(V, kTv_vr, V, R), FromC(R, V), Up(B, kTbv, V)}},
      /*13*/ {true, {ZP(B, kTb_bv, B, V), ZP(V, kTv_bv, B, V), ZP(I, kTi_vi, V, I)}},
      /*14*/ {true, {ZP(B, kTb_bv, B, V), Down(V, kTbv, B), Down(I, kTvi, V)}},
      /*15*/ {false, {Colour(kTvi, V, I), ZPC(V, kTv_vi, V, I), FromC(I, V), Up(B, kTbv, V)}},
      /*16*/ {true, {ZP(V, kTv_vi, V, I), ZP(R, kTr_vi, V, I), Down(I, kTvi, V)}},
      /*17*/ {true, {ZP(V, kTv_vr, V, R), Down(R, kTvr, V), Down(I, kTri, R)}},
      /*18*/ {false, {Colour(kTri, R, I), ZPP(V, kTv_vr, kTvr, V, R), ZPC(R, kTr_ri, R, I), FromC(I, R)}},
      /*19*/ {true, {ZP(B, kTb_bv, B, V), ZP(V, kTv_bv, B, V)}},
      /*20*/ {false, {Colour(kTbv, B, V), ZPC(B, kTb_bv, B, V), FromC(V, B)}},
      /*21*/ {true, {ZP(V, kTv_vr, V, R), ZP(R, kTr_vr, V, R)}},
      /*22*/ {false, {Colour(kTvr, V, R), ZPC(V, kTv_vr, V, R), FromC(R, V)}},
      /*23*/ {true, {ZP(V, kTv_vi, V, I), Down(I, kTvi, V)}},
      /*24*/ {false, {Colour(kTvi, V, I), ZPC(V, kTv_vi, V, I), FromC(I, V)}},
      /*25*/ {false, {ZPH(B, kTb_bv, kColourBv, B, V)}},
      /*26*/ {false, {ZPH(V, kTv_bv, kColourBv, B, V)}},
      /*27*/ {false, {ZPH(V, kTv_vr, kColourVr, V, R)}},
      /*28*/ {false, {ZPH(V, kTv_vi, kColourVi, V, I)}},
      /*29*/ {false, {ZPH(R, kTr_vr, kColourVr, V, R)}},
      /*30*/ {false, {ZPH(R, kTr_vi, kColourVi, V, I)}},
      /*31*/ {false, {ZPH(I, kTi_vi, kColourVi, V, I)}},
  };
  return solvers;
}

const Solver* SolverByNumber(int number) {
  if (number < 1 || number > static_cast<int>(Solvers().size())) return nullptr;
  return &Solvers()[number - 1];
}

using M = TransformMethod;
// A solver may be listed twice for a band under different methods, as 20 is for B and V. The
// method decides under which setting it is tried, not how it is computed.
struct Candidate {
  int solver;
  M method;
};

// The candidates of each target band in the order they are tried.
const std::vector<Candidate>& CandidatesOf(int band) {
  // Indexed by band, U to I. An entry's solver must set that band, because RunTransformSolver
  // takes the target's result from it.
  static const std::vector<Candidate> table[kTransformBandCount] = {
      {{1, M::kAavso}, {2, M::kAlternate}, {3, M::kAavso}, {4, M::kAlternate}, {5, M::kAlternate}, {6, M::kAavso}},
      {{1, M::kAavso}, {2, M::kAlternate}, {7, M::kAavso}, {8, M::kAlternate}, {9, M::kClassic},
       {3, M::kAavso}, {4, M::kAlternate}, {5, M::kAlternate}, {10, M::kAavso}, {11, M::kAlternate},
       {12, M::kClassic}, {13, M::kAavso}, {14, M::kAlternate}, {15, M::kClassic}, {6, M::kAavso},
       {19, M::kAavso}, {20, M::kAlternate}, {20, M::kClassic}, {25, M::kAavso}},
      {{1, M::kAavso}, {2, M::kAlternate}, {7, M::kAavso}, {8, M::kAlternate}, {9, M::kClassic},
       {3, M::kAavso}, {4, M::kAlternate}, {5, M::kAlternate}, {10, M::kAavso}, {11, M::kAlternate},
       {12, M::kClassic}, {13, M::kAavso}, {14, M::kAlternate}, {15, M::kClassic}, {6, M::kAavso},
       {16, M::kAavso}, {17, M::kAlternate}, {18, M::kClassic}, {19, M::kAavso}, {20, M::kAlternate},
       {20, M::kClassic}, {21, M::kAavso}, {22, M::kAlternate}, {22, M::kClassic}, {23, M::kAavso},
       {24, M::kAlternate}, {24, M::kClassic}, {26, M::kAavso}, {27, M::kAavso}, {28, M::kAavso}},
      {{1, M::kAavso}, {2, M::kAlternate}, {7, M::kAavso}, {8, M::kAlternate}, {9, M::kClassic},
       {5, M::kAlternate}, {10, M::kAavso}, {11, M::kAlternate}, {12, M::kClassic}, {16, M::kAavso},
       {17, M::kAlternate}, {18, M::kClassic}, {21, M::kAavso}, {22, M::kAlternate}, {22, M::kClassic},
       {29, M::kAavso}, {30, M::kAavso}},
      {{1, M::kAavso}, {2, M::kAlternate}, {7, M::kAavso}, {8, M::kAlternate}, {9, M::kClassic},
       {3, M::kAavso}, {4, M::kAlternate}, {13, M::kAavso}, {14, M::kAlternate}, {15, M::kClassic},
       {16, M::kAavso}, {17, M::kAlternate}, {18, M::kClassic}, {23, M::kAavso}, {24, M::kAlternate},
       {24, M::kClassic}, {31, M::kAavso}},
  };
  return table[band];
}

bool MethodAllows(int setting, M method) {
  // kAutomatic lets every candidate through, so the order of the list alone ranks them.
  return setting == static_cast<int>(method) || setting == static_cast<int>(M::kAutomatic);
}

bool HeaderColourPresent(const TRANSFORM_HEADER_VALUES& header, int colour) {
  switch (colour) {
    case kColourBv: return header.hasBv != 0;
    case kColourVi: return header.hasVi != 0;
    case kColourVr: return header.hasVr != 0;
    default: return true;
  }
}

double HeaderColour(const TRANSFORM_HEADER_VALUES& header, int colour) {
  switch (colour) {
    case kColourBv: return header.bv;
    case kColourVi: return header.vi;
    default: return header.vr;
  }
}

bool Available(const Solver& solver, const TransformCoefTable& coefficients, const TRANSFORM_HEADER_VALUES& header) {
  for (const Equation& eq : solver.equations) {
    if (eq.coef >= 0 && !coefficients.count(eq.coef)) return false;
    if (eq.coef2 >= 0 && !coefficients.count(eq.coef2)) return false;
    if (eq.colour >= 0 && !HeaderColourPresent(header, eq.colour)) return false;
  }
  return true;
}

double Coef(const TransformCoefTable& coefficients, int index) {
  const auto it = coefficients.find(index);
  // A missing coefficient acts as 0 and drops its colour term. Available rules this out for a
  // solver that FindTransformSolver picked with the same table.
  return it == coefficients.end() ? 0.0 : it->second.value;
}

// The per-band quantities of one observation and its comparison star.
struct BandInputs {
  double m = 0;   // MAG
  double k = 0;   // CMAG
  double K = 0;   // comparison star's standard magnitude in the band
  double Z() const { return K - k; }
  // Undoes the zero point: MAG 12.5 with K 11.0 and CMAG -7.0 gives Z 18.0 and an instrumental
  // magnitude of -5.5.
  double inst() const { return m - Z(); }
};

std::string FormatDate(const char* format, double date) {
  char text[160];
  std::snprintf(text, sizeof text, format, date);
  return text;
}

}  // namespace

unsigned TransformSolverBands(int solver) {
  const Solver* s = SolverByNumber(solver);
  if (!s) return 0;
  unsigned mask = 0;
  for (const Equation& eq : s->equations) {
    // Bit b stands for band b: solver 6 sets U, B and V, giving 1 + 2 + 4 = 7. Colour steps set no
    // band and are skipped.
    if (eq.out >= 0) mask |= 1u << eq.out;
  }
  return mask;
}

int FindTransformSolver(int band, const std::array<bool, kTransformBandCount>& present,
                        const TransformCoefTable& coefficients, int method, const TRANSFORM_HEADER_VALUES& header) {
  if (band < 0 || band >= kTransformBandCount) return 0;
  for (const Candidate& candidate : CandidatesOf(band)) {
    if (!MethodAllows(method, candidate.method)) continue;
    const unsigned mask = TransformSolverBands(candidate.solver);
    bool haveBands = true;
    for (int b = 0; b < kTransformBandCount; ++b) {
      // The mask holds the bands a solver sets, so single-band solver 25 asks for B alone although
      // its colour is B - V.
      if ((mask & (1u << b)) && !present[b]) haveBands = false;
    }
    if (haveBands && Available(*SolverByNumber(candidate.solver), coefficients, header)) return candidate.solver;
  }
  return 0;
}

// The target's band must be one the solver sets, as it is for a solver that FindTransformSolver
// returned for that band: the header equations read the target's comparison star, which is noted
// only when the loading loop meets that band. A return before the end leaves target untouched.
TransformSolveOutcome RunTransformSolver(int solverNumber, TRANSFORM_OBS& target, const TransformBandObs& bands,
                                         const TransformCoefTable& coefficients,
                                         const TRANSFORM_HEADER_VALUES& header, const CompStarLookup& findCompStars,
                                         const std::function<void(const std::string&)>& status) {
  TransformSolveOutcome outcome;
  const Solver* solver = SolverByNumber(solverNumber);
  if (!solver || target.band < 0 || target.band >= kTransformBandCount) return outcome;
  const unsigned mask = TransformSolverBands(solverNumber);

  std::array<BandInputs, kTransformBandCount> in{};
  const VSP_CHART_STAR* targetComp = nullptr;
  for (int b = 0; b < kTransformBandCount; ++b) {
    if (!(mask & (1u << b))) continue;
    // The target stands for its own band, whatever bands holds there.
    const TRANSFORM_OBS* obs = b == target.band ? &target : bands[b];
    if (!obs) return outcome;
    const VSP_CHART_STAR* comp = nullptr;
    const VSP_CHART_STAR* check = nullptr;
    // One band without a comparison star gives up the whole solve; a missing check star does not
    // matter here.
    if (!findCompStars(*obs, &comp, &check) || !comp) return outcome;
    in[b] = {obs->magnitude, obs->compMagnitude, comp->magnitude[b]};
    if (b == target.band) targetComp = comp;
  }
  // Pair quantities: each band's K from its own observation's comparison star, or for the
  // single-band solvers both from the target's comparison star.
  auto K = [&](int p, int q) { return in[p].K - in[q].K; };
  // A single-band solver loads one band, so the other entry of in is still zero and K would be
  // wrong for it.
  auto Ksingle = [&](int p, int q) { return targetComp->magnitude[p] - targetComp->magnitude[q]; };
  // With instrumental magnitudes -6.0 and -6.5 and comparison values -7.0 and -7.2 this is 0.5 -
  // 0.2 = 0.3.
  auto d = [&](int p, int q) { return (in[p].inst() - in[q].inst()) - (in[p].k - in[q].k); };

  std::array<double, kTransformBandCount> E{};
  // The observed magnitudes are the starting estimates; bands outside the mask stay 0.
  for (int b = 0; b < kTransformBandCount; ++b) E[b] = in[b].m;
  double C = 0;
  const int maxPasses = solver->iterated ? kMaxTransformPasses : 1;
  for (int pass = 1; pass <= maxPasses; ++pass) {
    const auto previous = E;
    for (const Equation& eq : solver->equations) {
      const double T = eq.coef >= 0 ? Coef(coefficients, eq.coef) : 0.0;
      switch (eq.form) {
        case Form::kZeroPoint:
          // inst() + Z() adds back to the observed magnitude, so this is that magnitude plus a
          // colour correction: 12.5 with T 0.05, estimated colour 0.8 and comparison colour 0.6
          // gives 12.5 + 0.05 * 0.2 = 12.51.
          E[eq.out] = in[eq.out].inst() + in[eq.out].Z() + T * ((E[eq.p] - E[eq.q]) - K(eq.p, eq.q));
          break;
        case Form::kDown: E[eq.out] = E[eq.p] - K(eq.p, eq.out) - T * d(eq.p, eq.out); break;
        case Form::kUp: E[eq.out] = E[eq.q] + K(eq.out, eq.q) + T * d(eq.out, eq.q); break;
        case Form::kColour: C = K(eq.p, eq.q) + T * d(eq.p, eq.q); break;
        case Form::kZeroPointColour:
          E[eq.out] = in[eq.out].inst() + in[eq.out].Z() + T * (C - K(eq.p, eq.q));
          break;
        case Form::kZeroPointProduct:
          E[eq.out] = in[eq.out].inst() + in[eq.out].Z() + T * Coef(coefficients, eq.coef2) * d(eq.p, eq.q);
          break;
        case Form::kFromColour: E[eq.out] = E[eq.p] - C; break;
        case Form::kZeroPointHeader:
          E[eq.out] = in[eq.out].inst() + in[eq.out].Z() + T * (HeaderColour(header, eq.colour) - Ksingle(eq.p, eq.q));
          break;
      }
    }
    outcome.passes = pass;
    if (!solver->iterated) break;
    bool moved = false;
    for (int b = 0; b < kTransformBandCount; ++b) {
      if ((mask & (1u << b)) && std::fabs(E[b] - previous[b]) > kTransformConvergence) moved = true;
    }
    if (!moved) break;
    // The last pass's estimates are still returned and stored; converged and the status line tell
    // that they had not settled.
    if (pass == maxPasses) {
      outcome.converged = false;
      status(FormatDate("Unable to reach convergence for observation with date [%f]", target.date));
    }
  }
  outcome.solved = true;
  outcome.values = E;
  target.result = E[target.band];
  target.transformed = 1;
  return outcome;
}
