// The duplicate finder's host over the controller.
#include "controller/reports/identify_duplicates_host.h"

#include "controller/app_core.h"

CObsListADESDlg* AppCoreIdentifyDuplicatesHost::GetDlgObsListADES() {
  return g_pAppCore != nullptr ? g_pAppCore->GetDlgObsListADES() : nullptr;
}
