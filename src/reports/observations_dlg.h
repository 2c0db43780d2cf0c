// CObservationsDlg, the logic of the observations window: the observations measured by hand in
// the image viewer, reviewed as rows and finally added, under one designation, to the observation
// list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/wnd.h"
#include "reports/observation_entry.h"
#include "reports/settings_obs_dlg.h"

class CImgData;
class ObservationsHost;

// A measurement of the image viewer, as it hands it to the observations window.
struct MEASURED_OBSERVATION {
  const CImgData* firstImage = nullptr;
  const CImgData* lastImage = nullptr;
  const CatalogStarList* stars = nullptr;  // the reference stars of the measurement, copied; may be null
  int firstIndex = 0, lastIndex = 0;
  double motionX0 = 0, motionY0 = 0, motionX1 = 0, motionY1 = 0;  // seconds per pixel
  double x = 0, y = 0;      // pixel position
  double ra = 0, dec = 0;   // degrees
  bool alongObject = false; // the viewer's tracked stack was made along an object's ephemeris
  double rmsRA = 0, rmsDec = 0, rmsFit = 0;
  int astrometryCount = 0;
  double mag = 0, rmsMag = 0, flux = 0, snr = 0;
  int timeKind = 0;  // 1: times from the first image back by half the exposures, 2: from the last one on
};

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
  // Told when a measurement added a row (the window reloads its table); may be empty.
  void SetRowsAddedHandler(std::function<void()> handler) { m_rowsAdded = std::move(handler); }
  // Appends a copy of the measurement and rebuilds the rows.
  OBSERVATION_ENTRY* AppendObservation(const OBSERVATION_ENTRY& entry);
  ObservationList& GetObservations() { return m_observations; }
  const std::vector<OBSERVATIONS_ROW>& GetRows() const { return m_rows; }
  bool GetAutoReset() const { return m_settings.auto_reset != 0; }
  int GetCurrentIndex() const { return m_currentIndex; }
  void SetCurrentIndex(int index) { m_currentIndex = index; }

  // Makes the observation record of a measurement. With a result slot the record goes there and
  // the window keeps nothing; otherwise it becomes the last row. Dropped (false) without a loaded
  // image 0 or star-catalogue settings (whose check warns the user).
  bool AddObservation(const MEASURED_OBSERVATION& measured, OBSERVATION_ENTRY* resultSlot);
  // Shows the observation at the current index in the image viewer (the row the user selected).
  void ShowObservation();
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
  // The observations that closing the window would lose: all of them unless they were all handed
  // to the observation list, which keeps its own copies.
  int CountUnsavedObservations() const { return m_bAllListed ? 0 : static_cast<int>(m_observations.size()); }

 private:
  ObservationList m_observations;
  std::vector<OBSERVATIONS_ROW> m_rows;
  SETTINGS_OBS_DLG m_settings{1};
  int m_currentIndex = 0;
  ObservationsHost* m_pHost = nullptr;
  std::function<void()> m_rowsAdded;
  bool m_bAllListed = false;  // every record is in the observation list
};
