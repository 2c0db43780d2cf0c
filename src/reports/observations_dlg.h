// CObservationsDlg, the logic of the observations window: the observations measured by hand in
// the image viewer, reviewed as rows and finally added, under one designation, to the observation
// list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "reports/observation_entry.h"
#include "reports/settings_obs_dlg.h"

class ObservationsHost;

// One row of the window's table.
struct OBSERVATIONS_ROW {
  OBSERVATION_ENTRY* entry = nullptr;  // not owned
  int obs = 0;                         // position in the list, from 0
  int imgStart = 0;
  int imgStop = 0;
  std::string mpcDate;
  std::string ra;
  std::string dec;
  double mag = -100;   // -100: no magnitude
  double speed = -1;   // "/min from the previous row; -1 for the first
  double pa = -1;
};

// The cell texts of a row: "Obs", "ImgStart", "ImgStop", "MPCDate", "RA", "Dec", "Mag", "Speed", "PA".
std::vector<std::string> ObservationsRowCells(const OBSERVATIONS_ROW& row);

class CObservationsDlg : public CWnd {
 public:
  // Reads "obs_dlg.dat" (auto reset on without it).
  CObservationsDlg();
  ~CObservationsDlg() override;
  // The window's logic handles no message.
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  void SetHost(ObservationsHost* host) { m_pHost = host; }
  // Appends a copy of the measurement and rebuilds the rows.
  OBSERVATION_ENTRY* AppendObservation(const OBSERVATION_ENTRY& entry);
  ObservationList& GetObservations() { return m_observations; }
  const std::vector<OBSERVATIONS_ROW>& GetRows() const { return m_rows; }
  bool GetAutoReset() const { return m_settings.auto_reset != 0; }
  int GetCurrentIndex() const { return m_currentIndex; }
  void SetCurrentIndex(int index) { m_currentIndex = index; }

  // Deletes the records of the given rows and rebuilds the rows.
  void DeleteSelected(const std::vector<int>& rows);
  // Empties the list.
  void ResetList();
  // Flips the auto-reset switch and writes "obs_dlg.dat" at once.
  void ToggleAutoReset();
  // Adds a copy of every record to the observation list under the designation confirmed in the
  // label dialog (proposed from the track navigator's known object); the records carry it too.
  // False when the list is empty, the dialog was cancelled or the list could not be had.
  bool AddToADESList();
  // Rebuilds the rows from the list (numbers, speeds and position angles recomputed).
  void RebuildRows();

 private:
  ObservationList m_observations;
  std::vector<OBSERVATIONS_ROW> m_rows;
  SETTINGS_OBS_DLG m_settings{1};
  int m_currentIndex = 0;
  ObservationsHost* m_pHost = nullptr;
};
