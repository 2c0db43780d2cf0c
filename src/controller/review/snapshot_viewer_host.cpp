// The snapshot viewer's host over the controller.
#include "controller/review/snapshot_viewer_host.h"

#include "controller/app_core.h"

std::string AppCoreSnapshotViewerHost::GetTrackFilePath() {
  return g_pAppCore != nullptr ? g_pAppCore->GetTrackFilePath() : std::string();
}
