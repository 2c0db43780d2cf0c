// ImageManagerWindowHost: what the image manager window asks of the program: the image list, the
// reset after a run, and the other windows its commands open. The controller implements it.
#pragma once

#include <cstdint>
#include <string>

class CImageManagerDlg;
class WindowControllerLink;
class SelectByFilterHost;

class ImageManagerWindowHost {
 public:
  virtual ~ImageManagerWindowHost() = default;
  // The program's image list; null when there is none (the window then shows an empty table).
  virtual CImageManagerDlg* GetImageList() = 0;
  // Frees the last run's images and unlocks the list.
  virtual void ResetAll() = 0;
  // View > "FITS Header...": an error with an empty list, else the header window.
  virtual void ViewFitsHeader() = 0;
  // Opens a catalogue window by name, or brings an open one to the front.
  virtual void ShowWindow(const std::string& name) = 0;
  // Runs the named window modally and returns its return code (0 when it cannot be made).
  virtual int64_t RunModalWindow(const std::string& name) = 0;
  // The registered window of that name, or null.
  virtual WindowControllerLink* FindWindow(const std::string& name) = 0;
  // The user changed the list's selection: the other windows' animations that step it stop.
  virtual void UserChangedSelection() = 0;
};
