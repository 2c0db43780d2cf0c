// The marker windows' host over the controller.
#include "controller/viewer/marker_host.h"

#include "controller/app_core.h"

CImgViewerDlg* AppCoreMarkerHost::GetImgViewer() { return g_pAppCore ? g_pAppCore->GetImgViewerDlg() : nullptr; }
