// The controller's answers to the image list.
#include "controller/image/image_list_host.h"

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "core/message_codes.h"
#include "review/fast_tracker_results_dlg.h"
#include "viewer/img_viewer_dlg.h"

// Answers the image list through the controller given at construction, which is held by reference
// and must outlive this object. The viewer and the track results window are fetched at each call,
// so the list also works without them: a question gives false and a notice does nothing.
ImageContext* AppCoreImageListHost::GetImageContext() { return &m_core; }
void AppCoreImageListHost::SetAnyImageIsStack(bool anyImageIsStack) { m_core.SetAnyImageIsStack(anyImageIsStack); }
void AppCoreImageListHost::SetProgressText(const std::string& text) { m_core.SetProgressText(text); }
void AppCoreImageListHost::PostFilesAdded(int msgCode) {
  // The code travels in the first message parameter, widened to 64 bits; the second is unused and
  // 0.
  m_core.PostMessage(MSG_FILES_ADDED, static_cast<int64_t>(msgCode), 0);
}
void AppCoreImageListHost::DatasetEphemerisGenerated() { ContinueAutoRunAfterEphemeris(); }

bool AppCoreImageListHost::IsUnattended() const { return m_core.IsUnattended(); }
bool AppCoreImageListHost::GetViewerCenter(int* x, int* y) {
  CImgViewerDlg* viewer = m_core.GetImgViewerDlg();
  if (viewer == nullptr) return false;
  // Both outputs are written only when there is a viewer, so x and y mean nothing after false.
  viewer->GetCenter(x, y);
  return true;
}

void AppCoreImageListHost::DatasetEphemerisChanged() {
  if (CImgViewerDlg* viewer = m_core.GetImgViewerDlg()) viewer->UpdateEphemerisInfo();
}

void AppCoreImageListHost::ShowFrameInViewer(int index, const double* centreX, const double* centreY) {
  // The centre pointers go on to the viewer unchecked and unchanged.
  if (CImgViewerDlg* viewer = m_core.GetImgViewerDlg()) viewer->ShowListFrame(index, centreX, centreY);
}

void AppCoreImageListHost::ShowStackInViewer(const std::vector<int>& indexes) {
  if (CImgViewerDlg* viewer = m_core.GetImgViewerDlg()) viewer->ShowListStack(indexes);
}

bool AppCoreImageListHost::StackViewerAlongEphemeris() {
  CImgViewerDlg* viewer = m_core.GetImgViewerDlg();
  // A missing viewer and a GotoEphemeris that fails give the same false.
  return viewer != nullptr && viewer->GotoEphemeris(true);
}

void AppCoreImageListHost::StopTrackAnimation() {
  if (auto* results = m_core.WindowLogic<CFastTrackerResultsDlg>("WndFastTrackerResults")) results->StopAnimation();
}
