// CMarkerSettingsDlg, the logic of the marker appearance window: its own copy of SETTINGS_MARKER,
// handed to the image viewer at every change and written to its file half a second after the last.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/wnd.h"
#include "viewer/marker_host.h"
#include "viewer/user_marker.h"

// The one-shot timer of the delayed save; the program's runs on platform::Timer, tests use their own.
class MarkerSaveTimer {
 public:
  virtual ~MarkerSaveTimer() = default;
  virtual void Start(double seconds, std::function<void()> fire) = 0;
  virtual void Stop() = 0;
};
std::unique_ptr<MarkerSaveTimer> MakePlatformMarkerSaveTimer();

constexpr double kMarkerSaveDelay = 0.5;
// What a double click on the sliders restores.
constexpr int32_t kDefaultMarkerRadius = 7;
constexpr int32_t kDefaultMarkerThickness = 0;

class CMarkerSettingsDlg : public CWnd {
 public:
  // The host is not owned; null timer: a platform timer.
  explicit CMarkerSettingsDlg(MarkerHost* host, std::unique_ptr<MarkerSaveTimer> timer = nullptr);
  void HandleMessage(int, int64_t, int64_t) override {}

  // Reads the file into the record (the defaults when it is missing or foreign).
  void Init();
  const SETTINGS_MARKER& GetSettings() const { return m_settings; }
  bool IsSavePending() const { return m_bSavePending; }

  // Each change ends with Apply.
  // marker 0 or 1.
  void SelectStyle(int marker, int32_t shape);
  // which 0 marker 1, 1 marker 2, 2 the segment; components 0 .. 1.
  void SetColor(int which, double red, double green, double blue);
  void SetMarkerVisibility(int32_t mode);
  void SetSegmentVisibility(int32_t mode);
  void SetRadius(int32_t radius);
  void SetThickness(int32_t step);
  void LoadDefaults();
  // Restarts the delayed save and hands the record to the viewer.
  void Apply();
  // Writes a pending save at once (the window closes).
  void SaveIfPending();

 private:
  void SaveNow();

  bool m_bSavePending = false;
  SETTINGS_MARKER m_settings = DefaultMarkerSettings();
  MarkerHost* m_pHost;  // not owned
  std::unique_ptr<MarkerSaveTimer> m_pTimer;
};
