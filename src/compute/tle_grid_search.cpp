// The custom TLE fit's grid search on processor workers.
#include "compute/tle_grid_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include "compute/gpu_context.h"
#include "compute/mean_motion.h"
#include "platform/dispatch.h"

namespace {

// Searches a six-element grid for the point with the lowest non-zero cost. Run builds the grid and
// works through it in batches; workers turn each point number into six values and pass them to the
// caller's cost function. Two arrays with one slot per batch position carry the lowest cost and
// its point number from batch to batch. At the end the slots are reduced to a short best list,
// whose first entry is decoded again and reported. An aborted pass gives no result but still
// reports its times.
constexpr double kGridDegToRad = 0.017453292519943295;
constexpr double kMinRevsPerDay = 0.01;
constexpr double kMaxEccentricity = 0.98;

double GridMillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct GridBestEntry {
  double cost = -1;
  uint64_t number = 0;
};

// Puts (cost, number) before the first entry that is empty or strictly worse; equal scores keep
// their arrival order and the last entry drops out.
void OfferGridBest(GridBestEntry (&best)[kTleGridBestCount], double cost, uint64_t number) {
  for (int i = 0; i < kTleGridBestCount; ++i) {
    if (best[i].cost >= 0 && best[i].cost <= cost) continue;
    // Shifts from the back so that no entry is overwritten before it is copied. Offering 3 to
    // costs 2 and 5 gives 2, 3, 5.
    for (int j = kTleGridBestCount - 1; j > i; --j) best[j] = best[j - 1];
    best[i] = GridBestEntry{cost, number};
    return;
  }
}

}  // namespace

void BuildTleGrid(SETTINGS_FIT_TLE_CUSTOM* settings, TLE_FIT_GRID* grid, const double* tleElements) {
  for (int k : {kFitEcc, kFitRevsDay}) {
    double& centre = settings->reference[k][0];
    const double width = settings->reference[k][1];
    // A centre of 0.1 with width 0.4 would start at -0.1, so the centre becomes 0.2 and the window
    // runs from 0 to 0.4.
    if (centre - width / 2 < 0) centre = width / 2;
  }
  for (int k = 0; k < kFitElementCount; ++k) {
    double lo = settings->reference[k][0] - settings->reference[k][1] / 2;
    double hi = settings->reference[k][0] + settings->reference[k][1] / 2;
    if (k == kFitEcc) hi = std::min(hi, kMaxEccentricity);
    if (k == kFitRevsDay && lo < kMinRevsPerDay) {
      hi += kMinRevsPerDay - lo;
      lo = kMinRevsPerDay;
    }
    if (k == kFitRevsDay) {
      lo = RevsPerDayToRadPerMin(lo);
      hi = RevsPerDayToRadPerMin(hi);
    } else if (k != kFitEcc) {
      lo *= kGridDegToRad;
      hi *= kGridDegToRad;
    }
    // At least one step, since the count divides the range below and the point number in
    // DecodeTleGridPoint.
    int32_t steps = std::max(settings->steps[k], 1);
    if (!settings->enabled[k]) {
      // The TLE's values are already in radians, so they go in after the conversion above. One
      // step of size 0 pins the element.
      lo = hi = tleElements[k];
      steps = 1;
    }
    grid->minimum[k] = lo;
    grid->maximum[k] = hi;
    grid->steps[k] = steps;
    // The upper end is not itself a grid point: 0 to 10 in 5 steps gives 0, 2, 4, 6 and 8.
    grid->step[k] = (hi - lo) / steps;
  }
  grid->total = 1;
  for (int k = 0; k < kFitElementCount; ++k) grid->total *= static_cast<uint64_t>(grid->steps[k]);
}

// Reads g as a mixed-radix number, last element first. With 3 steps for the last element, 2 for
// the one before and 1 elsewhere, g = 4 gives digits 1 and 1.
void DecodeTleGridPoint(const TLE_FIT_GRID& grid, uint64_t g, double* values) {
  for (int k = kFitElementCount - 1; k >= 0; --k) {
    const uint64_t count = static_cast<uint64_t>(grid.steps[k]);
    const uint64_t digit = g % count;
    g /= count;
    values[k] = static_cast<double>(digit) * grid.step[k] + grid.minimum[k];
  }
}

int TleGridWorkerCount(int processorCount) { return processorCount < 4 ? 1 : processorCount - 2; }

TleGridSearch::TleGridSearch() = default;

TleGridSearch::~TleGridSearch() { Release(); }

void TleGridSearch::Release() {
  if (m_pContext) m_pContext->Release();
  m_pContext.reset();
}

bool TleGridSearch::Run(SETTINGS_FIT_TLE_CUSTOM* settings, const double* tleElements, const TleGridSearchCalls& calls,
                        double* outElements) {
  Release();
  m_pContext = std::make_unique<GpuContext>();
  // The context is set up as for any compute run; the candidates are scored on processor workers.
  if (!m_pContext->Init(20000, 1, 100, 100, false, false)) return false;

  const auto runStart = std::chrono::steady_clock::now();
  double computeMs = 0;
  // Called on the spot, so that an early return leaves the pass yet still reaches the times report
  // below.
  [&] {
    if (calls.abortRequested()) return;
    TLE_FIT_GRID grid{};
    BuildTleGrid(settings, &grid, tleElements);
    // Slots past the total are never written, so a small grid needs only as many as it has points.
    const size_t slots = static_cast<size_t>(std::min(grid.total, kTleGridBatchPoints));
    std::vector<double> slotCost(slots, -1.0);
    std::vector<uint64_t> slotNumber(slots, 0);
    const auto passStart = std::chrono::steady_clock::now();
    if (calls.abortRequested()) return;
    const int workers = TleGridWorkerCount(calls.processorCount);
    for (uint64_t batch = 0;; ++batch) {
      const auto batchStart = std::chrono::steady_clock::now();
      const uint64_t base = batch * kTleGridBatchPoints;
      // An abort also stops the workers at their next row: its batch is then incomplete, so the
      // pass ends without a progress report or a result.
      std::atomic<bool> cut{false};
      platform::DispatchGroup group;
      for (int w = 0; w < workers; ++w) {
        // w is copied because the loop goes on changing it; the rest is shared by reference and
        // has to outlive the tasks, hence the Wait below.
        group.Async([&, w] {
          double values[kFitElementCount];
          size_t nextCheck = kTleGridRowPoints;
          // The stride gives each slot to one worker, so the arrays need no lock. With 6 workers,
          // worker 2 takes 2, 8, 14 and so on.
          for (size_t s = static_cast<size_t>(w); s < slots; s += static_cast<size_t>(workers)) {
            const uint64_t g = base + s;
            // The last batch may be partial: with 20000000 points, batch 1 starts at 16777216 and
            // ends after 3222784 slots.
            if (g >= grid.total) break;
            if (s >= nextCheck) {
              nextCheck += kTleGridRowPoints;
              if (cut.load(std::memory_order_relaxed)) break;
              if (calls.abortRequested()) {
                cut = true;
                break;
              }
            }
            DecodeTleGridPoint(grid, g, values);
            const double cost = calls.cost(values);
            // A cost of exactly 0 counts as no score.
            if (cost == 0) continue;
            if (slotCost[s] < 0 || cost < slotCost[s]) {
              slotCost[s] = cost;
              slotNumber[s] = g;
            }
          }
        });
      }
      group.Wait();
      computeMs += GridMillisecondsSince(batchStart);
      if (cut) return;
      const uint64_t processed = kTleGridBatchPoints * (batch + 1);
      TLE_FIT_PROGRESS progress{1, GridMillisecondsSince(passStart),
                                static_cast<double>(batch) /
                                    (static_cast<double>(grid.total) / static_cast<double>(kTleGridBatchPoints)) *
                                    100.0};
      calls.progress(progress);
      if (processed >= grid.total) break;
      if (calls.abortRequested()) return;
    }
    GridBestEntry best[kTleGridBestCount];
    for (size_t s = 0; s < slots; ++s)
      if (slotCost[s] >= 0) OfferGridBest(best, slotCost[s], slotNumber[s]);
    double values[kFitElementCount];
    // Without any scored point the first entry is still empty, so point 0 is reported with cost
    // -1.
    DecodeTleGridPoint(grid, best[0].number, values);
    if (outElements) std::copy(values, values + kFitElementCount, outElements);
    calls.result(values, best[0].cost);
  }();
  calls.times(GridMillisecondsSince(runStart), computeMs);
  return true;
}
