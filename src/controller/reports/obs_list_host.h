// AppCoreObsListHost: the observation list window's host over the controller — the ADES label
// dialog, the other windows its actions open, and the existing-observations object and window
// (published observations and the orbit fits over them), and the link results window's merged
// observations and designations.
#pragma once

#include "reports/obs_list_host.h"

class AppCoreObsListHost : public ObsListHost {
 public:
  bool RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disableAutoIncrement) override;
  void ShowWindowByName(const char* name) override;
  void CopyToPhotometry(const std::vector<const OBSERVATION_ENTRY*>& marked, bool newSet) override;
  bool IsWindowOpen(const char* name) override;
  CIdentifyDuplicatesDlg* GetDlgIdentifyDuplicates() override;
  void StartModifyObservation(double x, double y) override;
  CProgressResidualsDlg* GetProgressResiduals(bool fresh) override;
  void HideProgressResiduals() override;
  // app_core/obs_list_viewer.cpp
  void ShowEntryInViewer(const OBSERVATION_ENTRY& entry, const OBSERVATION_ENTRY* reference) override;
  CImgData* GetImage(int index) override;
  bool SelectNearestNavigatorTrack(double x, double y) override;
  bool HasExistingObservations() override;
  bool BeginObservationDownload(const std::string& designation, int tag, bool neocp, bool followChanges,
                                CWnd* receiver) override;
  CExistingObservationsDlg* ShowExistingObservations(bool show) override;
  bool ComputeOrbitLocally(const std::string& trackId, CWnd* list) override;
  const ResidualLines* GetLastFitResiduals() override;
  bool CollectConfirmedObservations(ObsFileLineList* out) override;
  LINK_RESULT_DESIGNATIONS* LinkResultDesignations(const void* owner) override;
  bool SelectRepository(std::string* folder) override;
};
