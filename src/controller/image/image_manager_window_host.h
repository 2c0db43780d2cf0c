// The image manager, FITS header and select-by-filter windows' hosts over the controller.
#pragma once

#include <cstdint>
#include <string>

#include "image/fits_header_dlg.h"
#include "image/image_manager_window_host.h"
#include "image/select_by_filter_dlg.h"

// Declares one host for each of three windows. None of them has data members, so every answer is
// fetched from the controller at the time of the call and no window pointer is kept between calls.
class AppCoreImageManagerWindowHost : public ImageManagerWindowHost {
 public:
  CImageManagerDlg* GetImageList() override;
  void ResetAll() override;
  void ViewFitsHeader() override;
  void ShowWindow(const std::string& name) override;
  int64_t RunModalWindow(const std::string& name) override;
  WindowControllerLink* FindWindow(const std::string& name) override;
  // The Z.A.Z.O. results stop their animation.
  void UserChangedSelection() override;
};

// GetChannelComposer is more than a getter, as it opens the channel window when there is none.
class AppCoreSelectByFilterHost : public SelectByFilterHost {
 public:
  CImageManagerDlg* GetImageList() override;
  ChannelComposer* GetChannelComposer() override;
  bool GetViewerDisplay(std::vector<uint16_t>* pixels, int* width, int* height) override;
};

class AppCoreFITSHeaderHost : public FITSHeaderHost {
 public:
  CImageManagerDlg* GetImageList() override;
};
