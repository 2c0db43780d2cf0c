// CSettingsArtSatMatchDlg, the logic of the satellite matching settings window: the record of
// "settings_artsat_match.dat" shown in ten text fields and three check boxes, saved on OK. Main
// thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/wnd.h"
#include "satellites/settings_artsat_match.h"

// The window's text fields.
enum ArtSatMatchField : int {
  kMatchDistST,
  kMatchAlongST,
  kMatchPAST,
  kMatchSpeedST,
  kMatchDistOther,
  kMatchAlongOther,
  kMatchPAOther,
  kMatchSpeedOther,
  kMatchPAUser,
  kMatchSpeedUser,
  kArtSatMatchFieldCount
};

// What the logic asks of its window.
class SettingsArtSatMatchView {
 public:
  virtual ~SettingsArtSatMatchView() = default;
  virtual std::string GetFieldText(ArtSatMatchField field) = 0;
  virtual void SetFieldText(ArtSatMatchField field, const std::string& text) = 0;
  virtual void SetMatchChecks(bool known, bool custom, bool classified) = 0;
};

class CSettingsArtSatMatchDlg : public CWnd {
 public:
  CSettingsArtSatMatchDlg();
  void HandleMessage(int, int64_t, int64_t) override {}

  void SetView(SettingsArtSatMatchView* view) { m_pView = view; }
  const SETTINGS_ARTSAT_MATCH& Settings() const { return m_settings; }

  // The file into the record, then the controls.
  void Initialize();
  // Distances and speeds with two decimals, along-track times and position angles with one.
  void UpdateControls();
  void UpdateChecks();
  // The ten fields into the record; a text that is not a number gives 0, which switches its test off.
  void ReadControls();
  // Reads the controls, saves the file and closes the window (also when the file cannot be written).
  void OnOK();
  // The defaults into the record and the controls; saved only by OK.
  void OnDefaults();
  void ToggleMatchKnown();
  void ToggleMatchCustom();
  void ToggleMatchClassified();
  // The Other group's four field texts into the ST group's fields, and the reverse; the record takes
  // them on OK.
  void MakeSameST();
  void MakeSameOther();

 private:
  double* FieldValue(ArtSatMatchField field);

  SETTINGS_ARTSAT_MATCH m_settings;
  SettingsArtSatMatchView* m_pView = nullptr;
};
