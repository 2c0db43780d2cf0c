// The sky-survey overlay window's logic: request, download, registration, controls, animation.
#include "astrometry/view_poss_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <utility>

#include "astrometry/gzip_buffer.h"
#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/https_transfers.h"
#include "core/local_time_stamp.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/service_hosts.h"
#include "image/fits_file_info.h"
#include "image/image_sampling.h"
#include "image/wcs_solution.h"
#include "platform/dispatch.h"

namespace {

// Fetches a sky-survey cut-out round a requested position and registers it to the reference image.
// RequestSurveyImage starts a background download that writes response files and reports through
// messages; HandleMessage then loads and registers the result. The m_downloading flag spans that
// whole path and protects both the files and the request's members. Registration, sliders, text
// fields and the animation timer all change the same display values, which GetOverlay hands to the
// viewer after a Refresh. Registered values are kept separately so that ResetValue can restore
// them.
constexpr const char* kSurveyName = "poss2ukstu_red";
constexpr double kDegreesToRadians = 0.017453292519943295;
// Blink intervals of modes 103 to 111 and ramp times of the fades 112 to 120, milliseconds.
constexpr double kAnimationTimes[9] = {100, 200, 300, 400, 500, 750, 1000, 1500, 2000};

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string ResponsePath(const char* name) { return GetAppDataDir() + "/" + name; }

// Whether the file begins with the gzip magic bytes 1F 8B.
bool IsGzipFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char magic[2] = {};
  // A file shorter than two bytes fails the read and counts as not compressed.
  return in.read(reinterpret_cast<char*>(magic), 2) && magic[0] == 0x1F && magic[1] == 0x8B;
}

void SendLogLine(const WndHandle& notify, const std::string& text) {
  notify.Deliver(MessageEnvelope::WithWParam(MSG_LOG_TEXT, MessagePayload::Text(text), 0), MessageDelivery::kSend);
}

}  // namespace

std::string SurveyQueryPath(const char* survey, double ra, double dec) {
  char path[512];
  // The 15.0 values fix the size of the cut-out and c=gz asks for compression. Coordinates are
  // written with six decimals.
  std::snprintf(path, sizeof path,
                "/cgi-bin/dss_search?v=%s&r=%f&d=%f&e=J2000&h=15.0&w=15.0&f=fits&c=gz&fov=NONE&v3=", survey, ra,
                dec);
  return path;
}

CViewPOSSDlg::CViewPOSSDlg(ViewPOSSView* view, ViewPOSSHost* host) : m_pView(view), m_pHost(host) {}

CViewPOSSDlg::~CViewPOSSDlg() {
  // The timer's callback captures this object, so it is stopped before anything the object owns is
  // released.
  m_timerAnimation.Stop();
  FreeSurveyImages();
}

void CViewPOSSDlg::FreeSurveyImages() {
  const std::lock_guard<std::mutex> guard(m_lock);
  for (POSS_EXTRACTED_IMAGE& entry : m_entries) {
    // The image is reset before its context goes, because it was attached to that context's
    // buffer.
    if (entry.image) entry.image->Reset();
    entry.image.reset();
    if (entry.context) entry.context->Release();
    entry.context.reset();
  }
}

// Takes no lock itself: HandleDownloadComplete calls it while holding m_lock, and locking a
// std::mutex twice on one thread is undefined.
void CViewPOSSDlg::EmptyCurrentEntry() {
  POSS_EXTRACTED_IMAGE& entry = m_entries[static_cast<size_t>(m_nCurrent)];
  if (entry.image) entry.image->Reset();
  entry.image.reset();
  if (entry.context) entry.context->Release();
  entry.context.reset();
}

void CViewPOSSDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code != MSG_LOG_TEXT) return;
  // An lParam of 1 or 2 ends a download, with success or failure; other values carry a log line in
  // wParam.
  if (lParam == 1 || lParam == 2) {
    if (lParam == 1) HandleDownloadComplete();
    // Cleared only after the cut-out has been registered, since until then the request's position
    // and the response files are still being read.
    m_downloading = false;
    return;
  }
  const auto text = TakeMessageText(wParam);
  if (text) LogLine(text.get());
}

void CViewPOSSDlg::OnInitDialog() {
  for (int i = 0; i < kSurveyControlCount; ++i) {
    const auto control = static_cast<SurveyControl>(i);
    if (m_pView) m_pView->SetSliderPosition(control, SliderPosition(control));
  }
  if (m_pView) m_pView->SetModeIndex(m_nMode - 100);
  ShowValues();
}

void CViewPOSSDlg::ShowValues() {
  if (!m_pView) return;
  m_pView->SetFieldText(SurveyControl::kShiftX, Format("%.1f", m_dShiftX));
  m_pView->SetFieldText(SurveyControl::kShiftY, Format("%.1f", m_dShiftY));
  m_pView->SetFieldText(SurveyControl::kRotation, Format("%.1f", m_dRotation));
  m_pView->SetFieldText(SurveyControl::kScale, Format("%.2f", m_dScale));
  m_pView->SetFieldText(SurveyControl::kTransparency, Format("%.1f", m_dTransparency));
}

void CViewPOSSDlg::LogLine(const std::string& text) {
  if (m_pView) m_pView->AddStatusText(LocalLogTimeStamp() + text + "\r\n");
}

void CViewPOSSDlg::RequestSurveyImage(int x, int y, double ra, double dec) {
  // Refused before any member changes, so the running download keeps the position it was requested
  // for.
  if (m_downloading) {
    MessageBox("Error", kSurveyDownloadBusyText, MessageBoxStyle::kCritical);
    return;
  }
  const std::string host = SurveyCutoutHost();
  // Checked before the flag is set: no worker starts here, so no message would arrive to clear it.
  if (host.empty()) {
    LogLine(kNoSurveyHostText);
    return;
  }
  m_downloading = true;
  m_dRequestRA = ra;
  m_dRequestDec = dec;
  m_nRequestX = x;
  m_nRequestY = y;
  // The worker gets copies of the host and path and a handle for its messages, and does not
  // capture this. The request's position stays in members that the main thread reads once the
  // download has ended.
  platform::DispatchAsync([host, path = SurveyQueryPath(kSurveyName, ra, dec), notify = WndHandle(this)] {
    // The download ends on the main thread, once its cut-out is registered: no second download
    // can write the response files before this one's have been read.
    const bool ok = DownloadSurveyImage(host, path, notify);
    // Sent for both outcomes, because this message is what allows the next request.
    notify.Deliver(MessageEnvelope::Plain(MSG_LOG_TEXT, 0, ok ? 1 : 2), MessageDelivery::kPost);
  });
}

bool CViewPOSSDlg::DownloadSurveyImage(const std::string& host, const std::string& path, WndHandle notify) {
  SendLogLine(notify, "Beginning download...");
  const std::string gzPath = ResponsePath(kSurveyResponseGzFile);
  const std::string fitsPath = ResponsePath(kSurveyResponseFile);
  int status = 0;
  char errText[kHttpErrorTextSize];
  if (!HttpDownloadToFile(host.c_str(), 443, path.c_str(), gzPath.c_str(), &status, errText, "image/x-fits",
                          false)) {
    SendLogLine(notify, "Failed to download file.");
    return false;
  }
  SendLogLine(notify, "Download complete");
  // The service is asked for a compressed file: a gzip response is inflated, with a cap on its
  // size; a plain one is taken as it came.
  if (IsGzipFile(gzPath)) {
    // Both branches leave the FITS data at fitsPath, the one name HandleDownloadComplete opens,
    // whichever form the response had.
    std::string error;
    if (!GunzipFileCapped(gzPath, fitsPath, kMaxSurveyImageBytes, &error, true)) {
      SendLogLine(notify, "Unable to decompress the downloaded file: " + error);
      return false;
    }
  } else if (!CopyFileOverwrite(gzPath, fitsPath)) {
    SendLogLine(notify, "Unable to copy the downloaded file.");
    return false;
  }
  return true;
}

void CViewPOSSDlg::HandleDownloadComplete() {
  CImgData* reference = m_pHost ? m_pHost->GetReferenceImage() : nullptr;
  if (!reference) {
    LogLine("HandleDownloadComplete: Reference image is NULL");
    return;
  }
  const double s0 = reference->GetPixelScale();
  LogLine("Processing image...");
  const std::string path = ResponsePath(kSurveyResponseFile);
  {
    // The lock covers replacing the entry and computing its registration. Each exit releases it
    // before calling Refresh, so the viewer is never asked to redraw while this method holds it.
    std::unique_lock<std::mutex> guard(m_lock);
    POSS_EXTRACTED_IMAGE& entry = m_entries[static_cast<size_t>(m_nCurrent)];
    int bitpix = 0, w = 0, h = 0;
    if (!ReadFITSDimensions(path, &bitpix, &w, &h) || w <= 0 || h <= 0) {
      EmptyCurrentEntry();
      guard.unlock();
      LogLine("Unable to create image from file");
      Refresh();
      return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "Dimensions=[%ix%i]", w, h);
    LogLine(text);
    if (entry.context) entry.context->Release();
    entry.context = std::make_unique<GpuContext>();
    // Two bytes for each 16-bit pixel; the casts make the product 64 bits wide, so large
    // dimensions cannot overflow int.
    if (!entry.context->Init(static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * 2, 1, w, h, true, false)) {
      EmptyCurrentEntry();
      guard.unlock();
      LogLine("Unable to create global image for resource");
      Refresh();
      return;
    }
    if (entry.image) entry.image->Reset();
    entry.image = std::make_unique<CImgData>();
    entry.image->AttachBuffer(entry.context.get());
    entry.image->SetPath(path);
    if (entry.image->Load(path, 0, true, true) != IMG_LOAD_OK) {
      EmptyCurrentEntry();
      guard.unlock();
      LogLine("Unable to create image from file");
      Refresh();
      return;
    }
    // Without its own plate solution a cut-out has no scale or position to register by.
    if (!entry.image->HasWCS() || entry.image->GetPixelScale() <= 0 || s0 <= 0) {
      EmptyCurrentEntry();
      guard.unlock();
      LogLine("HandleDownloadComplete: the image or the cut-out has no plate solution");
      Refresh();
      return;
    }
    const std::time_t seconds = static_cast<std::time_t>(entry.image->GetObsTime());
    std::tm utc{};
    // Breaks the time down as UTC, independent of the local time zone. The structure counts years
    // from 1900 and months from 0, hence the additions below.
    gmtime_r(&seconds, &utc);
    std::snprintf(text, sizeof text, "DATE-OBS=[%i-%02i-%02iT%02i:%02i:%02i]", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    LogLine(text);

    const double s1 = entry.image->GetPixelScale();
    // The requested sky position is projected through both plate solutions. The resulting pair of
    // pixel positions is the anchor at which the overlay is pinned to the image.
    const std::array<double, 2> p0 = WcsSkyToPixel(*reference->GetWCS(), m_dRequestRA, m_dRequestDec);
    const std::array<double, 2> p1 = WcsSkyToPixel(*entry.image->GetWCS(), m_dRequestRA, m_dRequestDec);
    entry.ra = m_dRequestRA;
    entry.dec = m_dRequestDec;
    entry.x0 = p0[0];
    entry.y0 = p0[1];
    entry.x1 = p1[0];
    entry.y1 = p1[1];
    // Cut-out pixels per image pixel: an image at 0.5 and a cut-out at 1.0 arcseconds per pixel
    // give 0.5.
    entry.scaleRatio = s0 / s1;
    m_bMirrored = reference->IsMirrored() != entry.image->IsMirrored();

    // A new cut-out discards the user's shift, scale and rotation in favour of the registered
    // values, but keeps mode and transparency.
    m_dShiftX = m_dShiftY = 0;
    m_dRegShiftX = m_dRegShiftY = 0;
    ShowValue(SurveyControl::kShiftX, "%.2f");
    ShowValue(SurveyControl::kShiftY, "%.2f");
    m_dScale = entry.scaleRatio;
    m_dRegScale = m_dScale;
    ShowValue(SurveyControl::kScale, "%.2f");
    double rotation = entry.image->GetRotation() - reference->GetRotation();
    // Takes the short way round: 170 minus -170 is 340, which becomes -20. One correction is
    // enough while both angles lie within -180 to 180.
    if (rotation < -180) rotation += 360;
    if (rotation > 180) rotation -= 360;
    m_dRotation = rotation;
    m_dRegRotation = rotation;
    ShowValue(SurveyControl::kRotation, "%.1f");

    SampleBackgroundMeanSigma(entry.image->GetPixels(), w, h, &entry.backgroundMean, &entry.backgroundSigma);
  }
  LogLine("Image loaded OK");
  Refresh();
}

void CViewPOSSDlg::GetOverlay(SURVEY_OVERLAY* overlay) const {
  *overlay = SURVEY_OVERLAY();
  const POSS_EXTRACTED_IMAGE& entry = CurrentEntry();
  if (!entry.image || !entry.image->GetPixels()) return;
  // The overlay borrows this pointer; the entry keeps ownership, so it must not be used after the
  // entry has been emptied or replaced.
  overlay->pixels = entry.image->GetPixels();
  overlay->width = entry.image->GetWidth();
  overlay->height = entry.image->GetHeight();
  overlay->mean = entry.backgroundMean;
  overlay->sigma = entry.backgroundSigma;
  overlay->imageX = entry.x0;
  overlay->imageY = entry.y0;
  overlay->surveyX = entry.x1;
  overlay->surveyY = entry.y1;
  overlay->shiftX = m_dShiftX;
  overlay->shiftY = m_dShiftY;
  overlay->scale = m_dScale;
  overlay->rotation = m_dRotation * kDegreesToRadians;
  overlay->mirrored = m_bMirrored;
  overlay->mode = m_nMode;
  overlay->transparency = m_dTransparency;
}

// Gives every control's handler one place to read and write its member. Transparency leaves the
// switch and is returned at the end, so every path returns a valid reference.
double& CViewPOSSDlg::Value(SurveyControl control) {
  switch (control) {
    case SurveyControl::kShiftX: return m_dShiftX;
    case SurveyControl::kShiftY: return m_dShiftY;
    case SurveyControl::kRotation: return m_dRotation;
    case SurveyControl::kScale: return m_dScale;
    case SurveyControl::kTransparency: break;
  }
  return m_dTransparency;
}

double CViewPOSSDlg::GetValue(SurveyControl control) const {
  // The cast only reuses the lookup in Value; nothing is written through it.
  return const_cast<CViewPOSSDlg*>(this)->Value(control);
}

// Maps values to slider steps, and OnSlider must stay its exact inverse. A shift of 2.5 sits at
// 1250 and reads back as (1250 - 1000) / 100 = 2.5. With the limits in OnText, shifts span 0 to
// 2000, rotation 0 to 3600, scale 1 to 3000 and transparency 0 to 1000.
double CViewPOSSDlg::SliderPosition(SurveyControl control) const {
  const double value = GetValue(control);
  switch (control) {
    case SurveyControl::kShiftX:
    case SurveyControl::kShiftY: return 1000 + 100 * value;
    case SurveyControl::kRotation: return 1800 + 10 * value;
    case SurveyControl::kScale: return 100 * value;
    case SurveyControl::kTransparency: break;
  }
  return 10 * value;
}

void CViewPOSSDlg::ShowValue(SurveyControl control, const char* format) {
  if (!m_pView) return;
  m_pView->SetSliderPosition(control, SliderPosition(control));
  m_pView->SetFieldText(control, Format(format, GetValue(control)));
}

namespace {

const char* DisplayFormat(SurveyControl control) { return control == SurveyControl::kScale ? "%.2f" : "%.1f"; }

}  // namespace

void CViewPOSSDlg::OnSlider(SurveyControl control, double position) {
  double& value = Value(control);
  switch (control) {
    case SurveyControl::kShiftX:
    case SurveyControl::kShiftY: value = (position - 1000) / 100; break;
    case SurveyControl::kRotation: value = (position - 1800) / 10; break;
    case SurveyControl::kScale: value = position / 100; break;
    case SurveyControl::kTransparency: value = position / 10; break;
  }
  // Only the field is updated, as the slider already stands where the user put it.
  if (m_pView) m_pView->SetFieldText(control, Format(DisplayFormat(control), value));
  Refresh();
}

void CViewPOSSDlg::ResetValue(SurveyControl control) {
  double& value = Value(control);
  switch (control) {
    case SurveyControl::kShiftX: value = m_dRegShiftX; break;
    case SurveyControl::kShiftY: value = m_dRegShiftY; break;
    case SurveyControl::kRotation: value = m_dRegRotation; break;
    case SurveyControl::kScale: value = m_dRegScale; break;
    // Registration sets no transparency, so this one returns to its own default.
    case SurveyControl::kTransparency: value = m_dDefaultTransparency; break;
  }
  ShowValue(control, DisplayFormat(control));
  Refresh();
}

void CViewPOSSDlg::OnText(SurveyControl control, const std::string& text) {
  // Text that does not begin with a number reads as 0, which then passes through the limits like a
  // typed value.
  double value = std::atof(text.c_str());
  // "nan" is no number: it reads 0 like any other text that is not one.
  if (std::isnan(value)) value = 0;
  const char* writeBack = nullptr;
  // These limits are the ones for the shifts; the other controls replace them below.
  double low = -10, high = 10;
  const char* format = "%.2f";
  switch (control) {
    case SurveyControl::kShiftX:
    case SurveyControl::kShiftY: break;
    case SurveyControl::kRotation:
      low = -180;
      high = 180;
      format = "%.1f";
      break;
    case SurveyControl::kTransparency:
      low = 0;
      high = 100;
      format = "%.1f";
      break;
    case SurveyControl::kScale:
      // Too small a scale is raised without rewriting the field.
      high = 30;
      if (value < 0.01) value = 0.01;
      low = 0.01;
      break;
  }
  if (value > high) {
    value = high;
    writeBack = format;
  } else if (value < low) {
    value = low;
    writeBack = format;
  }
  Value(control) = value;
  if (m_pView) {
    m_pView->SetSliderPosition(control, SliderPosition(control));
    // The field is rewritten only when a limit was applied, so text within range stays exactly as
    // typed. Entering 200 for the rotation stores 180 and shows 180.0.
    if (writeBack) m_pView->SetFieldText(control, Format(writeBack, value));
  }
  Refresh();
}

void CViewPOSSDlg::OnModeChanged(int index) {
  // The list index counts from the first mode, 100; OnInitDialog subtracts the same number.
  m_nMode = index + 100;
  Refresh();
  if (m_nMode < kSurveyModeFirstBlink || m_nMode > kSurveyModeLastFade) {
    m_timerAnimation.Stop();
    return;
  }
  const double interval =
      m_nMode <= kSurveyModeLastBlink ? kAnimationTimes[m_nMode - kSurveyModeFirstBlink] : m_dFadeTick;
  // Also needed for a blink: it clears m_bFading, which may still be set from a fade.
  StartFade(true);
  m_timerAnimation.Start(interval / 1000.0, true, [this] { OnAnimationTimer(); });
}

void CViewPOSSDlg::StartFade(bool rising) {
  if (m_nMode < kSurveyModeFirstFade || m_nMode > kSurveyModeLastFade) {
    m_bFading = false;
    return;
  }
  const double ramp = kAnimationTimes[m_nMode - kSurveyModeFirstFade];
  m_dTransparency = rising ? 0 : 100;
  // Percentage points per tick. A tick of 50 ms and a ramp of 1000 ms would give 5, so 20 ticks
  // cross the whole range; a falling ramp gets the negative step.
  m_dFadeStep = m_dFadeTick / ramp * 100 * (rising ? 1 : -1);
  m_bFading = true;
}

void CViewPOSSDlg::OnAnimationTimer() {
  if (m_bFading) {
    m_dTransparency += m_dFadeStep;
    // Passing an end starts the opposite ramp, and StartFade puts the value back on exactly 0 or
    // 100, so rounding errors do not build up from ramp to ramp.
    if (m_dTransparency < 0) {
      StartFade(true);
    } else if (m_dTransparency > 100) {
      StartFade(false);
    }
  } else {
    // A blink jumps between the extremes; from any other value, such as 30, the first tick goes to
    // 0.
    m_dTransparency = m_dTransparency > 0 ? 0 : 100;
  }
  ShowValue(SurveyControl::kTransparency, "%.1f");
  Refresh();
}

void CViewPOSSDlg::Refresh() {
  if (m_pHost) m_pHost->RefreshImgViewer();
}
