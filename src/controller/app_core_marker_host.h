// The marker windows' host over the controller.
#pragma once

#include "viewer/marker_dlg.h"

class AppCoreMarkerHost : public MarkerHost {
 public:
  CImgViewerDlg* GetImgViewer() override;
};
