// The channel-selection window's host over the controller.
#pragma once

#include "viewer/channel_select_dlg.h"

// A copy of the pixels the image viewer shows now and its image size; false while it is closed.
bool CopyViewerDisplay(std::vector<uint16_t>* pixels, int* width, int* height);

class AppCoreChannelSelectHost : public ChannelSelectHost {
 public:
  bool GetViewerDisplay(std::vector<uint16_t>* pixels, int* width, int* height) override;
  void RefreshImgViewer() override;
};
