// QualityAnalysisHost: what the quality analysis window asks of the controller — the observation
// list it grades and deletes from.
#pragma once

class CObsListADESDlg;

class QualityAnalysisHost {
 public:
  virtual ~QualityAnalysisHost() = default;
  // The observation list's logic while its window is open, else null.
  virtual CObsListADESDlg* GetDlgObsListADES() = 0;
};
