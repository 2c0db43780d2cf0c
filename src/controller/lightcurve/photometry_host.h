// The photometry sets' host over the controller.
#pragma once

#include "lightcurve/photometry_host.h"

// Has no fields and owns none of the windows or entries it passes along. Pointers it returns may
// be null and should be fetched again after windows open or close.
class AppCorePhotometryHost : public PhotometryHost {
 public:
  // Copies into the output only when it returns true; otherwise the caller's record is unchanged.
  bool GetObservatory(OBSERVATORY_INFO* out) override;
  bool StarCatalogSettingsAvailable() override;
  void CopyReportPersons(OBS_PERSONS_INVOLVED* out) override;
  void ClearMeasurementRows() override;
  void AddMeasurementRow(PHOTOMETRY_ENTRY* entry) override;
  void MeasurementRowsComplete() override;
  CCompStarsActiveDlg* GetDlgCompStarsActive() override;
  void ShowCompStarsActive() override;
  CObsListADESDlg* ShowObsListADES() override;
  CExistingObservations* GetExistingObservations() override;
  void ShowDownloadedObservations(int64_t tag) override;
  void ShowApplyObjectData(const std::string& number, const std::string& name, const std::string& desig) override;
  void RebuildLightcurve() override;
  CLightcurveDlg* GetDlgLightcurve() override;
  void SetProgressText(const std::string& text) override;
  void ShowWindowByName(const char* name) override;
  // The one result here that is not null even without a core.
  PhotReportConverter* GetPhotReportConverter() override;
};
