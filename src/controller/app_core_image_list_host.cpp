// The controller's answers to the image list.
#include "controller/app_core_image_list_host.h"

#include "controller/app_core.h"
#include "controller/app_core_auto_run_host.h"
#include "core/message_codes.h"
#include "viewer/img_viewer_dlg.h"

// The controller itself is the image context, so the pointer is borrowed and must not be deleted.
ImageContext* AppCoreImageListHost::GetImageContext() { return &m_core; }
void AppCoreImageListHost::SetAnyImageIsStack(bool anyImageIsStack) { m_core.SetAnyImageIsStack(anyImageIsStack); }
void AppCoreImageListHost::SetProgressText(const std::string& text) { m_core.SetProgressText(text); }
// msgCode is not the message that gets posted: it travels as the first parameter of
// MSG_FILES_ADDED.
void AppCoreImageListHost::PostFilesAdded(int msgCode) {
  m_core.PostMessage(MSG_FILES_ADDED, static_cast<int64_t>(msgCode), 0);
}
void AppCoreImageListHost::DatasetEphemerisGenerated() { ContinueAutoRunAfterEphemeris(); }

bool AppCoreImageListHost::IsUnattended() const { return m_core.IsUnattended(); }
// Without a viewer x and y keep the caller's values.
bool AppCoreImageListHost::GetViewerCenter(int* x, int* y) {
  CImgViewerDlg* viewer = m_core.GetImgViewerDlg();
  if (viewer == nullptr) return false;
  viewer->GetCenter(x, y);
  return true;
}
