// CTransformDisplayDlg, the logic of the display-transform window: flips and rotation of the image
// viewer's picture in SETTINGS_TRANSFORM_DISPLAY, handed to the viewer at each change and saved to
// "transform_display_conf.dat" (common file and per-observatory copy) half a second after the last.
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"
#include "platform/main_thread.h"
#include "viewer/settings_transform_display.h"

// What the display-transform logic asks of the program (main thread).
class TransformDisplayHost {
 public:
  virtual ~TransformDisplayHost() = default;
  // The image viewer, when it is open, takes a copy of the record and redraws.
  virtual void SetViewerDisplayTransform(const SETTINGS_TRANSFORM_DISPLAY& transform) = 0;
};

// Which controls of the window are enabled for a record.
struct TransformDisplayEnabling {
  bool modeButtons;     // north up / custom angle: while rotate is on
  bool customControls;  // angle text, its label and the step buttons: rotate on and custom mode
};
TransformDisplayEnabling TransformDisplayEnablingFor(const SETTINGS_TRANSFORM_DISPLAY& settings);

// fmod(delta + angle + 36000, 360): a step keeps the angle within 0 .. 360.
double StepTransformAngle(double angle, double delta);
// The leading number of the text, 0 when it has none; not folded into 0 .. 360.
double ParseTransformAngle(const std::string& text);

class CTransformDisplayDlg : public CWnd {
 public:
  // The host is not owned; null hands nothing over.
  explicit CTransformDisplayDlg(TransformDisplayHost* host);
  void HandleMessage(int, int64_t, int64_t) override {}

  // All zero, then the per-observatory copy (when its flag is set and it exists) or the common
  // file with the version word 0x1FFFF; true when a record was read.
  static bool LoadSettings(SETTINGS_TRANSFORM_DISPLAY& settings);
  // Writes the common file, and only when that worked the per-observatory copy; true when the
  // common file was written.
  bool SaveSettings() const;

  // Reads the per-observatory flag and the record.
  void Init();
  bool IsPerObservatory() const { return m_bPerObservatory; }
  // Flips the flag and writes its file at once; the record is not read again.
  void TogglePerObservatory();
  const SETTINGS_TRANSFORM_DISPLAY& GetSettings() const { return m_settings; }

  // Window actions: each hands the record to the viewer and restarts the delayed save.
  void ToggleFlipHorizontal();
  void ToggleFlipVertical();
  void ToggleRotate();
  void SetRotationMode(int32_t mode);
  // A step button; delta 0 with zero = true sets the angle to 0.
  void AddRotation(double delta, bool zero = false);
  void SetTypedAngle(const std::string& text);
  void LoadDefaults();
  // The angle as the text box shows it ("%.2f").
  std::string AngleText() const;

  bool IsSavePending() const { return m_saveTimer.IsActive(); }
  // Saves at once and drops a pending delayed save (the window's Close).
  void SaveNow();

 private:
  void Changed();

  bool m_bPerObservatory = false;
  SETTINGS_TRANSFORM_DISPLAY m_settings{};
  TransformDisplayHost* m_pHost;  // not owned
  platform::Timer m_saveTimer;
};
