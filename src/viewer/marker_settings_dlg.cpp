// The marker appearance logic.
#include "viewer/marker_settings_dlg.h"

#include <utility>

#include "platform/main_thread.h"
#include "viewer/img_viewer_dlg.h"
#include "viewer/settings_marker.h"

namespace {

// Keeps an editable settings record, shows each change in the viewer at once and delays the file
// write. The setters change the record and end in Apply, which restarts the timer; the timer or
// SaveIfPending then reaches SaveNow, and m_bSavePending tells whether a write is still due.
class PlatformMarkerSaveTimer : public MarkerSaveTimer {
 public:
  void Start(double seconds, std::function<void()> fire) override { timer_.Start(seconds, false, std::move(fire)); }
  void Stop() override { timer_.Stop(); }

 private:
  platform::Timer timer_;
};

}  // namespace

std::unique_ptr<MarkerSaveTimer> MakePlatformMarkerSaveTimer() { return std::make_unique<PlatformMarkerSaveTimer>(); }

CMarkerSettingsDlg::CMarkerSettingsDlg(MarkerHost* host, std::unique_ptr<MarkerSaveTimer> timer)
    : m_pHost(host), m_pTimer(timer ? std::move(timer) : MakePlatformMarkerSaveTimer()) {}

void CMarkerSettingsDlg::Init() { LoadMarkerSettings(m_settings); }

// Every marker value other than 1 changes the first marker's shape.
void CMarkerSettingsDlg::SelectStyle(int marker, int32_t shape) {
  (marker == 1 ? m_settings.shape2 : m_settings.shape1) = shape;
  Apply();
}

// A which outside 0 to 2 changes no colour, yet still schedules a save.
void CMarkerSettingsDlg::SetColor(int which, double red, double green, double blue) {
  const uint32_t color = PackMarkerColor(red, green, blue);
  if (which == 0) m_settings.color1 = color;
  if (which == 1) m_settings.color2 = color;
  if (which == 2) m_settings.lineColor = color;
  Apply();
}

void CMarkerSettingsDlg::SetMarkerVisibility(int32_t mode) {
  m_settings.displayMode = mode;
  Apply();
}

void CMarkerSettingsDlg::SetSegmentVisibility(int32_t mode) {
  m_settings.lineMode = mode;
  Apply();
}

void CMarkerSettingsDlg::SetRadius(int32_t radius) {
  m_settings.size = radius;
  Apply();
}

void CMarkerSettingsDlg::SetThickness(int32_t step) {
  m_settings.lineWidth = step;
  Apply();
}

void CMarkerSettingsDlg::LoadDefaults() {
  m_settings = DefaultMarkerSettings();
  Apply();
}

void CMarkerSettingsDlg::Apply() {
  // Restarting merges quick changes: edits at 0, 0.3 and 0.6 s give one write at 1.1 s.
  if (m_bSavePending) m_pTimer->Stop();
  m_bSavePending = true;
  m_pTimer->Start(kMarkerSaveDelay, [this] { SaveNow(); });
  if (CImgViewerDlg* viewer = m_pHost ? m_pHost->GetImgViewer() : nullptr) viewer->SetMarkerSettings(m_settings);
}

void CMarkerSettingsDlg::SaveIfPending() {
  if (!m_bSavePending) return;
  // Stopped first, so the timer does not write the same record again.
  m_pTimer->Stop();
  SaveNow();
}

void CMarkerSettingsDlg::SaveNow() {
  m_bSavePending = false;
  SaveMarkerSettings(m_settings);
}
