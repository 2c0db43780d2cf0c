// CConfigTrackerAdaptiveDlg: the adaptive configuration of a synthetic-tracker run. It holds the
// motion grid (fastest rate, granularity, step), the speed and position-angle limits, the search
// crop and the threads, fills them interactively (its window) or without a window from given
// values (an auto-run's settings, the plug-in run options), previews the rate list and counts the
// motion vectors, and copies its values into TRACKER_CONFIG.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "tracking/motion_rate_grid.h"
#include "tracking/settings_tracker_adaptive.h"

struct TRACKER_CONFIG;
struct TrackerRunOptions;
class CImgData;

// One row of the rate-list preview.
struct MyMotionVector {
  int Idx;
  double Speed1;          // seconds per pixel
  double Speed2;          // arcseconds per minute along one axis (0 for a rate of 0)
  double DeltaPixels;     // frames moving
  double DistancePixels;  // total shift over the set
};

// The motion of the ephemeris attached to one image-list entry.
struct EntryMotion {
  double speed;  // arcseconds per minute
  double pa;     // degrees
};

class CConfigTrackerAdaptiveDlg : public CWnd {
 public:
  CConfigTrackerAdaptiveDlg() = default;
  void HandleMessage(int, int64_t, int64_t) override {}

  // The settings file: a missing, short or foreign file leaves the members as they are.
  bool ReadSettings();
  bool WriteSettings() const;

  // The values of a configuration without a window.
  struct AutomaticValues {
    double medianExposure;
    double maxObjectStreak;
    double minImageShift;
    bool forceGranularity;
    int granularity;
    bool limitSpeed;
    double speedStart;
    double speedStop;
    bool limitPA;
    double paStart;
    double paStop;
    bool crop;
    int cropAmount;
    bool multithreading;
    int threadCount;
  };
  // Without a window. Rate start from the median exposure (divided by the maximum object streak
  // when that is above 0, else times 0.25), rate stop 999999, step 0.5 unless a minimum image
  // shift above 0 is given; granularity, limits, crop and threads as given.
  void ConfigureAutomatically(const AutomaticValues& values);
  void ConfigureFromRunOptions(const TrackerRunOptions& options, double medianExposure);

  // Speed and position-angle limits from the ephemeris of the first and the last image-list
  // entry; both limits are switched on. Returns the error text when an entry has no ephemeris
  // (nothing changes then), else null.
  const char* ApplyDatasetEphemeris(const std::optional<EntryMotion>& first, const std::optional<EntryMotion>& last);

  // Corrections added to the current motion limits: speeds in arcseconds per minute (the start
  // stays at 0 or above, the stop at the start or above), angles in degrees (reduced to [0, 360)).
  void AdjustMotionLimits(double speedStart, double speedStop, double paStart, double paStop);

  // The motion grid and limits as they stand, for a preview on another thread.
  struct GridParams {
    int granularity;
    double rateStart;
    double step;
    MotionLimits limits;
    int referenceTimeMode;  // the run's compute pass option
  };
  GridParams GetGridParams() const;
  // Builds the rate list of the reference's frame table and counts the motion vectors (inside
  // the limits when one is on, else 4 x N x N). Rows, when given, receive the preview rows. False
  // when cancel (may be null) was set meanwhile. Reads nothing else: safe on a worker thread.
  static bool ComputeVectors(const CImgData& reference, const GridParams& grid, const std::atomic<bool>* cancel,
                             std::vector<MyMotionVector>* rows, int* count);
  // ComputeVectors with the members and this object's cancel flag, storing the count; false,
  // with the count untouched, when cancelled.
  bool RefreshVectors(const CImgData& reference, std::vector<MyMotionVector>* rows);
  // "Total number of motion vectors = %i (limits)" or "... (4*X*Y)".
  static std::string VectorCountText(int count, bool limited);
  std::string VectorCountText() const { return VectorCountText(m_nVectorCount, m_bLimitSpeed || m_bLimitPA); }
  // The speeds and position angles the configured grid searches over the reference image's frames
  // (ComputeMotionCoverage), as a line for the run's log.
  std::string MotionCoverageText(const CImgData& reference) const;
  // The speeds the current grid and limits search over the reference image.
  MotionCoverage SearchedMotion(const CImgData& reference) const;
  void SetVectorCount(int count) { m_nVectorCount = count; }
  // Reference-time mode of the rate list (the run's compute pass option; 1 until set).
  void SetReferenceTimeMode(int mode) { m_nReferenceTimeMode = mode; }
  const std::atomic<bool>* GetCancelFlag() const { return &m_bCancel; }

  // Copies the members into the record at their fields (the rest of the record stays).
  void FillTrackerConfig(TRACKER_CONFIG& config) const;

  // Window opening: the stored settings, then rate start 0.25 x median exposure, rate stop 999999
  // and step 0.5 whatever the file held.
  void OnLoad(double medianExposure);
  // OK's checks, then the settings file: the error text when a check fails (the window stays
  // open), else null.
  const char* OnOK();
  // The checks of OK alone.
  const char* CheckRates() const;

  // Toggles. Switching a limit on needs the first image's plate solution: without it the toggle is
  // refused with the error text (null when accepted).
  const char* OnLimitSpeed(bool on, bool firstImageHasWCS);
  const char* OnLimitPA(bool on, bool firstImageHasWCS);
  // Off restores granularity 67.
  void OnForceGranularity(bool on);
  // Off restores the step 0.5.
  void OnAdjustImageShift(bool on);
  void OnCrop(bool on) { m_bCrop = on; }
  void OnSliderGranularity(double value) { m_nGranularity = static_cast<int>(value); }
  void OnMultithreading(bool on) { m_bMultithreading = on; }
  // Entry e of the thread menu stands for e + 2 threads.
  void OnComboMultithreading(int entry) { m_nThreadCount = entry + 2; }

  // The speed of the maximum-speed text for a rate start (a motion along y only, no rotation).
  static double SpeedFromRate(double rateStart, double plateScale);
  // The rate start for a maximum speed at position angle 0: the smaller magnitude of the rates.
  static double RateFromSpeed(double speed, double plateScale);
  // Bytes of a run over `files` images of width x height: 2 x w x h x (k + files), k = 5 x
  // (threads + 1) with multithreading, else 10.
  static double EstimateMemoryBytes(int width, int height, int files, bool multithreading, int threads);
  // "Estimated memory usage = ..." in bytes, KB, MB or GB.
  static std::string MemoryEstimateText(double bytes);

  // The values the controller copies into TRACKER_CONFIG.
  bool IsGranularityForced() const { return m_bForceGranularity; }
  int GetGranularity() const { return m_nGranularity; }
  double GetRateStart() const { return m_dRateStart; }
  double GetRateStop() const { return m_dRateStop; }
  double GetMinImageShift() const { return m_dStep; }
  bool IsSpeedLimited() const { return m_bLimitSpeed; }
  double GetSpeedStart() const { return m_dSpeedStart; }
  double GetSpeedStop() const { return m_dSpeedStop; }
  bool IsPALimited() const { return m_bLimitPA; }
  double GetPAStart() const { return m_dPAStart; }
  double GetPAStop() const { return m_dPAStop; }
  bool IsCropEnabled() const { return m_bCrop; }
  int GetCropAmount() const { return m_nCropAmount; }
  bool IsMultithreading() const { return m_bMultithreading; }
  int GetThreadCount() const { return m_nThreadCount; }
  int GetVectorCount() const { return m_nVectorCount; }
  bool IsImageShiftAdjustable() const { return m_bAdjustImageShift; }

  // The edit boxes as the window reads them.
  void SetRates(double rateStart, double rateStop, double step);
  void SetSpeedLimits(double start, double stop);
  void SetPALimits(double start, double stop);
  void SetCropAmount(int pixels) { m_nCropAmount = pixels; }

  // The preview's control: every restart, OK and close sets cancel; the preview reads it.
  void SetCancel(bool cancel) { m_bCancel = cancel; }
  bool IsRefreshRunning() const { return m_bRefreshRunning; }
  void SetRefreshRunning(bool running) { m_bRefreshRunning = running; }

 private:
  SETTINGS_TRACKER_ADAPTIVE ToSettings() const;
  void FromSettings(const SETTINGS_TRACKER_ADAPTIVE& settings);

  bool m_bAdjustImageShift = false;
  int m_nVectorCount = 0;
  int m_nReferenceTimeMode = 1;
  int m_nGranularity = 67;
  std::atomic<bool> m_bCancel{false};
  std::atomic<bool> m_bRefreshRunning{false};
  int m_nThreadCount = 2;
  bool m_bMultithreading = false;
  int m_nCropAmount = 30;
  bool m_bCrop = true;
  bool m_bLimitSpeed = false;
  bool m_bLimitPA = false;
  bool m_bForceGranularity = false;
  double m_dSpeedStart = 0.5;
  double m_dSpeedStop = 10.0;
  double m_dPAStart = 0;
  double m_dPAStop = 360;
  double m_dRateStart = 16.0;
  double m_dRateStop = 1e12;
  double m_dStep = 0.5;
};
