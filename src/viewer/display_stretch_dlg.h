// The display stretch: an asinh mapping of 16-bit pixel values to display values that replaces the
// image viewer's linear mapping while its window is open and its hyperbolic switch is on. Holds
// SETTINGS_DISPLAY_STRETCH (file "settings_display_stretch.dat" in the application-data folder)
// and the per-pixel mappings, which the render workers call concurrently (read only).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/wnd.h"

constexpr uint32_t kDisplayStretchVersion = 0x1FFFF;
constexpr const char* kDisplayStretchFile = "settings_display_stretch.dat";

struct SETTINGS_DISPLAY_STRETCH {
  uint8_t hyperbolic;  // 1 = applied; any other value = not applied
  uint8_t padding1[7];
  double min;  // black-level factor, 0 .. 2
  double max;  // white-level control, 0 .. 2
  double add;  // softening control, -5 .. 5
  uint8_t reserved32[56];
};
static_assert(sizeof(SETTINGS_DISPLAY_STRETCH) == 88);
static_assert(offsetof(SETTINGS_DISPLAY_STRETCH, min) == 8);
static_assert(offsetof(SETTINGS_DISPLAY_STRETCH, max) == 16);
static_assert(offsetof(SETTINGS_DISPLAY_STRETCH, add) == 24);
static_assert(offsetof(SETTINGS_DISPLAY_STRETCH, reserved32) == 32);

void SetDisplayStretchDefaults(SETTINGS_DISPLAY_STRETCH& settings);

// Slider positions (0 .. 2000, 1000 neutral) and record values.
double StretchMinFromSlider(int position);
double StretchMaxFromSlider(int position);
double StretchAddFromSlider(int position);
int SliderFromStretchMin(double min);
int SliderFromStretchMax(double max);
int SliderFromStretchAdd(double add);

// What the stretch logic asks of its window (main thread).
class DisplayStretchWindow {
 public:
  virtual ~DisplayStretchWindow() = default;
  virtual void SetSliderPositions(int min, int max, int add) = 0;
  virtual void SetValueTexts(const std::string& min, const std::string& max, const std::string& add) = 0;
  virtual void SetHyperbolicCheck(bool on) = 0;
  // Redraws the image viewer when it is open.
  virtual void RefreshImgViewer() = 0;
};

class CDisplayStretchDlg : public CWnd {
 public:
  // Built-in defaults (the saved file is not read), levels computed.
  CDisplayStretchDlg();
  void HandleMessage(int, int64_t, int64_t) override {}

  void SetWindow(DisplayStretchWindow* window) { m_pWindow = window; }
  SETTINGS_DISPLAY_STRETCH& GetSettings() { return m_settings; }
  // Recomputes the white level, softening and normaliser from the record.
  void ComputeLevels();
  double GetWhiteLevel() const { return m_dWhite; }
  double GetSoftening() const { return m_dSoftening; }

  // value: the pixel value in, the display value out (nominally 0..255, not clamped). False,
  // value untouched, while the hyperbolic switch is off.
  bool StretchMono(double& value, double mean, double sigma) const;
  // Overwrites r, g, b with the stretched display values of the composed channel values
  // (cr, cg, cb); writes nothing while the hyperbolic switch is off.
  void StretchRGB(double& r, double& g, double& b, double loR, double meanR, double loG, double meanG,
                  double loB, double meanB, double cr, double cg, double cb) const;

  // Defaults, then the file when it holds the version word and a whole record.
  bool LoadSettings();
  bool SaveSettings() const;

  // Window actions.
  void InitWindow();
  void OnHyperbolic();
  void OnSlidersChanged(int minPosition, int maxPosition, int addPosition);
  void OnLoad();
  void OnSave() const { SaveSettings(); }

 private:
  // The divisor white - black; a white level at the black level divides by 1 instead of 0.
  double Span(double black) const;
  void FillWindow();

  double m_dWhite = 0;
  double m_dNormaliser = 0;
  double m_dSoftening = 0;
  SETTINGS_DISPLAY_STRETCH m_settings{};
  DisplayStretchWindow* m_pWindow = nullptr;  // not owned
};
