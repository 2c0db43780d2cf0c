// The comparison of two plotted satellites.
#include "satellites/fill_satellite_comparison.h"

#include <cmath>

#include "core/astro_math.h"
#include "satellites/plot_sat_compare_dlg.h"
#include "satellites/plot_sat_host.h"
#include "satellites/view_plot_sat.h"

namespace {

// Pairs the points of two satellite tracks in time and measures how far the second runs early or
// late against the first. CompareSatellitePoints does the arithmetic in two independent passes,
// first the rows and then the summary, and FillSatelliteComparison copies both into the window it
// gets from the host. The pairing only moves forward, so it relies on both tracks being in time
// order.
constexpr size_t kSameTimeRow = 1440;
constexpr double kReferenceAfterStart = 3600.0;
constexpr double kReferenceWindow = 600.0;
constexpr double kMatchWindow = 3600.0;

PLOT_SAT_COMPARE ComparePoints(const PLOT_SAT_POINT& a, const PLOT_SAT_POINT& b, double firstTime) {
  PLOT_SAT_COMPARE row;
  row.time1 = a.time;
  row.time2 = b.time;
  row.timeDiff = std::fabs(a.time - b.time);
  row.elapsed = a.time - firstTime;
  row.ra1 = a.ra;
  row.ra2 = b.ra;
  row.dec1 = a.dec;
  row.dec2 = b.dec;
  row.separation = AngularSeparation(a.ra, a.dec, b.ra, b.dec);
  row.distance3D = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  return row;
}

}  // namespace

void CompareSatellitePoints(const PLOT_SAT_OBJECT& first, const PLOT_SAT_OBJECT& second,
                            std::vector<PLOT_SAT_COMPARE>* rows, PLOT_SAT_COMPARE_SUMMARY* summary) {
  rows->clear();
  *summary = PLOT_SAT_COMPARE_SUMMARY{};
  const auto& A = first.points;
  const auto& B = second.points;
  if (A.empty() || B.empty()) {
    // Replaces the default of -1, so that an empty track gives an all-zero summary.
    summary->sameTimeSeparation = 0;
    return;
  }

  size_t position = 0;
  for (size_t i = 0; i < A.size(); ++i) {
    const double t = A[i]->time;
    // Each B point is used at most once. With B at 0, 60 and 120, an A point at 50 takes 60; the
    // next at 70 can then only take 120, although 60 is nearer.
    size_t partner = position;
    while (partner + 1 < B.size() && std::fabs(B[partner + 1]->time - t) < std::fabs(B[partner]->time - t)) ++partner;
    position = partner + 1;
    rows->push_back(ComparePoints(*A[i], *B[partner], A.front()->time));
    if (i == kSameTimeRow) summary->sameTimeSeparation = rows->back().separation;
    if (position >= B.size()) break;
  }

  const double target = A.front()->time + kReferenceAfterStart;
  const PLOT_SAT_POINT* reference = nullptr;
  double nearest = 0;
  for (const auto& point : A) {
    const double gap = std::fabs(point->time - target);
    // The strict comparison keeps the earlier of two equally near points.
    if (reference == nullptr || gap < nearest) {
      reference = point.get();
      nearest = gap;
    }
  }
  // Without the comparison every summary value is 0.
  const double sameTime = summary->sameTimeSeparation;
  // Held back until a match is found, so the early returns below leave it at 0. With too few rows
  // the value held is still -1.
  summary->sameTimeSeparation = 0;
  if (reference == nullptr || nearest >= kReferenceWindow) return;

  const PLOT_SAT_POINT* matched = nullptr;
  double smallest = 0;
  for (const auto& point : B) {
    // All of B is searched here, whatever the rows paired; both ends of the window are included.
    if (point->time < reference->time - kMatchWindow || point->time > reference->time + kMatchWindow) continue;
    const double separation = AngularSeparation(reference->ra, reference->dec, point->ra, point->dec);
    if (matched == nullptr || separation < smallest) {
      matched = point.get();
      smallest = separation;
    }
  }
  if (matched == nullptr) return;
  summary->available = true;
  // Positive when the second satellite is late: a reference at 7200 s matched at 7230 s gives +30.
  summary->offset = matched->time - reference->time;
  summary->smallestSeparation = smallest;
  summary->sameTimeSeparation = sameTime;
  summary->referenceRate = reference->motionRate;
  summary->matchedRate = matched->motionRate;
  summary->referencePA = reference->positionAngle;
  summary->matchedPA = matched->positionAngle;
}

void FillSatelliteComparison(PlotSatHost& host, const PLOT_SAT_OBJECT& first, const PLOT_SAT_OBJECT& second) {
  CPlotSatCompareDlg* dlg = host.ShowSatelliteComparison();
  if (dlg == nullptr) return;
  // Rows of an earlier comparison are dropped first, since AddRow is called once for each new row.
  dlg->ClearRows();
  std::vector<PLOT_SAT_COMPARE> rows;
  PLOT_SAT_COMPARE_SUMMARY summary;
  CompareSatellitePoints(first, second, &rows, &summary);
  for (const PLOT_SAT_COMPARE& row : rows) dlg->AddRow(row);
  dlg->SetSummary(summary);
  dlg->RefreshTable();
}
