// MarkerHost: what the marker window and the marker appearance window ask of the program.
#pragma once

class CImgViewerDlg;

class MarkerHost {
 public:
  virtual ~MarkerHost() = default;
  // The image viewer's logic while it is open, else null.
  virtual CImgViewerDlg* GetImgViewer() = 0;
};
