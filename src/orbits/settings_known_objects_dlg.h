// CSettingsKnownObjectsDlg: the logic of the known-objects settings window. It owns the window's
// copy of the orbital-elements settings, validates and saves them, runs the interactive downloads
// of the two element files (progress at most once a second), installs them and has the element
// store reload them ("verify"), and reports every step as an output line.
#pragma once

#include <string>

#include "core/wnd.h"
#include "orbits/element_download.h"
#include "orbits/settings_known_objects_view.h"
#include "orbits/settings_orbital_elements.h"

class MPCORB;

enum class ElementDownloadType { kNone = -1, kAsteroids = 0, kComets = 1 };

class CSettingsKnownObjectsDlg : public CWnd {
 public:
  CSettingsKnownObjectsDlg(MPCORB* store, SettingsKnownObjectsView* view);

  // Reads the settings (defaults when the file is missing) and shows "Ready." and the labels.
  void Init();
  SETTINGS_ORBITAL_ELEMENTS& GetSettings() { return m_settings; }
  bool IsDownloading() const { return m_bDownloading; }

  // Validates the fields and saves the file; MessageBox and false for an empty address.
  bool ValidateAndSave();
  // OK: validate and save (the window closes whatever the result).
  void OnOK() { ValidateAndSave(); }
  void OnDownload(ElementDownloadType type);
  void OnVerify();
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // "[%i-%02i-%02i %02i:%02i:%02i] " + line, of the current local time.
  static std::string TimeStampedLine(const std::string& line);
  void Output(const std::string& line);
  void RefreshLabels();
  // The automatic update stored new download times: the labels follow the file.
  void OnDownloadTimesChanged();

 private:
  void OnDownloadData(int64_t wParam, int64_t lParam);
  void OnDownloadComplete(std::string data);
  void OnAsteroidsExtracted(bool ok);
  void OnLoaded(int64_t code);
  void EndDownload();

  MPCORB* m_pStore;
  SettingsKnownObjectsView* m_pView;
  SETTINGS_ORBITAL_ELEMENTS m_settings;
  bool m_bDownloading = false;
  ElementDownloadType m_downloadType = ElementDownloadType::kNone;
  std::string m_failureReason;  // why the running download failed, when it said
};
