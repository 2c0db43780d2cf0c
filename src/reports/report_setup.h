// What an observation report takes from the program besides its entries: the observatory
// profile, its time-stamp rule, the report parameters and the time of writing.
#pragma once

#include <ctime>
#include <string>

#include "core/mid_exposure.h"
#include "core/observatory_info.h"
#include "reports/obs_persons_involved.h"

class ReportHost;

struct REPORT_SETUP {
  OBSERVATORY_INFO observatory{};
  MID_EXPOSURE_RULE timeRule;
  OBS_PERSONS_INVOLVED parameters{};
  std::string observerNames;       // GetObserverNames of the parameters
  std::string currentCatalogName;  // MPC 1992 name of the selected catalogue
  std::tm localTime{};             // when the report is written
};

// Fills the setup from the host (null: none): requires the star-catalogue settings (with their
// warning) and a defined observatory profile (else "Error" with missingProfileText); false when
// either is missing.
bool GatherReportSetup(ReportHost* host, REPORT_SETUP& setup, const char* missingProfileText);
// Fills the setup from the host around a profile the caller has already checked.
void CompleteReportSetup(ReportHost& host, const OBSERVATORY_INFO& observatory, REPORT_SETUP& setup);
