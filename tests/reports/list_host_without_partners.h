// An observation-list host without the partners this build lacks: no existing-observations object
// (no downloads, no orbit fits) and no link results. Tests override what they script.
#pragma once

#include <string>

#include "reports/obs_list_host.h"

class ListHostWithoutPartners : public ObsListHost {
 public:
  bool HasExistingObservations() override { return false; }
  CIdentifyDuplicatesDlg* GetDlgIdentifyDuplicates() override { return nullptr; }
  bool BeginObservationDownload(const std::string& /*designation*/, int /*tag*/, bool /*neocp*/,
                                bool /*followChanges*/, CWnd* /*receiver*/) override {
    return false;
  }
  CExistingObservationsDlg* ShowExistingObservations(bool /*show*/) override { return nullptr; }
  bool ComputeOrbitLocally(const std::string& /*trackId*/, CWnd* /*list*/) override { return false; }
  const ResidualLines* GetLastFitResiduals() override { return nullptr; }
  bool CollectConfirmedObservations(ObsFileLineList* /*out*/) override { return false; }
  LINK_RESULT_DESIGNATIONS* LinkResultDesignations(const void* /*owner*/) override { return nullptr; }
  bool SelectRepository(std::string* /*folder*/) override { return false; }
  void StartModifyObservation(double /*x*/, double /*y*/) override {}
  void CopyToPhotometry(const std::vector<const OBSERVATION_ENTRY*>& /*marked*/, bool /*newSet*/) override {}
};
