// CApertureSettingsDlg, the logic of the aperture settings window: a working copy of the live
// aperture record, the aperture kind being edited, the limits of its values and the slider
// positions that stand for them. Each change is saved (live record and file) 0.3 s after the last.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/wnd.h"
#include "image/aperture_settings.h"
#include "photometry/aperture_settings_host.h"
#include "platform/main_thread.h"

// The values a text field and its slider edit.
enum class ApertureField { kRadius1, kRadius2, kRotation, kDeadZone, kSkyAnnulus };

constexpr int kApertureKindTarget = 0;
constexpr int kApertureKindCompStars = 1;
constexpr double kApertureSaveDelaySeconds = 0.3;

class CApertureSettingsDlg : public CWnd {
 public:
  // Copies the live record from the host (not owned; it outlives this object). Kind 0.
  explicit CApertureSettingsDlg(ApertureSettingsHost* host);
  // A change still waiting for its save is saved now.
  ~CApertureSettingsDlg() override;
  void HandleMessage(int, int64_t, int64_t) override {}

  APERTURE_SETTINGS* GetSettings() { return m_pSettings.get(); }
  int GetApertureType() const { return m_type; }
  // "Aperture -- Target", "Aperture -- Comp Star" or "Unknown Aperture Type".
  std::string Title() const;

  // The largest radius and the largest dead zone or annulus: 30 and 20, or 300 and 200 for large
  // apertures.
  double RadiusLimit() const;
  double ZoneLimit() const;
  // The value of the edited kind; the slider range (0..max) and position in tenths (rotation:
  // (rotation + 90) x 10 over 0..1800). Positions clamp a stored value above its limit to it.
  double Value(ApertureField field) const;
  int SliderMax(ApertureField field) const;
  int SliderPosition(ApertureField field);
  // Whether the second radius and the rotation can be edited (not for a circle).
  bool IsShapeWithAxes() const;

  // Control actions. Each but SetType saves after the delay and redraws the viewer.
  void SetType(int type);
  void SetShape(int32_t shape);
  void ToggleSameAperture();
  void ToggleLargeAperture();
  // A typed value: above its limit it becomes the limit and the result is true (the field is then
  // rewritten with "%.0f"). radius1 of a circle also sets radius2.
  bool SetFromText(ApertureField field, double value);
  // A slider moved to `position` tenths; a double click resets the field to its default.
  void SetFromSlider(ApertureField field, int position, bool doubleClick);
  void Defaults();
  void CopyTargetToComp();
  void CopyCompToTarget();

  // Saves at once when a save is waiting; whether one was.
  bool FlushPendingSave();
  bool IsSavePending() const { return m_saveTimer.IsActive(); }
  // The save: a rotation of 270 or more loses 360, then the live record and the file.
  void SaveNow();

 private:
  double& Field(ApertureField field, int kind);
  void Changed();

  ApertureSettingsHost* m_pHost;
  int m_type = kApertureKindTarget;
  std::unique_ptr<APERTURE_SETTINGS> m_pSettings;
  platform::Timer m_saveTimer;
};
