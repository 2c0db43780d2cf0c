// The alignment settings window's host over the controller.
#include "controller/processing/align_images_host.h"

#include "controller/app_core.h"

// Answers from the global controller at each call; without one there is no list, the count is 0
// and starting does nothing.
bool AppCoreAlignImagesHost::HasImageList() { return g_pAppCore != nullptr && g_pAppCore->GetImageManagerDlg() != nullptr; }

int AppCoreAlignImagesHost::GetImageListCount() { return g_pAppCore ? g_pAppCore->GetImageManagerCount() : 0; }

void AppCoreAlignImagesHost::StartAlignment() {
  if (g_pAppCore) g_pAppCore->RunAlignWithSettings();
}
