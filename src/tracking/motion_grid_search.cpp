// The search of one job slot over the motion grid.
#include "tracking/motion_grid_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "compute/compute_layer.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "compute/stack_row_ops.h"
#include "image/img_data.h"
#include "platform/dispatch.h"
#include "tracking/eval_thresholds.h"
#include "tracking/min_threshold.h"
#include "tracking/motion_offset.h"
#include "tracking/motion_rate_grid.h"
#include "tracking/tracker_search_host.h"

namespace {

// Searches one slot's part of the motion grid and appends what it finds to the caller's detection
// list. SearchMotionGrid splits x-rates among cluster nodes and y-rates among slots, then walks
// the vectors quadrant by quadrant. PrepareVector loads a vector into the compute pass, and the
// detection step stacks the frames along it, either at once or later as part of a group. The
// marked pixels are then scored, and those that score high enough become detections. The pass
// holds one motion at a time, so vector preparation and the use of its offsets must stay in order.
constexpr double kMinScore = 1.0;
// Pausing is polled, so a resume or an abort during a pause can take up to half a second to be
// noticed.
constexpr auto kPauseStep = std::chrono::milliseconds(500);

// Holds the pass's count floor from one motion to the next while the grid is searched: the median
// and spread layers and the threshold it is made from stay the same throughout.
class CountFloorHold {
 public:
  // Tied to scope so the hold is released on whichever way the search leaves the function. While
  // it is active, neither the threshold nor the two layers may change. A null pass is accepted and
  // ignored.
  explicit CountFloorHold(ComputePass* pass) : pass_(pass) {
    if (pass_ != nullptr) pass_->HoldCountFloor(true);
  }
  ~CountFloorHold() {
    if (pass_ != nullptr) pass_->HoldCountFloor(false);
  }
  // A copy would release the hold a second time, and too early.
  CountFloorHold(const CountFloorHold&) = delete;
  CountFloorHold& operator=(const CountFloorHold&) = delete;

 private:
  ComputePass* pass_;
};

// A steady clock, so a change of the system time cannot freeze or rush the progress text. The
// value is good only for comparison with another one.
int64_t WholeSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

MotionGridSearch::MotionGridSearch(CImgData& image, TrackerSearchHost& host, std::vector<TRACK_DETECTION>& detections)
    : m_image(image), m_host(host), m_detections(detections) {}

std::string MotionGridSearch::TrackingText(bool cpu, int p, int total, double workSeconds) {
  std::string text = cpu ? "(CPU) Tracking..." : "(GPU) Tracking...";
  // The estimate waits until a twentieth of the work is done: with 400 units it first appears at p
  // = 20. The widening to 64 bits keeps the product from overflowing.
  if (p <= 0 || static_cast<int64_t>(p) * 20 < total) return text;
  // Mean time per finished unit times the units left: 100 s for 20 of 400 units gives 5 x 380 =
  // 1900 s, shown as 31.67 minutes.
  const double e = workSeconds / p * (total - p);
  char buffer[96];
  if (e < 60) {
    std::snprintf(buffer, sizeof buffer, " Estimated time remaining=%.0f seconds", e);
  } else if (e < 3600) {
    std::snprintf(buffer, sizeof buffer, " Estimated time remaining=%.2f minutes", e / 60);
  } else {
    std::snprintf(buffer, sizeof buffer, " Estimated time remaining=%.2f hours", e / 3600);
  }
  return text + buffer;
}

void MotionGridSearch::SetRegionFromCrop() {
  const int w = m_image.GetWidth(), h = m_image.GetHeight();
  if (m_config.cropSearch != 0) {
    const int c = m_config.cropPixels;
    // The end values are exclusive: a crop of 50 on a width of 1000 searches columns 50 to 949.
    m_image.SetSearchRegion(c, w - c, c, h - c);
  } else {
    m_image.SetSearchRegion(0, w, 0, h);
  }
}

void MotionGridSearch::ShowRowProgress(int p, int total) {
  // Progress only moves forward; a position the host has already reached changes neither bar nor
  // text.
  if (p <= m_host.GetProgressPosition()) return;
  m_host.SetProgress(p, total);
  const int64_t now = WholeSeconds();
  // The text is renewed at most once per clock second, while the bar follows each step. The flag
  // lets the first text through, when there is no earlier second to compare with.
  if (m_bTextSet && now == m_nTextSecond) return;
  m_host.SetProgressText(TrackingText(m_bCpu, p, total, m_dWorkSeconds));
  m_bTextSet = true;
  m_nTextSecond = now;
}

void MotionGridSearch::SearchMotionGrid(int slotIndex, int slotCount) {
  EvalThresholds* eval = m_host.GetEvalThresholds();
  m_nRefTimeMode = m_host.GetComputePassOption();
  // Copied once, so the whole search works with one set of limits; the crop, the rate steps and
  // PrepareVector read this copy.
  m_host.CopyTrackerSearchConfig(m_config);
  m_nSearchedMotions = 0;

  const uint16_t* median = m_image.GetMedianStack();
  const uint16_t* spread = m_image.GetSpreadStack();
  GpuContext* context = m_image.GetGlobalBuffer();
  m_bCpu = context == nullptr || context->IsCpuOnly();
  m_host.SetProgressStatus(0, 1, m_bCpu ? "(CPU) Identifying detections..." : "(GPU) Identifying detections...");

  const int nodeIndex = m_host.GetClusterJobIndex();
  const int nodeCount = m_host.GetClusterNodeCount();
  const std::vector<uint16_t> shares = m_host.GetClusterShares();
  SetRegionFromCrop();
  m_image.PrepareComputePass(nullptr);
  // A slot count of zero would break the modulo that deals out the y-rates. Slot -1 takes all of
  // them and needs no count.
  if (median == nullptr || spread == nullptr || (slotIndex != -1 && slotCount <= 0)) return;

  std::vector<MOTION_RATE> list;
  ComputeRateSteps(m_image, list, m_config.granularityPct, m_config.rateStart, m_config.minImageShift, m_nRefTimeMode);
  const std::vector<double> yRates = RatesOf(list);
  std::vector<double> xRates;
  // Only the x-rates are cut down to this node's share; the y-rates stay complete and are divided
  // among the slots further down.
  SelectClusterShare(yRates, xRates, nodeIndex, nodeCount, shares);
  const int m = static_cast<int>(xRates.size());
  // A node can end up with no x-rates, and the group arithmetic below needs at least one.
  if (m == 0) return;

  const CountFloorHold hold(m_image.GetComputePass());
  // On processor threads quadrants 0 and 2, and 1 and 3, share their y-rates (the vectors differ in
  // the sign of x only) and go in one pass; there is no point in layers for more motions than a
  // pass of the grid's x-rates takes.
  const int fits = MotionGroupLayers::SizeFor(m_image.GetComputePass(), context);
  const bool paired = fits > 1;
  MotionGroupLayers layers(context, paired ? std::min(fits, 2 * m) : fits);
  const int group = layers.Size();
  // With 10 x-rates and room for 8 motions, each quadrant gets 4 per group, so the groups hold 4,
  // 4 and 2 x-rates. It must not be 0, or the loop over j0 would never advance.
  const int perQuadrant = paired ? group / 2 : group;  // x-rates of a quadrant in a group
  const std::vector<std::vector<int>> passes =
      paired ? std::vector<std::vector<int>>{{0, 2}, {1, 3}} : std::vector<std::vector<int>>{{0}, {1}, {2}, {3}};
  // One progress unit is one x-rate in one quadrant, whatever the grouping.
  const int total = 4 * m;
  m_dWorkSeconds = 0;
  m_host.SetProgress(0, total);
  if (eval != nullptr) eval->MarkSlotStart(slotIndex);
  // The x-rates of a pass's quadrants go in groups: the motions of a group share their y-rate, and
  // with it the frame rows they read, and are stacked together. Their detections are appended
  // quadrant by quadrant and x-rate by x-rate, as one motion after another would append them: a
  // paired pass holds those of its later quadrant until the quadrants before it are in.
  std::vector<std::vector<TRACK_DETECTION>> found(static_cast<size_t>(group));
  // Grouped motions keep pointers to these tables, so the vector is sized once here and must not
  // grow during the search.
  std::vector<MotionShiftTables> shifts(static_cast<size_t>(group));
  std::vector<std::vector<TRACK_DETECTION>> held(4);
  std::vector<bool> searched(4, false);
  int nextQuadrant = 0;  // the first quadrant whose detections are not yet in m_detections
  // After pass {0, 2} this appends quadrant 0 and stops, as 1 is still open; after {1, 3} it
  // appends 1, 2 and 3. Passing true takes the unfinished quadrants too.
  const auto appendSearched = [&](bool all) {
    for (; nextQuadrant < 4 && (all || searched[static_cast<size_t>(nextQuadrant)]); ++nextQuadrant) {
      std::vector<TRACK_DETECTION>& list = held[static_cast<size_t>(nextQuadrant)];
      m_detections.insert(m_detections.end(), list.begin(), list.end());
      list.clear();
    }
  };
  std::vector<GroupMotion> motions;
  int before = 0;  // progress units of the passes before
  for (const std::vector<int>& quadrants : passes) {
    if (m_host.IsAbortRequested()) break;
    const int sides = static_cast<int>(quadrants.size());
    for (int j0 = 0; j0 < m && !m_host.IsAbortRequested(); j0 += perQuadrant) {
      const int j1 = std::min(m, j0 + perQuadrant);
      // With 10 x-rates in paired passes, the second pass has 20 units before it, and its group at
      // j0 = 4 starts at 20 + 2 x 4 = 28.
      const int base = before + sides * j0;
      ShowRowProgress(base, total);
      const auto rowStart = std::chrono::steady_clock::now();
      std::chrono::steady_clock::duration paused{};
      for (size_t n = 0; n < yRates.size() && !m_host.IsAbortRequested(); ++n) {
        if (m_host.IsPaused()) {
          const auto pauseStart = std::chrono::steady_clock::now();
          while (m_host.IsPaused() && !m_host.IsAbortRequested()) std::this_thread::sleep_for(kPauseStep);
          // Paused time is taken off the measured time later, so a long pause does not inflate the
          // estimate.
          paused += std::chrono::steady_clock::now() - pauseStart;
        }
        // The y-rates are dealt out in turn: of 4 slots, slot 1 takes indices 1, 5, 9 and so on.
        // Slots with the same count therefore never overlap and together cover the list.
        if (slotIndex != -1 && static_cast<int>(n % static_cast<size_t>(slotCount)) != slotIndex) continue;
        motions.clear();
        for (int side = 0; side < sides; ++side) {
          for (int j = j0; j < j1; ++j) {
            const MotionVector v = QuadrantVector(quadrants[static_cast<size_t>(side)],
                                                  xRates[static_cast<size_t>(j)], yRates[n]);
            // A true result also means that the pass now holds this vector's offsets, which both
            // branches below depend on.
            if (!IsSearchable(v) || !PrepareVector(v.x, v.y)) continue;
            if (group == 1) {
              // This path writes straight to m_detections, so the lists in found stay empty and
              // the merge after the loop adds nothing.
              DetectAlongMotion(median, spread, v.x, v.y);
            } else {
              // Tables and layers are filled without gaps, even where a vector was skipped. The
              // grid place is kept apart in the column: side 1, third x-rate, 4 per quadrant gives
              // 4 + 2 = 6.
              MotionShiftTables& tables = shifts[motions.size()];
              // Copied because the next PrepareVector call overwrites the offsets inside the pass.
              tables = m_image.GetComputePass()->GetMotionOffsets()->host;
              motions.push_back(GroupMotion{v, side * perQuadrant + (j - j0), &tables});
            }
            ++m_nSearchedMotions;
          }
        }
        if (!motions.empty()) DetectAlongMotions(median, spread, motions, layers, found);
      }
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - rowStart - paused).count();
      // Each x-rate of each quadrant of the group takes its share of the time.
      const int width = j1 - j0;
      // 6 s for 2 quadrants of 4 x-rates counts as 0.75 s per unit.
      const double share = seconds / (sides * width);
      for (int u = 0; u < sides * width; ++u) {
        if (u > 0) ShowRowProgress(base + u, total);
        m_dWorkSeconds += share;
        const int side = u / width;
        // The stride is perQuadrant, not width, because a last group may be short: with 2 x-rates
        // of a possible 4, u = 3 is side 1 and column 4 + 1 = 5.
        std::vector<TRACK_DETECTION>& list = found[static_cast<size_t>(side * perQuadrant + u % width)];
        std::vector<TRACK_DETECTION>& into =
            paired ? held[static_cast<size_t>(quadrants[static_cast<size_t>(side)])] : m_detections;
        into.insert(into.end(), list.begin(), list.end());
        // The lists are reused by the next group; left filled, they would be appended twice.
        list.clear();
      }
    }
    // A pass cut short is not marked as searched, so its partial results wait for the final flush.
    if (!m_host.IsAbortRequested()) {
      for (int q : quadrants) searched[static_cast<size_t>(q)] = true;
    }
    before += sides * m;
    appendSearched(false);
  }
  // After an abort this still hands over what was found, in quadrant order. After a full run
  // nothing is left to append.
  appendSearched(true);
  if (eval != nullptr) eval->MarkSlotEnd(slotIndex);
}

bool MotionGridSearch::PrepareVector(double x, double y) {
  // The range test comes first so that a rejected vector costs no offset calculation and leaves
  // the pass untouched.
  if ((m_config.limitSpeed != 0 || m_config.limitPositionAngle != 0) &&
      !IsRateInRange(m_image.IsMirrored(), m_config.limitSpeed != 0, m_config.limitPositionAngle != 0,
                     m_image.GetPixelScale(), m_image.GetRotation(), x, y, m_config.speedStart, m_config.speedStop,
                     m_config.positionAngleStart, m_config.positionAngleStop)) {
    return false;
  }
  ComputePass& pass = *m_image.GetComputePass();
  // Start and end rates are equal, which makes the motion constant over the series.
  pass.SetMotionParameters(x, y, x, y);
  pass.SetCustomTrack(nullptr);
  pass.SetReferenceTimeMode(m_nRefTimeMode);
  // The offsets are derived from the settings above, so this call has to follow them.
  pass.UpdateMotionOffsets();
  const MotionOffsets* offsets = pass.GetMotionOffsets();
  // A track exactly as long as the minimum is accepted. On rejection for length the pass already
  // holds the new vector.
  return offsets != nullptr && m_config.minMovement <= offsets->host.trackLength;
}

void MotionGridSearch::SetDetectorParameters() {
  ComputePass& pass = *m_image.GetComputePass();
  // The image stores a threshold index but the detector gets whole percent: index 65 becomes 32.
  const auto threshold = static_cast<uint16_t>(MinThresholdToPercent(m_image.GetMinThreshold()).whole);
  pass.SetMaskEnabled(1);
  pass.SetThresholdAboveMedian(threshold);
  pass.SetAboveMedianMode(0);
}

void MotionGridSearch::DetectAlongMotion(const uint16_t* median, const uint16_t* spread, double x, double y) {
  ComputePass& pass = *m_image.GetComputePass();
  GpuContext* context = m_image.GetGlobalBuffer();
  SetDetectorParameters();
  pass.StackCountMedianAboveSpread(kLayerAboveMedian, true, false);
  // The layer is used again for each motion, and extraction takes nonzero pixels as marks, so
  // marks left from the previous motion would be reported for this one.
  pass.GetClearedLayer(context, kLayerDetections);
  pass.DetectAboveThreshold(kLayerAboveMedian, kLayerDetections);
  const ComputeLayer* detected = pass.FindLayer(context, kLayerDetections, false, nullptr);
  const MotionOffsets* offsets = pass.GetMotionOffsets();
  if (detected == nullptr || detected->m_pPixels == nullptr || offsets == nullptr) return;
  ExtractDetections(detected->m_pPixels, median, spread, x, y, offsets->host, m_detections);
}

void MotionGridSearch::DetectAlongMotions(const uint16_t* median, const uint16_t* spread,
                                          const std::vector<GroupMotion>& motions, MotionGroupLayers& layers,
                                          std::vector<std::vector<TRACK_DETECTION>>& found) {
  ComputePass& pass = *m_image.GetComputePass();
  SetDetectorParameters();
  std::vector<ComputePass::MotionStackOutput> outputs;
  // Entry k ties together the shifts and the two layers of motion k; the workers below use the
  // same k.
  for (size_t k = 0; k < motions.size(); ++k) outputs.push_back({motions[k].shifts, layers.Above(k), layers.Counts(k)});
  pass.StackCountMedianAboveSpreadMotions(outputs);
  // Each motion's detector and extraction read only its own layers and write only its own list,
  // so the motions of the group go on the pass's threads side by side, each taking the next.
  const size_t workers = std::min(motions.size(), static_cast<size_t>(std::max(pass.GetCpuSliceCount(), 1)));
  std::atomic<size_t> next{0};
  // The range arguments are ignored: the shared counter hands out each index once, so a motion
  // with many marks does not hold up the others.
  platform::ParallelForOnCores(workers, 1, [&](size_t, size_t) {
    // Marks and samples belong to one worker and are reused between its motions; the member
    // m_samples would be shared by all threads.
    std::vector<DetectorMark> marks;
    std::vector<double> samples;
    for (size_t k = next.fetch_add(1); k < motions.size(); k = next.fetch_add(1)) {
      marks.clear();
      pass.DetectAboveThresholdMarks(*layers.Above(k), *layers.Counts(k), marks);
      const GroupMotion& g = motions[k];
      // Columns differ within a group, so no two workers append to the same list and no lock is
      // needed.
      ExtractMarkedDetections(marks, median, spread, g.v.x, g.v.y, *g.shifts, samples,
                              found[static_cast<size_t>(g.column)]);
    }
  });
}

bool MotionGridSearch::ExtractionOf(const uint16_t* median, const uint16_t* spread, double x, double y,
                                    const MotionShiftTables& shifts, Extraction* e) const {
  const GpuContext* context = m_image.GetGlobalBuffer();
  if (context == nullptr) return false;
  const IMG_FRAME_ENTRY* frames = m_image.GetFrameTable();
  const int count = m_image.GetFrameCount();
  e->dx = e->dy = 0;
  // With a reference time mode set, this finds the shift that AddDetection adds to a stack pixel
  // to get the stored position; otherwise it stays 0.
  if (m_nRefTimeMode != 0) ComputeMotionOffset(-1, -1, m_nRefTimeMode, &e->dx, &e->dy, x, y, x, y, frames, count);
  e->x = x;
  e->y = y;
  const int w = context->GetWidth(), h = context->GetHeight();
  e->in.frames = context->GetHostBuffer();
  e->in.width = w;
  e->in.height = h;
  // Limited by both counts, so neither a frame without a shift nor a shift without a frame is
  // read.
  e->in.count = std::min(context->GetLayerCount(), shifts.Size());
  // The extraction borrows these arrays, so the shift tables must outlive it.
  e->in.xLow = shifts.xLow.data();
  e->in.yLow = shifts.yLow.data();
  e->in.median = median;
  e->in.spread = spread;
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  m_image.GetSearchRegion(&x0, &x1, &y0, &y1);
  // The region is cut to the frame because its limits index the layers directly. A crop wider than
  // half the image leaves start at or past end, and nothing is extracted.
  e->x0 = std::max(x0, 0);
  e->y0 = std::max(y0, 0);
  e->x1 = std::min(x1, w);
  e->y1 = std::min(y1, h);
  return true;
}

void MotionGridSearch::AddDetection(const Extraction& e, int px, int py, uint16_t v, std::vector<double>& samples,
                                    std::vector<TRACK_DETECTION>& out) {
  // Zero means the detector did not mark the pixel; testing it first saves the scoring, which
  // reads the frames.
  if (v == 0) return;
  const double score = ScoreAlongMotion(e.in, px, py, samples);
  if (score < kMinScore) return;
  TRACK_DETECTION d{};
  d.xRateStart = d.xRateEnd = e.x;
  d.yRateStart = d.yRateEnd = e.y;
  d.score = score;
  // The peak is the detector's value at the pixel, while the score is computed from the frames
  // themselves.
  d.peak = v;
  // The cast cuts a fractional shift instead of rounding: 100 + 2.7 is stored as 102.
  d.x = static_cast<int32_t>(px + e.dx);
  d.y = static_cast<int32_t>(py + e.dy);
  out.push_back(d);
}

void MotionGridSearch::ExtractDetections(const uint16_t* detected, const uint16_t* median, const uint16_t* spread,
                                         double x, double y, const MotionShiftTables& shifts,
                                         std::vector<TRACK_DETECTION>& out) {
  Extraction e;
  if (!ExtractionOf(median, spread, x, y, shifts, &e)) return;
  const size_t w = static_cast<size_t>(e.in.width);
  // The detector marks few pixels.
  for (int py = e.y0; py < e.y1; ++py) {
    const uint16_t* row = detected + static_cast<size_t>(py) * w;
    // Uses the member sample buffer, so this variant is for the single-motion path and must not
    // run on several threads at once.
    ForPixelsInRunsReaching(row, e.x0, e.x1, 1, [&](int px) { AddDetection(e, px, py, row[px], m_samples, out); });
  }
}

void MotionGridSearch::ExtractMarkedDetections(const std::vector<DetectorMark>& marks, const uint16_t* median,
                                               const uint16_t* spread, double x, double y,
                                               const MotionShiftTables& shifts, std::vector<double>& samples,
                                               std::vector<TRACK_DETECTION>& out) const {
  Extraction e;
  if (!ExtractionOf(median, spread, x, y, shifts, &e)) return;
  for (const DetectorMark& m : marks) {
    // Marks may lie outside the search region, so they pass the same half-open limits that bound
    // the layer scan in ExtractDetections.
    if (m.y >= e.y0 && m.y < e.y1 && m.x >= e.x0 && m.x < e.x1) AddDetection(e, m.x, m.y, m.value, samples, out);
  }
}
