// The adaptive tracker configuration: settings file, automatic filling, ephemeris limits and
// motion corrections, the rate-list preview, OK's checks, the toggles and the memory estimate.
#include "tracking/config_tracker_adaptive_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/app_data_paths.h"
#include "core/settings_file.h"
#include "core/sky_motion.h"
#include "image/img_data.h"
#include "tracking/motion_rate_grid.h"
#include "tracking/tracker_config.h"
#include "tracking/tracker_run_options.h"

namespace {

// Rates are seconds per pixel, so a larger number is a slower motion: the start is the fast end of
// the range and the stop the slow end.
constexpr double kAutomaticRateStop = 999999;
constexpr double kDefaultStep = 0.5;
constexpr int kDefaultGranularity = 67;
// Lower bound CheckRates applies to both the start and the step, which keeps zero and negative
// values out.
constexpr double kMinimumRate = 0.0001;
// A rate along an axis that stands for no motion in the speed conversions of the window.
constexpr double kNoMotionAxisRate = 1e12;

constexpr const char* kNoWCSSpeed =
    "WCS information is required in order to determine speed in arcsec/min\r\nPlease plate solve at least the first "
    "image to use this feature";
constexpr const char* kNoWCSPA =
    "WCS information is required in order to determine PA\r\nPlease plate solve at least the first image to use "
    "this feature";

// Degrees reduced to [0, 360).
double WrapDegrees(double value) {
  // fmod keeps the sign of its first argument: 370 gives 10, while -30 stays -30 and needs the
  // added turn to become 330.
  const double r = std::fmod(value, 360.0);
  return r < 0 ? r + 360.0 : r;
}

std::string SettingsPath() { return BuildSettingsFilePath(kSettingsTrackerAdaptiveFileName, false); }

}  // namespace

// Switches are stored as 1 or 0. The vector count, the reference-time mode and the image-shift
// toggle are not part of the record, so they do not survive in the settings file. A new setting
// has to be added here and in FromSettings.
SETTINGS_TRACKER_ADAPTIVE CConfigTrackerAdaptiveDlg::ToSettings() const {
  SETTINGS_TRACKER_ADAPTIVE s{};
  s.rateStart = m_dRateStart;
  s.rateStop = m_dRateStop;
  s.step = m_dStep;
  s.limitSpeed = m_bLimitSpeed ? 1 : 0;
  s.limitPA = m_bLimitPA ? 1 : 0;
  s.forceGranularity = m_bForceGranularity ? 1 : 0;
  s.granularity = m_nGranularity;
  s.speedStart = m_dSpeedStart;
  s.speedStop = m_dSpeedStop;
  s.paStart = m_dPAStart;
  s.paStop = m_dPAStop;
  s.crop = m_bCrop ? 1 : 0;
  s.cropAmount = m_nCropAmount;
  s.multithreading = m_bMultithreading ? 1 : 0;
  s.threadCount = m_nThreadCount;
  return s;
}

void CConfigTrackerAdaptiveDlg::FromSettings(const SETTINGS_TRACKER_ADAPTIVE& s) {
  m_dRateStart = s.rateStart;
  m_dRateStop = s.rateStop;
  m_dStep = s.step;
  m_bLimitSpeed = s.limitSpeed != 0;
  m_bLimitPA = s.limitPA != 0;
  m_bForceGranularity = s.forceGranularity != 0;
  m_nGranularity = s.granularity;
  m_dSpeedStart = s.speedStart;
  m_dSpeedStop = s.speedStop;
  m_dPAStart = s.paStart;
  m_dPAStop = s.paStop;
  m_bCrop = s.crop != 0;
  m_nCropAmount = s.cropAmount;
  m_bMultithreading = s.multithreading != 0;
  m_nThreadCount = s.threadCount;
}

bool CConfigTrackerAdaptiveDlg::ReadSettings() {
  // The record starts from the current members, and FromSettings is reached only after a
  // successful read, so a failed one changes nothing.
  SETTINGS_TRACKER_ADAPTIVE s = ToSettings();
  if (!ReadSettingsFile(SettingsPath(), kSettingsTrackerAdaptiveVersion, s)) return false;
  FromSettings(s);
  return true;
}

bool CConfigTrackerAdaptiveDlg::WriteSettings() const {
  return WriteSettingsFile(SettingsPath(), kSettingsTrackerAdaptiveVersion, ToSettings());
}

// Writes the defaults first and then replaces those for which a value above 0 was given. Zero or a
// negative number therefore means "use the default" for the streak and the image shift, while the
// other values are taken as they come.
void CConfigTrackerAdaptiveDlg::ConfigureAutomatically(const AutomaticValues& v) {
  m_dRateStart = v.medianExposure * 0.25;
  m_dRateStop = kAutomaticRateStop;
  m_dStep = kDefaultStep;
  m_bForceGranularity = v.forceGranularity;
  m_nGranularity = v.granularity;
  if (v.minImageShift > 0) m_dStep = v.minImageShift;
  // The rate at which an object crosses maxObjectStreak pixels during one median exposure: 60 s
  // and 5 pixels give 12 seconds per pixel. The default factor 0.25 equals a streak of 4 pixels,
  // 15 seconds per pixel here. The test also keeps a zero out of the division.
  if (v.maxObjectStreak > 0) m_dRateStart = v.medianExposure / v.maxObjectStreak;
  m_bLimitSpeed = v.limitSpeed;
  m_dSpeedStart = v.speedStart;
  m_dSpeedStop = v.speedStop;
  m_bLimitPA = v.limitPA;
  m_dPAStart = v.paStart;
  m_dPAStop = v.paStop;
  m_bCrop = v.crop;
  m_nCropAmount = v.cropAmount;
  m_bMultithreading = v.multithreading;
  m_nThreadCount = v.threadCount;
}

void CConfigTrackerAdaptiveDlg::ConfigureFromRunOptions(const TrackerRunOptions& o, double medianExposure) {
  // The list is matched to AutomaticValues by position. Neighbours such as speedStart and
  // speedStop share a type, so a swapped pair would still compile; keep this in the order of the
  // struct.
  ConfigureAutomatically({medianExposure, o.maxObjStreak, o.minImageShift, o.forceGranularity, o.granularityPct,
                          o.limitSpeed, o.speedStart, o.speedStop, o.limitPA, o.paStart, o.paStop, o.cropSearch,
                          o.cropAmount, o.enableMultithreading, o.numThreads});
}

const char* CConfigTrackerAdaptiveDlg::ApplyDatasetEphemeris(const std::optional<EntryMotion>& first,
                                                             const std::optional<EntryMotion>& last) {
  // Both entries are tested before any member is written, so an error leaves the limits as they
  // were.
  if (!first) return "Ephemeris has not been loaded for this dataset";
  if (!last) return "Error retrieving ephemeris for last image";
  // The object may speed up or slow down over the set, so the two speeds are sorted first.
  const double lo = std::min(first->speed, last->speed);
  const double hi = std::max(first->speed, last->speed);
  // The margin is 0.2 or 5 percent, whichever is wider; they meet at a speed of 4. A low speed of
  // 2 gives 1.8, one of 10 gives 9.5, and 0.1 is held at 0.01 instead of going negative. Upwards,
  // 2 becomes 2.2 and 10 becomes 10.5.
  m_dSpeedStart = std::max(0.01, std::min(lo - 0.2, lo * 0.95));
  m_dSpeedStop = std::max(hi + 0.2, hi * 1.05);
  // The narrower way round the circle from the first to the last angle, widened by 10 degrees.
  const bool reversed = last->pa - first->pa > 180;
  const double p = reversed ? last->pa : first->pa;
  const double q = reversed ? first->pa : last->pa;
  // Adding two full turns keeps the argument positive, so an angle of 5 less 10 comes out as 355
  // and not -5. For angles of 10 and then 350, p is 350 and q is 10, which gives 340 and 20.
  const double a = std::fmod(p - 10 + 720, 360.0);
  const double b = std::fmod(q + 10 + 720, 360.0);
  if (b - a > 180) {
    m_dPAStart = b;
    m_dPAStop = a;
  } else {
    m_dPAStart = a;
    m_dPAStop = b;
  }
  // Set directly, because OnLimitSpeed and OnLimitPA would ask for the first image's plate
  // solution.
  m_bLimitSpeed = true;
  m_bLimitPA = true;
  return nullptr;
}

void CConfigTrackerAdaptiveDlg::AdjustMotionLimits(double speedStart, double speedStop, double paStart,
                                                   double paStop) {
  // The start is updated first, as the stop is then held against its new value. From 0.5 to 10,
  // corrections of -1 and -12 give 0 for the start and, since -2 lies below that, 0 for the stop
  // too.
  m_dSpeedStart = std::max(0.0, m_dSpeedStart + speedStart);
  m_dSpeedStop = std::max(m_dSpeedStart, m_dSpeedStop + speedStop);
  m_dPAStart = WrapDegrees(m_dPAStart + paStart);
  m_dPAStop = WrapDegrees(m_dPAStop + paStop);
}

// Returns copies, so a worker thread does not read members the window may be editing. The rate
// stop is not among them: neither the preview nor the count depends on it.
CConfigTrackerAdaptiveDlg::GridParams CConfigTrackerAdaptiveDlg::GetGridParams() const {
  return {m_nGranularity, m_dRateStart, m_dStep,
          MotionLimits{m_bLimitSpeed, m_dSpeedStart, m_dSpeedStop, m_bLimitPA, m_dPAStart, m_dPAStop},
          m_nReferenceTimeMode};
}

bool CConfigTrackerAdaptiveDlg::ComputeVectors(const CImgData& reference, const GridParams& grid,
                                               const std::atomic<bool>* cancel, std::vector<MyMotionVector>* rows,
                                               int* count) {
  // A null flag means the call cannot be cancelled. The flag is read again after each longer step,
  // so a restart of the preview takes effect soon.
  const auto cancelled = [cancel] { return cancel != nullptr && cancel->load(); };
  std::vector<MOTION_RATE> list;
  ComputeRateSteps(reference, list, grid.granularity, grid.rateStart, grid.step, grid.referenceTimeMode);
  if (cancelled()) return false;
  // The rows are optional; a caller that wants just the count passes null. On cancellation they
  // may be partly filled.
  if (rows) {
    rows->clear();
    const double scale = reference.GetPixelScale();
    for (size_t i = 0; i < list.size(); ++i) {
      if (cancelled()) return false;
      const MOTION_RATE& rate = list[i];
      // Seconds per pixel turned into arcseconds per minute: at 1.5 arcseconds per pixel and 30
      // seconds per pixel, 60 x 1.5 / 30 = 3. The test avoids dividing by a rate of 0.
      const double speed = rate.secondsPerPixel == 0 ? 0 : 60.0 * scale / rate.secondsPerPixel;
      rows->push_back({static_cast<int>(i), rate.secondsPerPixel, speed, static_cast<double>(rate.framesMoving),
                       static_cast<double>(rate.totalShift)});
    }
  }
  // With a limit on, the vectors have to be counted one by one, since the total no longer follows
  // from the length of the list.
  if (grid.limits.limitSpeed || grid.limits.limitPA) {
    CountMotionVectors(reference, cancel, count, grid.granularity, grid.rateStart, grid.step, grid.limits,
                       grid.referenceTimeMode);
  } else {
    // A list of 50 rates gives 4 x 50 x 50 = 10000. The product fits an int for lists of up to
    // 23170 rates.
    const auto n = static_cast<int>(list.size());
    *count = 4 * n * n;
  }
  // The flag may have been set while counting, so the count is to be used only when this returns
  // true.
  return !cancelled();
}

// Counts into a local, so a cancelled run leaves the stored number alone. Nothing here clears
// m_bCancel: after OnOK or SetCancel(true) it must be reset with SetCancel(false) before another
// refresh can succeed.
bool CConfigTrackerAdaptiveDlg::RefreshVectors(const CImgData& reference, std::vector<MyMotionVector>* rows) {
  int count = 0;
  if (!ComputeVectors(reference, GetGridParams(), &m_bCancel, rows, &count)) return false;
  m_nVectorCount = count;
  return true;
}

// The suffix names the way ComputeVectors counted, so limited must be true exactly when either
// limit was on for that count.
std::string CConfigTrackerAdaptiveDlg::VectorCountText(int count, bool limited) {
  char text[96];
  std::snprintf(text, sizeof text, "Total number of motion vectors = %i %s", count, limited ? "(limits)" : "(4*X*Y)");
  return text;
}

MotionCoverage CConfigTrackerAdaptiveDlg::SearchedMotion(const CImgData& reference) const {
  const GridParams grid = GetGridParams();
  return ComputeMotionCoverage(reference, grid.granularity, grid.rateStart, grid.step, grid.limits,
                               grid.referenceTimeMode);
}

std::string CConfigTrackerAdaptiveDlg::MotionCoverageText(const CImgData& reference) const {
  const GridParams grid = GetGridParams();
  const MotionCoverage c = SearchedMotion(reference);
  // Without any searched motion the speeds in the record describe nothing, so they are not
  // printed.
  if (!c.any) return "Motion grid: no motion is searched";
  char pa[64] = "every position angle";
  if (grid.limits.limitPA) {
    std::snprintf(pa, sizeof pa, "position angles %.1f to %.1f deg", grid.limits.paStart, grid.limits.paStop);
  }
  char text[192];
  std::snprintf(text, sizeof text, "Motion grid: %.2f to %.2f arcsec/min (every direction up to %.2f), %s", c.speedMin,
                c.speedMax, c.allDirectionsMax, pa);
  return text;
}

// The step goes into minImageShift, the same quantity under another name. The reference-time mode
// is not copied here.
void CConfigTrackerAdaptiveDlg::FillTrackerConfig(TRACKER_CONFIG& config) const {
  config.forceGranularity = m_bForceGranularity ? 1 : 0;
  config.granularityPct = m_nGranularity;
  config.rateStart = m_dRateStart;
  config.rateStop = m_dRateStop;
  config.minImageShift = m_dStep;
  config.limitSpeed = m_bLimitSpeed ? 1 : 0;
  config.speedStart = m_dSpeedStart;
  config.speedStop = m_dSpeedStop;
  config.limitPositionAngle = m_bLimitPA ? 1 : 0;
  config.positionAngleStart = m_dPAStart;
  config.positionAngleStop = m_dPAStop;
  config.cropSearch = m_bCrop ? 1 : 0;
  config.cropPixels = m_nCropAmount;
  config.multithreading = m_bMultithreading ? 1 : 0;
  config.threadCount = m_nThreadCount;
}

void CConfigTrackerAdaptiveDlg::OnLoad(double medianExposure) {
  // Must come before the three assignments, which replace the stored rates. The limits,
  // granularity, crop and threads keep what the file held, or their present values when it could
  // not be read.
  ReadSettings();
  m_dRateStart = medianExposure * 0.25;
  m_dRateStop = kAutomaticRateStop;
  m_dStep = kDefaultStep;
}

// Reports the first failing check only. A start equal to the stop passes. The texts are string
// literals, so the caller must not free them.
const char* CConfigTrackerAdaptiveDlg::CheckRates() const {
  if (m_dRateStart < kMinimumRate) return "Start value must be 0.0001 or greater";
  if (m_dStep < kMinimumRate) return "Step must be 0.0001 or greater";
  if (m_dRateStart > m_dRateStop) return "Start value must be less than stop value";
  return nullptr;
}

// A failed check returns before the file is written and before the cancel flag is set, so a
// running preview carries on while the user corrects the value. On success the flag stops that
// preview.
const char* CConfigTrackerAdaptiveDlg::OnOK() {
  if (const char* error = CheckRates()) return error;
  WriteSettings();
  m_bCancel = true;
  return nullptr;
}

// Switching off is accepted without a plate solution. On refusal the member keeps its old value,
// so the caller has to put its check box back.
const char* CConfigTrackerAdaptiveDlg::OnLimitSpeed(bool on, bool firstImageHasWCS) {
  if (on && !firstImageHasWCS) return kNoWCSSpeed;
  m_bLimitSpeed = on;
  return nullptr;
}

const char* CConfigTrackerAdaptiveDlg::OnLimitPA(bool on, bool firstImageHasWCS) {
  if (on && !firstImageHasWCS) return kNoWCSPA;
  m_bLimitPA = on;
  return nullptr;
}

// Switching on keeps the current granularity; just switching off overwrites it, so a value chosen
// earlier does not come back.
void CConfigTrackerAdaptiveDlg::OnForceGranularity(bool on) {
  m_bForceGranularity = on;
  if (!on) m_nGranularity = kDefaultGranularity;
}

void CConfigTrackerAdaptiveDlg::OnAdjustImageShift(bool on) {
  m_bAdjustImageShift = on;
  if (!on) m_dStep = kDefaultStep;
}

// Stores the numbers as given; CheckRates judges them later, when OK is pressed, so half-typed
// values do not cause errors.
void CConfigTrackerAdaptiveDlg::SetRates(double rateStart, double rateStop, double step) {
  m_dRateStart = rateStart;
  m_dRateStop = rateStop;
  m_dStep = step;
}

// Neither ordered nor held at 0, unlike the result of AdjustMotionLimits.
void CConfigTrackerAdaptiveDlg::SetSpeedLimits(double start, double stop) {
  m_dSpeedStart = start;
  m_dSpeedStop = stop;
}

void CConfigTrackerAdaptiveDlg::SetPALimits(double start, double stop) {
  m_dPAStart = start;
  m_dPAStop = stop;
}

double CConfigTrackerAdaptiveDlg::SpeedFromRate(double rateStart, double plateScale) {
  double speed = 0, pa = 0;
  // The x rate is huge because rates are seconds per pixel: standing still means an endless time
  // per pixel, whereas 0 would mean infinitely fast. The position angle is required by the call
  // but not used.
  MotionFromPixelRates(false, &speed, &pa, kNoMotionAxisRate, rateStart, plateScale, 0);
  return speed;
}

double CConfigTrackerAdaptiveDlg::RateFromSpeed(double speed, double plateScale) {
  double x = 0, y = 0;
  PixelRatesFromMotion(false, &x, &y, speed, 0, plateScale, 0);
  // At position angle 0 the motion runs along one axis, and the other takes a very long time per
  // pixel, so the smaller magnitude belongs to the moving axis. The sign carries only the
  // direction.
  return std::min(std::fabs(x), std::fabs(y));
}

double CConfigTrackerAdaptiveDlg::EstimateMemoryBytes(int width, int height, int files, bool multithreading,
                                                      int threads) {
  // For 4096 x 4096 pixels and 20 files, 4 threads give k = 25 and 1509949440 bytes, shown as 1.41
  // GB; without multithreading k is 10 and the result 960.00 MB. Width is converted to double
  // first, so the product cannot overflow an int.
  const double k = multithreading ? 5.0 * (threads + 1) : 10.0;
  return static_cast<double>(width) * height * 2.0 * (k + files);
}

std::string CConfigTrackerAdaptiveDlg::MemoryEstimateText(double bytes) {
  constexpr double kKB = 1024.0, kMB = kKB * 1024.0, kGB = kMB * 1024.0;
  char text[96];
  // Each bound belongs to the larger unit: 1023 is shown in bytes and 1024 as 1.00 KB. The unit is
  // chosen before rounding, so a value just under 1 MB can read 1024.00 KB.
  if (bytes < kKB) {
    std::snprintf(text, sizeof text, "Estimated memory usage = %.0f bytes", bytes);
  } else if (bytes < kMB) {
    std::snprintf(text, sizeof text, "Estimated memory usage = %.2f KB", bytes / kKB);
  } else if (bytes < kGB) {
    std::snprintf(text, sizeof text, "Estimated memory usage = %.2f MB", bytes / kMB);
  } else {
    std::snprintf(text, sizeof text, "Estimated memory usage = %.2f GB", bytes / kGB);
  }
  return text;
}
