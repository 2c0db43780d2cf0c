// CalibrationEngine: what a command-line calibration (mode 7) or resize (mode 8) overrides for the
// rest of the process, and the two command-line handlers that fill it. One per controller.
#pragma once

#include <cstdint>
#include <string>

class CalibrationHost;

class CalibrationEngine {
 public:
  // Arguments of the two modes, the program and the mode included.
  static constexpr int kCalibrateArgCount = 9;
  static constexpr int kResizeArgCount = 14;

  explicit CalibrationEngine(CalibrationHost& host) : m_host(host) {}

  // Mode 7: force-CPU, dark ("0" none, a folder or a file), flat ("0" none, "1" the pseudo-flat,
  // a folder or a file), normalise, fix hot pixels, light folder, output folder. Sets the
  // calibration override and adds the light folder for calibration; false (after a message) on a
  // wrong argument count or when the folder cannot be added.
  bool HandleCmdLine_Calibrate();
  // Mode 8: force-CPU, width, height, crop top, right, bottom, left, bin factor, horizontal and
  // vertical divisions (1-based), image folder, output folder. Sets the resize override and adds
  // the folder for resizing.
  bool HandleCmdLine_Resize();

  bool IsCalibrationOverride() const { return m_bCalibrationOverride; }
  bool IsResizeOverride() const { return m_bResizeOverride; }
  bool IsAnyOverride() const { return m_bCalibrationOverride || m_bResizeOverride; }
  bool GetForceCpu() const { return m_bForceCpu; }
  void SetForceCpu(bool v) { m_bForceCpu = v; }
  void SetCalibrationOverride(bool v) { m_bCalibrationOverride = v; }
  void SetResizeOverride(bool v) { m_bResizeOverride = v; }

  const std::string& GetDarkPath() const { return m_szDarkPath; }
  const std::string& GetFlatPath() const { return m_szFlatPath; }
  int32_t GetDarkMode() const { return m_nDarkMode; }
  int32_t GetFlatMode() const { return m_nFlatMode; }
  bool GetPseudoFlat() const { return m_bPseudoFlat; }
  bool GetNormalise() const { return m_bNormalise; }
  bool GetFixHotPixels() const { return m_bFixHotPixels; }
  const std::string& GetOutputDir() const { return m_szOutputDir; }
  void SetDarkPath(const std::string& v) { m_szDarkPath = v; }
  void SetFlatPath(const std::string& v) { m_szFlatPath = v; }
  void SetDarkMode(int32_t v) { m_nDarkMode = v; }
  void SetFlatMode(int32_t v) { m_nFlatMode = v; }
  void SetPseudoFlat(bool v) { m_bPseudoFlat = v; }
  void SetNormalise(bool v) { m_bNormalise = v; }
  void SetFixHotPixels(bool v) { m_bFixHotPixels = v; }
  void SetOutputDir(const std::string& v) { m_szOutputDir = v; }

  // The message of the last failed calibration (empty after one that did not fail).
  const std::string& GetLastFailure() const { return m_szLastFailure; }
  void SetLastFailure(const std::string& text) { m_szLastFailure = text; }

  int32_t GetResizeWidth() const { return m_nResizeWidth; }
  int32_t GetResizeHeight() const { return m_nResizeHeight; }
  int32_t GetCropTop() const { return m_nCropTop; }
  int32_t GetCropRight() const { return m_nCropRight; }
  int32_t GetCropBottom() const { return m_nCropBottom; }
  int32_t GetCropLeft() const { return m_nCropLeft; }
  int32_t GetBinFactor() const { return m_nBinFactor; }
  int32_t GetHorzDivisions() const { return m_nHorzDivisions; }
  int32_t GetVertDivisions() const { return m_nVertDivisions; }
  bool GetUnitPercent() const { return m_bUnitPercent; }

 private:
  CalibrationHost& m_host;
  std::string m_szDarkPath;
  std::string m_szFlatPath;
  int32_t m_nDarkMode = 0;
  int32_t m_nFlatMode = 0;
  bool m_bPseudoFlat = false;
  bool m_bNormalise = false;
  bool m_bFixHotPixels = false;
  std::string m_szOutputDir;
  bool m_bForceCpu = false;
  int32_t m_nResizeWidth = 0;
  int32_t m_nResizeHeight = 0;
  int32_t m_nCropTop = 0;
  int32_t m_nCropRight = 0;
  int32_t m_nCropBottom = 0;
  int32_t m_nCropLeft = 0;
  int32_t m_nBinFactor = 1;
  int32_t m_nHorzDivisions = 1;
  int32_t m_nVertDivisions = 1;
  bool m_bUnitPercent = false;
  bool m_bCalibrationOverride = false;
  bool m_bResizeOverride = false;
  std::string m_szLastFailure;
};
