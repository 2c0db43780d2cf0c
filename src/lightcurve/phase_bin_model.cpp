// Phase-binned model on a single-precision forward transform.
#include "lightcurve/phase_bin_model.h"

#include <kissfft/kiss_fft.h>

#include <algorithm>
#include <cmath>

#include "image/value_list_stats.h"
#include "lightcurve/compute_phase.h"
#include "lightcurve/phased_model_stats.h"

namespace {

// Also the transform length: a power of two, which kissfft splits into small radix passes.
constexpr int kPhaseBins = 1024;

}  // namespace

CPhaseBinModel::~CPhaseBinModel() { Free(); }

// Nulling the state makes a repeated call harmless: Init calls this before each setup and the
// destructor once more.
void CPhaseBinModel::Free() {
  if (state_ != nullptr) kiss_fft_free(state_);
  state_ = nullptr;
  bins_.clear();
  input_.clear();
  output_.clear();
}

void CPhaseBinModel::Init(int bins, int order, double xmin, double xmax) {
  Free();
  binCount_ = std::max(0, bins);
  order_ = order;
  // With no bins the state stays null, which Transform checks before it runs.
  if (binCount_ > 0) state_ = kiss_fft_alloc(binCount_, 0, nullptr, nullptr);
  input_.assign(static_cast<size_t>(2 * binCount_), 0.0f);
  output_.assign(static_cast<size_t>(2 * binCount_), 0.0f);
  bins_.assign(static_cast<size_t>(binCount_), Bin{});
  xmin_ = xmin;
  xmax_ = xmax;
}

void CPhaseBinModel::AddPoint(double x, double y) {
  const double range = xmax_ - xmin_;
  // Over [0, 1) with 1024 bins, x = 0.25 gives j = 256, while x = 1 gives 1024 and is dropped. An
  // empty or reversed range puts every point in bin 0.
  const double j = range > 0.0 ? std::trunc(binCount_ * ((x - xmin_) / range)) : 0.0;
  // The test is made on the double, before the cast, so a NaN or huge j never becomes an index.
  if (j >= 0.0 && j < binCount_) bins_[static_cast<size_t>(j)].values.push_back(y);
}

double CPhaseBinModel::BinMedian(const std::vector<double>& values) {
  const size_t m = values.size();
  if (m == 0) return 0.0;
  if (m == 1) return values[0];
  if (m == 2) return (values[0] + values[1]) / 2.0;
  // Selection works on a copy, so the bin keeps its values. From three values up a single element
  // is returned, even for an even count.
  std::vector<double> scratch(values);
  return QuickSelectDouble(scratch.data(), static_cast<int>(m), static_cast<int>(m / 2));
}

void CPhaseBinModel::ComputeBinValues() {
  for (Bin& b : bins_) b.value = BinMedian(b.values);
}

// Needs ComputeBinValues first. Emptiness is judged by the value lists, which filling leaves
// alone, so both passes see the same runs and average only measured bins. Medians 4, empty, empty,
// 8 become 4, 6, 6, 8: a flat step, not a slope. If all bins are empty, nothing is written.
void CPhaseBinModel::FillEmptyBins() {
  const int n = binCount_;
  auto empty = [&](int j) { return bins_[static_cast<size_t>(j)].values.empty(); };
  auto value = [&](int j) -> double& { return bins_[static_cast<size_t>(j)].value; };
  // Ascending: a run followed by a filled bin takes the mean of its two neighbours, or the
  // following neighbour's value at the start.
  for (int a = 0; a < n;) {
    if (!empty(a)) {
      ++a;
      continue;
    }
    int b = a;
    while (b + 1 < n && empty(b + 1)) ++b;
    // A run reaching the last bin has no following neighbour and is left to the descending pass.
    if (b + 1 < n) {
      const double v = a == 0 ? value(b + 1) : (value(b + 1) + value(a - 1)) / 2.0;
      for (int j = a; j <= b; ++j) value(j) = v;
    }
    a = b + 1;
  }
  // Descending: a run preceded by a filled bin; the preceding value alone at the end.
  for (int d = n - 1; d >= 0;) {
    if (!empty(d)) {
      --d;
      continue;
    }
    int e = d;
    while (e - 1 >= 0 && empty(e - 1)) --e;
    if (e - 1 >= 0) {
      const double v = d == n - 1 ? value(e - 1) : (value(e - 1) + value(d + 1)) / 2.0;
      for (int j = e; j <= d; ++j) value(j) = v;
    }
    d = e - 1;
  }
}

void CPhaseBinModel::LoadTransformInput() {
  for (int j = 0; j < binCount_; ++j) {
    input_[static_cast<size_t>(2 * j)] = static_cast<float>(bins_[static_cast<size_t>(j)].value);
    input_[static_cast<size_t>(2 * j + 1)] = 0.0f;
  }
}

void CPhaseBinModel::Transform() {
  if (state_ == nullptr) return;
  // The casts rely on kiss_fft_cpx being two floats, real then imaginary, as in kissfft's default
  // build.
  kiss_fft(state_, reinterpret_cast<const kiss_fft_cpx*>(input_.data()), reinterpret_cast<kiss_fft_cpx*>(output_.data()));
}

double CPhaseBinModel::Evaluate(double x) const {
  if (binCount_ == 0) return 0.0;
  const double span = xmax_ - xmin_;
  double sum = output_[0];
  // The cap keeps 2k + 1 inside output_; order 0 leaves just the mean of the bin values.
  const int harmonics = std::min(order_, binCount_ - 1);
  for (int k = 1; k <= harmonics; ++k) {
    const double arg = 2.0 * M_PI * k * x / span;
    // The bins are real, so harmonic k's mirror term is its conjugate; doubling stands in for it.
    sum += 2.0 * output_[static_cast<size_t>(2 * k)] * std::cos(arg) - 2.0 * output_[static_cast<size_t>(2 * k + 1)] * std::sin(arg);
  }
  // kissfft's forward transform is unscaled, hence the division.
  return sum / binCount_;
}

bool FitPhaseBinModel(CPhaseBinModel* model, const LcPointList& points, int order, double period, double shift,
                      double epoch) {
  // Written as a negation so that a NaN period is refused too; the model is then untouched.
  if (!(period > 0.0)) return false;
  model->Init(kPhaseBins, order, 0.0, 1.0);
  for (const LC_POINT& p : points) model->AddPoint(ComputePhase(p.time, epoch, period, shift), p.magnitude);
  model->ComputeBinValues();
  model->FillEmptyBins();
  model->LoadTransformInput();
  model->Transform();
  return true;
}

void FitPhasedBins(const LcPointList& points, int samples, int order, double period, double shift, double epoch,
                   double* rmse, double* amplitude) {
  *rmse = 0.0;
  *amplitude = 0.0;
  CPhaseBinModel model;
  if (!FitPhaseBinModel(&model, points, order, period, shift, epoch)) return;
  // Residuals are taken against the individual points, not the bin medians.
  PhasedModelStats([&](double x) { return model.Evaluate(x); }, points, samples, period, shift, epoch, rmse, amplitude);
}
