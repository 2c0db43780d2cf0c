// The marker window's host and window for its logic tests: a fixed viewer and a counter of text
// changes.
#pragma once

#include "viewer/marker_dlg.h"
#include "viewer/marker_host.h"

namespace viewertest {

class FixedMarkerHost : public MarkerHost {
 public:
  explicit FixedMarkerHost(CImgViewerDlg* viewer) : viewer_(viewer) {}
  CImgViewerDlg* GetImgViewer() override { return viewer_; }

 private:
  CImgViewerDlg* viewer_;
};

class CountingMarkerWindow : public MarkerWindow {
 public:
  void MarkerTextsChanged() override { ++changes; }
  int changes = 0;
};

}  // namespace viewertest
