// CAAVSOExportDlg, the logic of the AAVSO export window: the observer code, star identifier,
// chart, filter, airmass, date and note choices, kept in the settings file, and the export of
// every photometry set to a chosen file or to the photometric-transforms window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/wnd.h"
#include "lightcurve/lightcurve_forms_host.h"
#include "lightcurve/photometry_set.h"
#include "lightcurve/settings_export_aavso.h"

// The typed texts as the window hands them over.
struct AAVSO_EXPORT_TEXTS {
  std::string obsCode, starIdent, chartIdent, filter, lon, lat, notes;
};

// What the export asks of its window: the save panel and the text editor.
class AavsoExportView {
 public:
  virtual ~AavsoExportView() = default;
  virtual std::optional<std::string> ChooseSaveTextFile() = 0;
  virtual void OpenInTextEditor(const std::string& path) = 0;
};

class CAAVSOExportDlg : public CWnd {
 public:
  // Reads the settings file and fills the texts from it.
  CAAVSOExportDlg(LightcurveFormsHost& host, AavsoExportView& view);
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  SETTINGS_EXPORT_AAVSO& Settings() { return m_settings; }
  AAVSO_EXPORT_TEXTS& Texts() { return m_texts; }
  // Site, target position, chart and automatic filter text from the set.
  void InitFromSet(const PHOTOMETRY_SET& set);
  // The first set of the photometry window, when there is one.
  void InitFromFirstSet();
  // Checks the texts, saves the settings and writes every set: to a chosen file (toFile) or to
  // "aavso_export.txt" loaded into the transforms window. False when a check failed or nothing
  // was written.
  bool Export(bool toFile);

 private:
  // Refuses (with its message) a text longer than limit or holding a comma or line break.
  static bool CheckRowText(const std::string& text, const char* label, size_t limit);

  LightcurveFormsHost& m_host;
  AavsoExportView& m_view;
  SETTINGS_EXPORT_AAVSO m_settings;
  AAVSO_EXPORT_TEXTS m_texts;
};
