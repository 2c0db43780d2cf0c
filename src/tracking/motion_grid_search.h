// MotionGridSearch: the synthetic search of one job slot on its dataset image. For every trial
// motion of the grid that falls to the slot it stacks the frames along the motion (count stack,
// median above the background gated by the count, detector) and appends the pixels that stand out
// and scatter little along the motion to the slot's detection list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compute/detect_kernels.h"
#include "compute/motion_shift_tables.h"
#include "tracking/motion_group_layers.h"
#include "tracking/motion_rate_grid.h"
#include "tracking/motion_score.h"
#include "tracking/track_detection.h"
#include "tracking/tracker_config.h"

class CImgData;
class TrackerSearchHost;

// Layer of the detector output in the search's compute pass.
constexpr int32_t kLayerDetections = 20;
// Layer of the median-above stack of the current motion.
constexpr int32_t kLayerAboveMedian = 7;

class MotionGridSearch {
 public:
  // The image must have its frame table, thresholds and buffer (a dataset image of the set); the
  // detections found are appended to `detections`.
  MotionGridSearch(CImgData& image, TrackerSearchHost& host, std::vector<TRACK_DETECTION>& detections);

  // Searches every motion vector of the grid in four quadrants whose y-list position n has
  // n mod slotCount = slotIndex (slot index -1: every position), against this node's share of
  // the x list. Ends early on an abort request.
  void SearchMotionGrid(int slotIndex, int slotCount);
  // The trial motions the last SearchMotionGrid stacked: those inside the speed and angle limits
  // that move at least the minimum movement.
  int GetSearchedMotions() const { return m_nSearchedMotions; }

  // Stacks along the pass's current motion (x, y rates; its offsets already built) and extracts
  // its detections; median and spread are the set's layers 3 and 14.
  void DetectAlongMotion(const uint16_t* median, const uint16_t* spread, double x, double y);

  // The progress text of row p of total rows: "(CPU) Tracking..." or "(GPU) Tracking...",
  // followed, once the p rows done are 5 % of the total, by the time left at the rate at which
  // they were done (workSeconds for the p rows, pauses left out). Earlier rows would give a guess.
  static std::string TrackingText(bool cpu, int p, int total, double workSeconds);

 private:
  // One motion of a group stacked together: its vector, the place of its quadrant and x-rate in the
  // group and its shift tables.
  struct GroupMotion {
    MotionVector v;
    int column = 0;
    const MotionShiftTables* shifts = nullptr;
  };

  // What the extraction of one motion's detections reads: the score's input, the search region
  // and the shift of the detections' positions to the reference time.
  struct Extraction {
    MotionScoreInput in;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    double dx = 0, dy = 0;
    double x = 0, y = 0;  // the motion
  };

  // Appends to out a detection for every non-zero detector pixel inside the search region that
  // scores at least 1.0 along the motion with those shifts.
  void ExtractDetections(const uint16_t* detected, const uint16_t* median, const uint16_t* spread, double x,
                         double y, const MotionShiftTables& shifts, std::vector<TRACK_DETECTION>& out);
  // The same for the detector's marks (in the order of a scan of its layer), with the caller's
  // scratch of the score: reads only what the search holds, so that motions go side by side.
  void ExtractMarkedDetections(const std::vector<DetectorMark>& marks, const uint16_t* median, const uint16_t* spread,
                               double x, double y, const MotionShiftTables& shifts, std::vector<double>& samples,
                               std::vector<TRACK_DETECTION>& out) const;
  // The extraction of the motion (x, y) with those shifts; false without the set's buffer.
  bool ExtractionOf(const uint16_t* median, const uint16_t* spread, double x, double y,
                    const MotionShiftTables& shifts, Extraction* extraction) const;
  // Appends the detection of pixel (px, py) of detector value v when it scores at least 1.0.
  static void AddDetection(const Extraction& e, int px, int py, uint16_t v, std::vector<double>& samples,
                           std::vector<TRACK_DETECTION>& out);
  // Stacks the group's motions together into its layers and appends each motion's detections to
  // found[column].
  void DetectAlongMotions(const uint16_t* median, const uint16_t* spread, const std::vector<GroupMotion>& motions,
                          MotionGroupLayers& layers, std::vector<std::vector<TRACK_DETECTION>>& found);
  // The detector settings of the stacks.
  void SetDetectorParameters();
  // Sets the search region from the crop settings.
  void SetRegionFromCrop();
  // Progress of row p of total before it runs.
  void ShowRowProgress(int p, int total);
  // Whether the motion is inside the speed and angle limits and moves at least the minimum
  // movement; its offsets are then the pass's current ones.
  bool PrepareVector(double x, double y);

  CImgData& m_image;
  TrackerSearchHost& m_host;
  std::vector<TRACK_DETECTION>& m_detections;
  TRACKER_CONFIG m_config{};
  int m_nRefTimeMode = 1;
  bool m_bCpu = true;
  bool m_bTextSet = false;
  int64_t m_nTextSecond = 0;  // whole seconds of the last progress text
  int m_nSearchedMotions = 0;
  double m_dWorkSeconds = 0;  // time spent on the rows searched so far, pauses left out
  std::vector<double> m_samples;  // scratch of the score
};
