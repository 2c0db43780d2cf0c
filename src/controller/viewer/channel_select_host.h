// The channel-selection window's host over the controller.
#pragma once

#include "controller/app_core/shared_hosts.h"
#include "viewer/channel_select_dlg.h"

class AppCoreChannelSelectHost : public ChannelSelectHost {
 public:
  bool GetViewerDisplay(std::vector<uint16_t>* pixels, int* width, int* height) override;
  void RefreshImgViewer() override;
};
