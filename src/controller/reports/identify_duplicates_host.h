// AppCoreIdentifyDuplicatesHost: the duplicate finder's host over the controller.
#pragma once

#include "reports/identify_duplicates_host.h"

class AppCoreIdentifyDuplicatesHost : public IdentifyDuplicatesHost {
 public:
  CObsListADESDlg* GetDlgObsListADES() override;
};
