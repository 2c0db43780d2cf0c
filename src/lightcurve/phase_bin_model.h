// The phase-binned curve model: the medians of equal phase bins, empty bins filled from their
// neighbours, smoothed by keeping the first harmonics of their discrete Fourier transform.
#pragma once

#include <cstddef>
#include <vector>

#include "lightcurve/lc_point.h"

struct kiss_fft_state;

class CPhaseBinModel {
 public:
  CPhaseBinModel() = default;
  ~CPhaseBinModel();
  CPhaseBinModel(const CPhaseBinModel&) = delete;
  CPhaseBinModel& operator=(const CPhaseBinModel&) = delete;

  // Drops earlier content; bins empty bins over [xmin, xmax).
  void Init(int bins, int order, double xmin, double xmax);
  // Files y into the bin of x; an x outside the range (also x = xmax) is dropped.
  void AddPoint(double x, double y);
  void ComputeBinValues();
  void FillEmptyBins();
  void LoadTransformInput();
  void Transform();
  double Evaluate(double x) const;

  double BinValue(int bin) const { return bins_[static_cast<size_t>(bin)].value; }
  // The median rule of a bin: 0, the value, the mean of two, else the element of rank m / 2.
  static double BinMedian(const std::vector<double>& values);

 private:
  struct Bin {
    std::vector<double> values;
    double value = 0;
  };
  void Free();

  double xmax_ = 0;
  double xmin_ = 0;
  std::vector<Bin> bins_;
  int order_ = 0;
  int binCount_ = 0;
  std::vector<float> output_;  // complex spectrum, (re, im) pairs
  std::vector<float> input_;   // complex input, (bin value, 0) pairs
  kiss_fft_state* state_ = nullptr;
};

// The phase-binned counterpart of FitPhasedFourier: 1,024 bins over phases (0, 1).
void FitPhasedBins(const LcPointList& points, int samples, int order, double period, double shift, double epoch,
                   double* rmse, double* amplitude);
// Fits the model as FitPhasedBins does; true when it could (a period above 0).
bool FitPhaseBinModel(CPhaseBinModel* model, const LcPointList& points, int order, double period, double shift,
                      double epoch);
