// What the photometry sets ask of the program: the active observatory and report persons, the
// windows the sets feed (measurements, comparison stars, observation list, existing observations,
// apply-object data, light curve) and the existing-observations downloader.
#pragma once

#include <cstdint>
#include <string>

#include "core/observatory_info.h"
#include "reports/obs_persons_involved.h"

class CCompStarsActiveDlg;
class CLightcurveDlg;
class PhotReportConverter;
class CExistingObservations;
class CObsListADESDlg;
struct PHOTOMETRY_ENTRY;

class PhotometryHost {
 public:
  virtual ~PhotometryHost() = default;
  // The active observatory profile; false when none is defined.
  virtual bool GetObservatory(OBSERVATORY_INFO* out) = 0;
  // Whether the star-catalogue settings are available; the query shows its own warning when not.
  virtual bool StarCatalogSettingsAvailable() = 0;
  virtual void CopyReportPersons(OBS_PERSONS_INVOLVED* out) = 0;

  // The measurements table of the current set: emptied, one row per point (the measurements window
  // is opened when missing), then told that the rows are complete.
  virtual void ClearMeasurementRows() = 0;
  virtual void AddMeasurementRow(PHOTOMETRY_ENTRY* entry) = 0;
  virtual void MeasurementRowsComplete() = 0;

  // The active comparison-star list of the open window, or null; ShowCompStarsActive opens it.
  virtual CCompStarsActiveDlg* GetDlgCompStarsActive() = 0;
  virtual void ShowCompStarsActive() = 0;
  // The ADES observation list, shown first when it is not open; null when it still is not.
  virtual CObsListADESDlg* ShowObsListADES() = 0;
  // The downloader of an object's existing observations (null without one), and showing its
  // downloaded response in the existing-observations window.
  virtual CExistingObservations* GetExistingObservations() = 0;
  virtual void ShowDownloadedObservations(int64_t tag) = 0;
  // Shows the apply-object window for the photometry sets (destination 200) with the texts.
  virtual void ShowApplyObjectData(const std::string& number, const std::string& name, const std::string& desig) = 0;
  // Rebuilds the light-curve window with both axes reset; nothing while it is not open.
  virtual void RebuildLightcurve() = 0;
  // The logic of the open light-curve window; null while it is not open.
  virtual CLightcurveDlg* GetDlgLightcurve() = 0;
  virtual void SetProgressText(const std::string& text) = 0;

  // Shows the program window of that name (the export forms, the metadata editor, the light-curve
  // window and the light-curve database browser).
  virtual void ShowWindowByName(const char* name) = 0;
  // The converter of photometry reports into ALCDEF files; null while the program has none.
  virtual PhotReportConverter* GetPhotReportConverter() = 0;
};
