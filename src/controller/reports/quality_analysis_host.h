// AppCoreQualityAnalysisHost: the quality analysis window's host over the controller.
#pragma once

#include "reports/quality_analysis_host.h"

class AppCoreQualityAnalysisHost : public QualityAnalysisHost {
 public:
  CObsListADESDlg* GetDlgObsListADES() override;
};
