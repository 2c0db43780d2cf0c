// CPhotoMeasurementsDlg, the logic of the measurements window: one row per point of the
// photometry window's current set, filled by the photometry window when it shows a set; the CSV
// export, deleting points, moving them into a new set, their comparison stars, and the selection
// shared with the light curve and the image viewer. Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "lightcurve/photo_measurements_host.h"
#include "lightcurve/photo_measurements_view.h"
#include "lightcurve/photometry_entry.h"

// The table's column identifiers, in order.
extern const char* const kPhotoMeasurementColumns[24];
// The CSV header line (with "\r\n").
extern const char* const kPhotoMeasurementsCsvHeader;

// The cell texts of a point in row `num` (from 1), "---" where a flag is clear.
std::vector<std::string> PhotoMeasurementCells(const PHOTOMETRY_ENTRY& point, int num);
// The point's heliocentric JD, computed (and stored) when it is not positive yet.
double EnsureHeliocentricJD(PHOTOMETRY_ENTRY& point);
// The point's CSV line (with "\r\n"); text fields holding a comma, a quote or a line break are
// quoted.
std::string PhotoMeasurementCsvLine(PHOTOMETRY_ENTRY& point);

class CPhotoMeasurementsDlg : public CWnd {
 public:
  CPhotoMeasurementsDlg(PhotoMeasurementsHost& host, PhotoMeasurementsView& view);
  void HandleMessage(int /*code*/, int64_t /*wParam*/, int64_t /*lParam*/) override {}

  // Filled by the photometry window.
  void ClearTable();
  void AddRow(PHOTOMETRY_ENTRY* point);
  void ReloadTable();

  // The light-curve window's side.
  int FindRow(const PHOTOMETRY_ENTRY* point) const;
  void SelectRowDeferred(bool clearFirst, bool suppressEcho, int row);
  int GetRowBeforeSelection();
  // The deferred selection's timer fired.
  void OnDeferredSelection();
  void OnSelectionChanged();

  // The menu actions.
  void SaveCsv();
  bool WriteCsv(const std::string& path);
  void DeleteSelected();
  void MoveToNewSet();
  void ViewCompStars();

  const std::vector<PHOTOMETRY_ENTRY*>& Rows() const { return m_rows; }
  int PendingRow() const { return m_pendingRow; }

 private:
  // tableMark of the current set's points: 1 for the selected rows' points, else 0.
  void MarkSelection();

  PhotoMeasurementsHost& m_host;
  PhotoMeasurementsView& m_view;
  int32_t m_pendingRow = 0;
  bool m_suppressEcho = false;
  bool m_clearFirst = false;
  bool m_ignoreNextSelection = false;
  std::vector<PHOTOMETRY_ENTRY*> m_rows;  // not owned: the set owns its points
  std::vector<std::vector<std::string>> m_cells;
};
