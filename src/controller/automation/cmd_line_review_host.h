// AppCoreCmdLineReviewHost: the command-line track review's host over the controller — the track
// file opened with its images, the reference image's tracks, the star catalogue and the auto-run.
#pragma once

#include "automation/cmd_line_review_host.h"

class CAppCore;

class AppCoreCmdLineReviewHost : public CmdLineReviewHost {
 public:
  explicit AppCoreCmdLineReviewHost(CAppCore& core) : m_core(core) {}

  bool OpenTrackFileWithImages(const std::string& path, std::string* error) override;
  const TrackList* GetReferenceTracks() override;
  bool LoadStarCatalog() override;
  void PostAutoRunStepDone(int step, int stage) override;

 private:
  CAppCore& m_core;
};
