// The result of a period search as the period windows read it: the period, its RMSE and
// uncertainty, and the model curve of the period with its amplitude.
#pragma once

#include <string>

#include "lightcurve/lc_point.h"

struct PeriodSolution {
  double period = 0;     // days
  double rmse = 0;       // hundredths of a magnitude
  double error = 0;      // uncertainty from the valley width, days
  double amplitude = 0;  // peak-to-peak of the model curve, magnitudes
  LcPointList modelCurve;  // one cycle: phase as time, model magnitude
  int orderUsed = 0;
  bool hasSolution = false;
  double stepSize = 0;   // nominal step of the last search, in stepUnit
  int stepUnit = 0;
};

// Sets the period and RMSE and fits the model curve of the points at it (method, order, epoch,
// samples; shift 0). A period of 0 or below (an empty search, a typed value) has no phase: the
// model curve is emptied, the amplitude is 0 and there is no solution.
void SetPeriodSolution(PeriodSolution* solution, const LcPointList& points, int method, int order, double epoch,
                       int samples, double period, double rmse);
// max(error estimate, step) and the step, both in days (the step 0 for an unknown step unit).
void GetPeriodUncertainty(const PeriodSolution& solution, double* uncertainty, double* step);
// The RMSE in magnitudes.
inline double GetSolutionRmse(const PeriodSolution& solution) { return solution.rmse / 100.0; }
// The fractional part of the phase shift (cycles, sign kept) times the period, in days.
double PhaseShiftTime(double shiftCycles, double periodDays);
// "Amp: %.3f".
std::string FormatAmplitudeText(double amplitude);
