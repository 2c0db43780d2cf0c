// The marker windows' host over the controller (the marker and marker appearance windows).
#pragma once

#include "viewer/marker_host.h"

class AppCoreMarkerHost : public MarkerHost {
 public:
  CImgViewerDlg* GetImgViewer() override;
};
