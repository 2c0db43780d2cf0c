// ViewerHost: what the image viewer asks of the rest of the program — the loaded images, the
// display-stretch window and the position of the blink list whose stacks it shows. Each answer
// defaults to "none"; the program installs a host over the controller. Main thread.
#pragma once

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
  // The blink list's number of stacks and the index of the one it shows; false while no blink list
  // is open.
  virtual bool GetBlinkPosition(int* /*count*/, int* /*index*/) { return false; }
};
