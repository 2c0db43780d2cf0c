// AppCoreSnapshotViewerHost: the snapshot viewer's host over the controller — the path of the
// loaded track file.
#pragma once

#include "review/snapshot_viewer_host.h"

class AppCoreSnapshotViewerHost : public SnapshotViewerHost {
 public:
  std::string GetTrackFilePath() override;
};
