// AlignImagesHost: what the alignment settings window asks of the controller (the image list and
// the start of the alignment run). The controller implements it; a window without a host only
// edits and saves the settings.
#pragma once

class AlignImagesHost {
 public:
  virtual ~AlignImagesHost() = default;

  // Whether the controller has its image list.
  virtual bool HasImageList() = 0;
  // The files in the image list.
  virtual int GetImageListCount() = 0;
  // Starts the alignment run of the listed images unless the controller is busy.
  virtual void StartAlignment() = 0;
};
