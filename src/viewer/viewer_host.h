// ViewerHost: what the image viewer asks of the rest of the program — the loaded images, the
// display-stretch window and the position of the blink list whose stacks it shows. Each answer
// defaults to "none"; the program installs a host over the controller. Main thread.
#pragma once

#include <string>

class CDisplayStretchDlg;
class CImgData;

class ViewerHost {
 public:
  virtual ~ViewerHost() = default;

  // The loaded image at index; null outside the set.
  virtual CImgData* GetImage(int /*index*/) { return nullptr; }
  // The display-stretch window's logic while it is open, else null.
  virtual CDisplayStretchDlg* GetDisplayStretch() { return nullptr; }
  // Opens the display-stretch window.
  virtual void ShowDisplayStretch() {}
  // Redraws the image viewer when it is open.
  virtual void RefreshImgViewer() {}
  // Opens (show true) or closes a window of the program's catalogue by name.
  virtual void ShowCatalogWindow(const std::string& /*name*/, bool /*show*/) {}
  // Starts loading the star catalogue of the loaded images (without waiting).
  virtual void LoadStarCatalog() {}
  // The star catalogue holds stars.
  virtual bool HasCatalogStars() { return false; }
  // The blink list's number of stacks and the index of the one it shows; false while no blink list
  // is open.
  virtual bool GetBlinkPosition(int* /*count*/, int* /*index*/) { return false; }
};
