// CKnownObjectsDlg: the logic of the known-objects window. It has the element store compute the
// places of the known objects in the first image's field at the set's mid-time, keeps those inside
// the image (writing them to the known-objects-in-images file while it places them), applies the
// known-object filter, and serves the table, the viewer's overlay and the row actions.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "orbits/known_objects_host.h"
#include "orbits/known_objects_view.h"
#include "orbits/obj_known_job.h"
#include "orbits/settings_known_objects.h"

class CKnownObjectsDlg : public CWnd {
 public:
  CKnownObjectsDlg(KnownObjectsHost* host, KnownObjectsView* view);
  ~CKnownObjectsDlg() override;

  // Reads the settings, takes the listing job's flag as CSV mode and starts the computation.
  bool Init();
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Places the computed results in the first image (see the class comment), then filters and
  // refreshes; in CSV mode ends the listing. Without a first image the previous list stays.
  void PlaceResults(const ObjKnownResults& results);
  // Applies the filter (when "Apply Filter" is on, else clears every hidden flag), rebuilds the
  // shown objects and refreshes the table and the viewer.
  void ApplyFilterAndRefresh();

  const std::vector<std::unique_ptr<OBJ_KNOWN>>& GetObjects() const { return m_objects; }
  const std::vector<OBJ_KNOWN*>& GetShownObjects() const { return m_shown; }
  SETTINGS_KNOWN_OBJECTS& GetSettings() { return m_settings; }
  // Saves the settings and redraws the viewer (every menu change).
  void SettingsChanged();
  bool IsCsvMode() const { return m_bCsvMode; }

  // Row actions; rows index the shown objects, out-of-range rows are ignored.
  void ToggleRows(const std::vector<int>& rows);
  void ResetToggle();
  void SelectRow(int row);
  void ViewStackedImage(int row);
  void AddToTrackNavigator(const std::vector<int>& rows);
  // Starts the download of the row's published observations.
  void DownloadObservations(int row, bool neocp);
  // Stores the row's comet name (when it is a comet) and queues its ephemeris for the viewer.
  void ApplyObjectInformation(int row);
  // Writes the export; MessageBox "Unable to open file for writing" on failure.
  bool ExportCsv(const std::string& path);

  // The set's mid-time (first and last image with their exposures); false without images.
  bool GetSetMidTime(double* t);

 private:
  const OBJ_KNOWN* ShownObject(int row) const;
  // Seconds per pixel along x and y of the object's motion in the first image.
  bool ObjectRates(const OBJ_KNOWN& object, double* rateX, double* rateY);
  bool OpenListingFile();
  // A listing whose computation could not start ends, with nothing written.
  void EndListingUnstarted();
  void CloseListingFile();

  KnownObjectsHost* m_pHost;
  KnownObjectsView* m_pView;
  bool m_bCsvMode = false;
  FILE* m_pCsvFile = nullptr;
  bool m_bCsvWritten = false;
  SETTINGS_KNOWN_OBJECTS m_settings;
  std::vector<OBJ_KNOWN*> m_shown;
  std::vector<std::unique_ptr<OBJ_KNOWN>> m_objects;
};
