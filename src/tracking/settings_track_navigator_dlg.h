// CSettingsTrackNavigatorDlg, the logic of the track navigator settings window: the record as it
// was when the window opened and the working record. Every change is saved at once and handed to
// an open navigator; Cancel puts the opening record back the same way. Main thread.
#pragma once

#include <cstdint>

#include "core/wnd.h"
#include "tracking/settings_track_navigator.h"

class SettingsTrackNavigatorHost;

class CSettingsTrackNavigatorDlg : public CWnd {
 public:
  enum class Box { kHighlightConfidence, kSortPA, kIncludeFlux, kIncludeTrackEnd, kApplyInAutoRun };

  explicit CSettingsTrackNavigatorDlg(SettingsTrackNavigatorHost* host) : m_pHost(host) {}
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  // Loads the file into both records.
  void OnLoad();
  // The state a box shows (the PA box shows sorting by distance from 0, the field's inverse).
  bool IsChecked(Box box) const;
  // The box now shows `checked`.
  void OnBox(Box box, bool checked);
  void OnDefaults();
  void OnOK();
  void OnCancel();

  const SETTINGS_TRACK_NAVIGATOR& GetSettings() const { return m_settings; }

 private:
  // Saves the working record and hands it to the navigator.
  void Commit(bool rebuildTable);

  SettingsTrackNavigatorHost* m_pHost;
  SETTINGS_TRACK_NAVIGATOR m_saved{};
  SETTINGS_TRACK_NAVIGATOR m_settings{};
};
