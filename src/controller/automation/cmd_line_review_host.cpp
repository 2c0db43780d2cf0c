// The command-line track review's host over the controller.
#include "controller/automation/cmd_line_review_host.h"

#include "automation/auto_run_dlg.h"
#include "controller/app_core.h"
#include "core/message_codes.h"

bool AppCoreCmdLineReviewHost::OpenTrackFileWithImages(const std::string& path, std::string* error) {
  if (m_core.LoadTrackFileAndImages(path)) return true;
  if (error) *error = "the track file or the images it names could not be loaded";
  return false;
}

const TrackList* AppCoreCmdLineReviewHost::GetReferenceTracks() {
  return m_core.GetImage(0) != nullptr ? &m_core.GetTrackerResult().tracks : nullptr;
}

bool AppCoreCmdLineReviewHost::LoadStarCatalog() { return m_core.LoadStarCatalog(false); }

void AppCoreCmdLineReviewHost::PostAutoRunStepDone(int step, int stage) {
  if (CAutoRunDlg* autoRun = m_core.GetAutoRunDlg()) autoRun->PostMessage(MSG_STEP_DONE, step, stage);
}
