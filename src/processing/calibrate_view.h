// What the calibration settings logic asks of its window. Called on the main thread only.
#pragma once

#include <string>

enum class CalibrateFrame { kBias, kDark, kFlat };

// The state of the window's controls.
struct CALIBRATE_CONTROLS {
  bool skipBias = false, applyBias = false;
  bool skipDark = false, applyDark = false, autoSelectDark = false;
  bool skipFlat = false, applyFlat = false, autoSelectFlat = false;
  bool biasPathEnabled = false;  // the path field and its browse button
  bool darkPathEnabled = false;  // also calibrate dark and optimize dark
  bool flatPathEnabled = false;  // also calibrate flat
  bool pseudoFlatSettingsEnabled = false;
  bool scaleEnabled = false;
  bool offsetEnabled = false;
  bool calibrateDark = false, optimizeDark = false, calibrateFlat = false, applyPseudoFlat = false;
  bool normalize = false, fixPixels = false, applyScale = false, applyOffset = false;
  bool fixLines = false, invertPixels = false;
  bool makeUnique = false;
};

class CalibrateView {
 public:
  virtual ~CalibrateView() = default;
  virtual void ShowControls(const CALIBRATE_CONTROLS& controls) = 0;
  virtual std::string GetPathText(CalibrateFrame frame) const = 0;
  virtual void SetPathText(CalibrateFrame frame, const std::string& text) = 0;
  virtual std::string GetScaleText() const = 0;
  virtual void SetScaleText(const std::string& text) = 0;
  virtual std::string GetOffsetText() const = 0;
  virtual void SetOffsetText(const std::string& text) = 0;
  // A FITS-file or folder chooser; empty when the user cancelled.
  virtual std::string ChooseFitsFile() = 0;
  virtual std::string ChooseFolder() = 0;
  // Opens the pseudo-flat settings as this window's child.
  virtual void ShowPseudoFlatSettings() = 0;
};
