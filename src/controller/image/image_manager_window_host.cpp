// The image manager, FITS header and select-by-filter windows' hosts over the controller.
#include "controller/image/image_manager_window_host.h"

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "core/message_box.h"
#include "core/window_host.h"
#include "image/image_manager_dlg.h"
#include "review/fast_tracker_results_dlg.h"
#include "viewer/channel_select_dlg.h"
#include "viewer/img_viewer_dlg.h"

// Serves the image manager, FITS header and select-by-filter windows, which all take the image
// list from the controller. Windows are opened, run and found by name, and without a controller
// the calls return null, 0 or false or do nothing. ViewFitsHeader chains these steps: it checks
// the list, opens the editor, then finds it again to choose what it shows.
void AppCoreImageManagerWindowHost::UserChangedSelection() {
  if (g_pAppCore == nullptr) return;
  if (auto* results = g_pAppCore->WindowLogic<CFastTrackerResultsDlg>("WndFastTrackerResults")) results->StopAnimation();
}

CImageManagerDlg* AppCoreImageManagerWindowHost::GetImageList() {
  return g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr;
}

void AppCoreImageManagerWindowHost::ResetAll() {
  if (g_pAppCore) g_pAppCore->ResetAll();
}

void AppCoreImageManagerWindowHost::ViewFitsHeader() {
  CImageManagerDlg* list = GetImageList();
  // A missing list and an empty one get the same message, since the editor is sent to file 0 below
  // and that needs at least one image.
  if (!list || list->GetCount() == 0) {
    MessageBox("Error", "Please load one or more images.", MessageBoxStyle::kCritical);
    return;
  }
  ShowWindow("WndFITSHeader");
  // Opening (or bringing forward) the editor shows the first file's primary header.
  if (WindowControllerLink* wnd = FindWindow("WndFITSHeader")) {
    // The window is found by name only, so As checks that its logic really is the header editor
    // before it is used.
    if (CFITSHeaderDlg* dlg = wnd->Logic().As<CFITSHeaderDlg>()) dlg->ShowFile(0, 0);
  }
}

void AppCoreImageManagerWindowHost::ShowWindow(const std::string& name) {
  if (g_pAppCore) g_pAppCore->ShowCatalogWindow(name.c_str(), true);
}

int64_t AppCoreImageManagerWindowHost::RunModalWindow(const std::string& name) {
  WindowHost* host = g_pAppCore ? g_pAppCore->GetWindowHost() : nullptr;
  // The two empty functions mean that nothing is prepared before the window runs and nothing is
  // collected after it. A result of 0 also stands for no window host.
  return host ? host->RunModalWindow(name, [](WindowControllerLink&) {}, [](WindowControllerLink&) {}) : 0;
}

WindowControllerLink* AppCoreImageManagerWindowHost::FindWindow(const std::string& name) {
  WindowHost* host = g_pAppCore ? g_pAppCore->GetWindowHost() : nullptr;
  return host ? host->FindWindow(name) : nullptr;
}

CImageManagerDlg* AppCoreFITSHeaderHost::GetImageList() {
  return g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr;
}

CImageManagerDlg* AppCoreSelectByFilterHost::GetImageList() {
  return g_pAppCore ? g_pAppCore->GetImageManagerDlg() : nullptr;
}

ChannelComposer* AppCoreSelectByFilterHost::GetChannelComposer() {
  if (!g_pAppCore) return nullptr;
  // Asking for the composer can open its window as a side effect. The pointer is fetched again
  // afterwards and is null if the window did not come up.
  if (!g_pAppCore->GetDlgChannelSelect()) g_pAppCore->ShowCatalogWindow("WndChannelSelect", true);
  return g_pAppCore->GetDlgChannelSelect();
}

bool AppCoreSelectByFilterHost::GetViewerDisplay(std::vector<uint16_t>* pixels, int* width, int* height) {
  return CopyViewerDisplay(pixels, width, height);
}
