// The uncertainty plot's logic: reference instant, download of the variants, their places and the
// plot.
#include "orbits/uncertainty_plot_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/app_data_paths.h"
#include "core/elements_entry.h"
#include "core/https_transfers.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/service_hosts.h"
#include "core/time_utils.h"
#include "image/img_data.h"
#include "image/value_list_stats.h"
#include "orbits/download_obs_dlg.h"
#include "orbits/existing_observations.h"
#include "orbits/findorb_client.h"
#include "orbits/mpcorb.h"
#include "orbits/obj_known_job.h"
#include "orbits/settings_orbital_elements.h"
#include "platform/dispatch.h"

namespace {

// Runs the plot as a chain of asynchronous steps joined by messages. OnRefresh starts the download
// on a worker, its end message makes the element store load the variants, the finished load starts
// the position computation, and the finished computation reaches ComputePlot, which fills the list
// the viewer draws. The Refresh button is disabled when the chain starts and enabled again on
// failure or once the load has finished. The settings record is shared by the controls and by
// GetReferenceInstant, which is evaluated again when the variants are loaded, so changes made
// during the download still count.
constexpr const char* kUncertaintyRefreshTitle = "Refresh";

std::string UncertaintyAppDataFile(const char* name) { return GetAppDataDir() + "/" + name; }

}  // namespace

std::string UncertaintyOrbitsRequestPath(const std::string& name) {
  return std::string(kUncertaintyOrbitsPath) + "?Obj=" + EscapeQueryValue(name) + "&orb=y";
}

CUncertaintyPlotDlg::CUncertaintyPlotDlg(UncertaintyPlotHost& host, UncertaintyPlotView& view)
    : m_host(host), m_view(view), m_settings(MakeDefaultUncertaintyPlotSettings()) {}

CUncertaintyPlotDlg::~CUncertaintyPlotDlg() = default;

void CUncertaintyPlotDlg::OnInitDialog() {
  LoadUncertaintyPlotSettings(m_settings);
  DownloadObsEntries recent;
  ReadDownloadObsList(UncertaintyAppDataFile(kDownloadObsConfFile), recent);
  std::vector<std::string> names;
  for (const auto& entry : recent) {
    // strnlen bounds the read, so a name that fills its array without a terminator is still taken
    // correctly.
    if (entry->source == kDownloadSourceNEOCP) names.emplace_back(entry->name, strnlen(entry->name, sizeof entry->name));
  }
  m_view.SetObjectNames(names);
  if (!names.empty()) m_view.SetObjectText(names.front());
  m_view.EnableGotoNominal(false);
  ShowSettingsAndTimestamp();
}

void CUncertaintyPlotDlg::ShowSettingsAndTimestamp() {
  m_view.ShowSettings(m_settings);
  UpdateTimestamp();
}

bool CUncertaintyPlotDlg::GetReferenceInstant(int64_t* t) {
  const int count = m_host.GetImageCount();
  const CImgData* first = count > 0 ? m_host.GetImage(0) : nullptr;
  const CImgData* last = count > 0 ? m_host.GetImage(count - 1) : nullptr;
  if (first == nullptr || last == nullptr) return false;
  // The beginning pairs the first image with itself, the end pairs the last with itself, and the
  // middle pairs the first with the last, so one mid-time calculation serves all three points.
  const CImgData* a = m_settings.sequencePoint == kUncertaintySequenceEnd ? last : first;
  const CImgData* b = m_settings.sequencePoint == kUncertaintySequenceBeginning ? first : last;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  double fraction = 0;
  MidTimeToCalendar(m_host.GetTimeRule(), &year, &month, &day, &hour, &minute, a->GetObsTime(), b->GetObsTime(),
                    a->GetExposure(), b->GetExposure(), &second, &fraction);
  int64_t instant = MakeUnixTime(year, month, day, hour, minute, second);
  if (m_settings.applyOffset != 0) {
    // The parts are widened to 64 bits before multiplying, since 30000 days alone are 2592000000
    // seconds, more than an int32_t holds. Parts may differ in sign: 1 day, -2 hours and 30
    // minutes give 86400 - 7200 + 1800 = 81000.
    instant += int64_t{m_settings.offsetDays} * 86400 + int64_t{m_settings.offsetHours} * 3600 +
               int64_t{m_settings.offsetMinutes} * 60 + m_settings.offsetSeconds;
  }
  *t = instant;
  return true;
}

void CUncertaintyPlotDlg::UpdateTimestamp() {
  int64_t t = 0;
  if (!GetReferenceInstant(&t)) {
    m_view.SetTimestampText("No images loaded");
    return;
  }
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  SplitUnixTime(t, &year, &month, &day, &hour, &minute, &second);
  char text[64];
  std::snprintf(text, sizeof text, "%i-%02i-%02i %02i:%02i:%02i", year, month, day, hour, minute, second);
  m_view.SetTimestampText(text);
}

// Changes the record in memory and redraws; the file is written later, by OnRefresh. The same
// holds for the other setters.
void CUncertaintyPlotDlg::SetShowPlot(bool show) {
  m_settings.showPlot = show ? 1 : 0;
  m_host.RedrawViewer();
}

void CUncertaintyPlotDlg::SetSequencePoint(int32_t point) {
  if (point < kUncertaintySequenceBeginning || point > kUncertaintySequenceEnd) return;
  m_settings.sequencePoint = point;
  ShowSettingsAndTimestamp();
}

void CUncertaintyPlotDlg::SetApplyOffset(bool apply) {
  m_settings.applyOffset = apply ? 1 : 0;
  ShowSettingsAndTimestamp();
}

void CUncertaintyPlotDlg::StoreOffset(UncertaintyOffsetField field, int32_t value) {
  // The record is packed: its members are set by value, never through references.
  switch (field) {
    case UncertaintyOffsetField::kDays: m_settings.offsetDays = value; break;
    case UncertaintyOffsetField::kHours: m_settings.offsetHours = value; break;
    case UncertaintyOffsetField::kMinutes: m_settings.offsetMinutes = value; break;
    case UncertaintyOffsetField::kSeconds: m_settings.offsetSeconds = value; break;
  }
}

// Refreshes only the time stamp, unlike StepOffset and ZeroOffset, so the field the user is typing
// in is not rewritten.
void CUncertaintyPlotDlg::SetOffset(UncertaintyOffsetField field, int32_t value) {
  StoreOffset(field, value);
  UpdateTimestamp();
}

void CUncertaintyPlotDlg::StepOffset(UncertaintyOffsetField field, int delta) {
  // The field's text as it stands, also when it was typed but not yet stored.
  const std::string text = m_view.GetOffsetText(field);
  // Text without a leading number counts as 0, so a step of +1 on an empty field stores 1, and
  // "12x" gives 13. The clamp to one billion either way keeps the sum within int32_t for the cast
  // below.
  const long long typed = std::clamp(std::strtoll(text.c_str(), nullptr, 10), -1000000000LL, 1000000000LL);
  StoreOffset(field, static_cast<int32_t>(typed + delta));
  ShowSettingsAndTimestamp();
}

void CUncertaintyPlotDlg::ZeroOffset(UncertaintyOffsetField field) {
  StoreOffset(field, 0);
  ShowSettingsAndTimestamp();
}

void CUncertaintyPlotDlg::EnableRefresh() { m_view.SetRefreshButton(true, kUncertaintyRefreshTitle); }

void CUncertaintyPlotDlg::OnRefresh() {
  const std::string name = m_view.GetObjectText();
  if (name.empty()) {
    MessageBox("Error", "Please specify an object name.", MessageBoxStyle::kCritical);
    return;
  }
  DownloadObsEntries recent;
  const std::string recentPath = UncertaintyAppDataFile(kDownloadObsConfFile);
  // The list is read afresh from the file rather than kept since OnInitDialog, so names added
  // there in the meantime survive the rewrite.
  ReadDownloadObsList(recentPath, recent);
  RememberDownloadObsName(recent, name, kDownloadSourceNEOCP);
  WriteDownloadObsList(recentPath, recent);
  SaveUncertaintyPlotSettings(m_settings);

  m_view.SetRefreshButton(false, "Downloading...");
  // The old nominal place is void from here on, so its button stays disabled until ComputePlot
  // finds a new one. The variants already plotted stay until they are replaced or cleared.
  m_nominalX = 0;
  m_nominalY = 0;
  m_view.EnableGotoNominal(false);
  // The transfer runs on a worker, so the window stays responsive; the answer comes back as a
  // message, dropped when the window has closed meanwhile.
  platform::DispatchAsync([to = WndHandle(this), name, host = ServiceHost(kMpcCgiHostVariable, kMpcCgiBuiltInHost),
                           file = UncertaintyAppDataFile(kUncertaintyOrbitsFile)] {
    int status = 0;
    char error[kHttpErrorTextSize] = {};
    const std::string path = UncertaintyOrbitsRequestPath(name);
    const bool ok = HttpDownloadToFile(host.c_str(), 443, path.c_str(), file.c_str(), &status, error, nullptr, true);
    // The tag travels as lParam, by which HandleMessage recognises this download among messages
    // with the same code.
    to.Deliver(MessageEnvelope::Plain(MSG_OBS_DOWNLOADED, ok ? 1 : 0, kUncertaintyDownloadTag),
               MessageDelivery::kPost);
  });
}

// Checks everything the later steps need before loading starts. Each early return must enable the
// button again, or the user could not retry; on success it stays disabled until the store reports
// back.
void CUncertaintyPlotDlg::OnDownloadFinished(bool ok) {
  if (!ok) {
    MessageBox("Error", "Unable to download NEOCP orbits.", MessageBoxStyle::kCritical);
    EnableRefresh();
    return;
  }
  m_view.SetRefreshButton(false, "Computing...");
  SETTINGS_ORBITAL_ELEMENTS settings;
  if (!LoadOrbitalElementsSettings(settings)) {
    MessageBox("Error", "Please configure settings\r\nMain menu->Settings->Known Objects", MessageBoxStyle::kCritical);
    EnableRefresh();
    return;
  }
  const CImgData* first = m_host.GetImageCount() > 0 ? m_host.GetImage(0) : nullptr;
  MPCORB* store = m_host.GetElementStore();
  if (first == nullptr || store == nullptr) {
    EnableRefresh();
    return;
  }
  // ComputePlot turns sky positions into pixels of this image, which needs its plate solution.
  if (!first->HasWCS()) {
    MessageBox("Error", "The first image must be plate solved.", MessageBoxStyle::kCritical);
    EnableRefresh();
    return;
  }
  // The owner is set before the load begins, because the chain continues only when this window
  // receives the store's MSG_MPCORB_LOADED.
  store->SetOwnerWnd(this);
  store->BeginLoadUncertaintyOrbits();
}

void CUncertaintyPlotDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_OBS_DOWNLOADED && lParam == kUncertaintyDownloadTag) {
    OnDownloadFinished(wParam != 0);
    return;
  }
  // For this code lParam tells which stage ended and how; wParam matters only for computed
  // positions, where it holds the job's address.
  if (code != MSG_MPCORB_LOADED) return;
  switch (lParam) {
    case kMpcorbFileNotOpened:
      MessageBox("Error", "MPCORB file cannot be read.\r\nVerify correct path in Settings->Known Objects",
                 MessageBoxStyle::kCritical);
      EnableRefresh();
      break;
    case kMpcorbLoadAborted:
      MessageBox("Info", "Load process aborted by user.", MessageBoxStyle::kInfo);
      EnableRefresh();
      break;
    case kMpcorbLoadFinished:
      OnVariantsLoaded();
      EnableRefresh();
      break;
    case kMpcorbPositionsComputed:
      if (auto* job = reinterpret_cast<OBJ_KNOWN_JOB*>(wParam)) {
        // These converted records live only for this block; ComputePlot copies the ones it keeps.
        std::vector<std::unique_ptr<OBJ_KNOWN>> records;
        ResultsToObjKnownVector(job->results, &records);
        job->results.clear();
        ComputePlot(records);
        m_host.RedrawViewer();
      }
      break;
    default:
      break;
  }
}

// Clears and redraws before the message box opens, so the viewer does not show the previous
// object's variants behind it.
void CUncertaintyPlotDlg::ReportNoVariants() {
  m_plotted.clear();
  m_host.RedrawViewer();
  MessageBox("Error", "The answer held no variant orbits; nothing is plotted.", MessageBoxStyle::kCritical);
}

void CUncertaintyPlotDlg::OnVariantsLoaded() {
  MPCORB* store = m_host.GetElementStore();
  const CImgData* first = m_host.GetImageCount() > 0 ? m_host.GetImage(0) : nullptr;
  int64_t instant = 0;
  // Images or the store may have gone since the download began, so they are fetched and checked
  // again.
  if (store == nullptr || first == nullptr || !GetReferenceInstant(&instant)) return;
  if (store->CountElements(kElementsSourceUncertainty) == 0) {
    ReportNoVariants();
    return;
  }
  SETTINGS_ORBITAL_ELEMENTS settings;
  LoadOrbitalElementsSettings(settings);
  auto job = std::make_unique<OBJ_KNOWN_JOB>();
  job->owner = this;
  job->field_image = first;
  // The instant is already the mid-exposure time of the profile: a pair of one-second frames
  // stamped at their middle, without a further offset, keeps it.
  job->time_rule = MID_EXPOSURE_RULE{};
  job->time_rule.time_reference = 1;
  job->first_time = job->last_time = static_cast<double>(instant);
  job->first_exposure = job->last_exposure = 1.0;
  job->margin = settings.windowMargin;
  job->larger_comet_margin = settings.largerCometMargin != 0;
  job->settings_integer = settings.settingsInteger;
  // The cheap conditions come first: the precise service is asked about only when the setting is
  // on and the store has a source for it.
  job->precise = settings.computePrecise != 0 && store->HasPrecisePositionSource() && FindOrbPrecisePositionsAvailable();
  job->request_kind = kKnownObjectsRequestUncertainty;
  store->SetOwnerWnd(this);
  store->BeginComputePositions(job);
}

void CUncertaintyPlotDlg::ComputePlot(const std::vector<std::unique_ptr<OBJ_KNOWN>>& records) {
  const CImgData* first = m_host.GetImageCount() > 0 ? m_host.GetImage(0) : nullptr;
  if (first == nullptr) return;
  std::vector<std::unique_ptr<OBJ_KNOWN>> kept;
  ValueList distances;
  bool haveNominal = false;
  for (const auto& record : records) {
    if (record->source_key != kElementsSourceUncertainty) continue;
    double x = 0, y = 0;
    // A variant without a pixel position is skipped before the nominal is chosen, so the nominal
    // is the first variant that converts, not necessarily the first record.
    if (!first->SkyToArrayPixel(record->ra, record->dec, &x, &y)) continue;
    if (!haveNominal) {
      m_nominalX = x;
      m_nominalY = y;
      haveNominal = true;
    }
    auto copy = std::make_unique<OBJ_KNOWN>(*record);
    copy->x = x;
    copy->y = y;
    // The nominal's own distance is 0 and takes part in the percentiles below.
    copy->distance = std::hypot(x - m_nominalX, y - m_nominalY);
    distances.push_back(copy->distance);
    kept.push_back(std::move(copy));
  }
  if (kept.empty()) {
    ReportNoVariants();
    return;
  }
  double q1 = 0, median = 0, q3 = 0;
  ListPercentile(distances, &q1, 0.25);
  ListPercentile(distances, &median, 0.5);
  ListPercentile(distances, &q3, 0.75);
  // Quartiles of 4 and 8 pixels around a median of 6 give 6 + 3 x 4 = 18. Building the limit on
  // quartiles keeps a few far-flung variants from stretching the colour scale.
  const double limit = median + 3.0 * (q3 - q1);
  // In these copies mag holds the shared colour-scale maximum, not a brightness.
  for (auto& copy : kept) copy->mag = limit;
  // The list is replaced in one move after all values are set; the redraw is left to the caller.
  m_plotted = std::move(kept);
  m_view.EnableGotoNominal(true);
}

void CUncertaintyPlotDlg::OnGotoNominal() {
  // Rounds to the nearest pixel, so 511.6 becomes 512 where a plain cast would give 511.
  m_host.CenterViewerOn(static_cast<int>(std::lround(m_nominalX)), static_cast<int>(std::lround(m_nominalY)));
}
