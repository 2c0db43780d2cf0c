// CCalcCometDlg, the comet Afrho calculator: from the Sun's and the comet's magnitudes, the plate
// scale, the coma radius in pixels and the comet's distances, the aperture radius at the comet and
// Afrho for it and for 10,000 km; the result can be shown on the image viewer's overlay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "calculators/calc_comet_host.h"
#include "calculators/calc_dlg.h"

constexpr const char* kCalcCometFile = "settings_calc_comet.dat";
constexpr uint32_t kCalcCometVersion = 0x20001;

struct SETTINGS_CALC_COMET {
  double sunMag = -27.09;
  double cometMag = 12.77;   // inside the aperture
  double plateScale = 1.27;  // arcseconds per pixel
  double radius = 6.6;       // coma radius, pixels
  double aperture = 16.764;  // aperture diameter, arcseconds: 2 x radius x plate scale
  double delta = 0.633;      // comet-Earth, AU
  double r = 1.377;          // comet-Sun, AU
  double phase = 42.6;       // degrees; kept and shown only
  double rhoKm = 0;          // results
  double afrho = 0;          // cm
  double afrho10k = 0;       // cm, for a radius of 10,000 km
  uint8_t showOverlay = 1;   // 0 or 1
  uint8_t reserved[63] = {};
};
static_assert(std::is_trivially_copyable_v<SETTINGS_CALC_COMET>);
static_assert(sizeof(SETTINGS_CALC_COMET) == 152);
static_assert(offsetof(SETTINGS_CALC_COMET, aperture) == 32);
static_assert(offsetof(SETTINGS_CALC_COMET, phase) == 56);
static_assert(offsetof(SETTINGS_CALC_COMET, afrho10k) == 80);
static_assert(offsetof(SETTINGS_CALC_COMET, showOverlay) == 88);
static_assert(offsetof(SETTINGS_CALC_COMET, reserved) == 89);

class CCalcCometDlg : public CCalcDlg {
 public:
  enum Field : int {
    kSunMag,
    kCometMag,
    kPlateScale,
    kRadius,
    kAperture,
    kDelta,
    kR,
    kPhase,
    kRho,
    kAfrho,
    kAfrho10k,
    kShowOverlay,  // the check box
  };

  // host (not owned, may be null) redraws the image viewer.
  CCalcCometDlg(CalcView* view, CalcCometHost* host);

  void InitDialog();
  bool LoadSettings();
  void SaveSettings();
  // The radius or the plate-scale field was edited: only the aperture follows.
  void OnRadiusOrScaleChanged();
  // Reads the inputs (the aperture from radius and plate scale), computes, redraws the viewer and
  // saves.
  void OnUpdate();
  // The defaults shown and computed; nothing is saved.
  void OnDefaults();
  // Toggles the overlay and redraws the viewer; nothing is saved.
  void OnChkShowOverlay();
  void OnOK();
  void OnCancel() { CloseWnd(); }

  // The overlay flag; when it is set, *text := "Afrho: %.0f cm" with Afrho at 10,000 km, else "".
  bool GetOverlayText(std::string* text) const;
  const SETTINGS_CALC_COMET& GetSettings() const { return *m_pSettings; }

 private:
  void ShowInputs();
  void ShowAperture();
  void ComputeAndShow();
  void RefreshViewer();

  std::unique_ptr<SETTINGS_CALC_COMET> m_pSettings;
  CalcCometHost* m_pHost = nullptr;
};
