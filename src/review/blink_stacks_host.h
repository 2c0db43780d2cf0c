// BlinkStacksHost: what the blink list asks of the rest of the program — the image viewer that
// shows its stacks, the reference image whose size the stacks have, the run's output folder for
// snapshots and whether a command-line track review runs. Each answer defaults to "none"; the
// program installs a host over the controller.
// Main thread.
#pragma once

#include <string>

class CImgData;
class CImgViewerDlg;

class BlinkStacksHost {
 public:
  virtual ~BlinkStacksHost() = default;

  // The image viewer's logic while its window is open, else null.
  virtual CImgViewerDlg* GetViewer() { return nullptr; }
  // Image 0 of the loaded images; null without images.
  virtual CImgData* GetReferenceImage() { return nullptr; }
  // The auto-run's output folder; empty when there is none.
  virtual std::string GetRunOutputDir() { return {}; }
  // A command-line track review runs: its snapshots go to "tracks-cm".
  virtual bool IsCmdLineReviewActive() { return false; }
};
