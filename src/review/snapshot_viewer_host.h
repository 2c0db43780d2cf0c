// SnapshotViewerHost: what the snapshot viewer asks of the rest of the program — the path of the
// loaded track file, whose folder holds the snapshots. The program installs a host over the
// controller; the default answers "none".
#pragma once

#include <string>

class SnapshotViewerHost {
 public:
  virtual ~SnapshotViewerHost() = default;
  virtual std::string GetTrackFilePath() { return {}; }
};
