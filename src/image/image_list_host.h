// ImageListHost: what the image list asks of the program that owns it (the loaded images'
// context, the stacked-image flag, the status line, the added-files message, whether nobody may be
// asked, the viewer that shows its selection). The controller implements it; a list without a
// host does without.
#pragma once

#include <string>
#include <vector>

class ImageContext;

class ImageListHost {
 public:
  virtual ~ImageListHost() = default;

  // The loaded images with their time-stamp rule and observatory; also the context of the image
  // objects the list reads files with.
  virtual ImageContext* GetImageContext() = 0;
  // Whether the list holds a stacked image (time stamps then mark the middle of the exposure).
  virtual void SetAnyImageIsStack(bool anyImageIsStack) = 0;
  // The main progress window's status line.
  virtual void SetProgressText(const std::string& text) = 0;
  // MSG_FILES_ADDED (msgCode, 0) to the owner, when the files of an add are in.
  virtual void PostFilesAdded(int msgCode) = 0;
  // Whether nobody may be asked: notices then go to the log instead of dialogs.
  virtual bool IsUnattended() const = 0;
  // The image viewer's centre in image pixels; false when there is no viewer.
  virtual bool GetViewerCenter(int* x, int* y) = 0;
  // The dataset ephemeris has been generated; an unattended run that waits for it goes on.
  virtual void DatasetEphemerisGenerated() = 0;
  // The dataset ephemeris changed: the open image viewer takes its object data again.
  virtual void DatasetEphemerisChanged() = 0;
  // The open image viewer shows loaded image index alone, centred on (x, y) when given; nothing
  // without a viewer.
  virtual void ShowFrameInViewer(int index, const double* centreX, const double* centreY) = 0;
  // The open image viewer shows the stack of these loaded images; nothing without a viewer.
  virtual void ShowStackInViewer(const std::vector<int>& indexes) = 0;
  // The open image viewer stacks the selection along the dataset ephemeris and centres on the
  // target; false (quietly) without a viewer or an ephemeris motion.
  virtual bool StackViewerAlongEphemeris() = 0;
  // A selection by the user ends the track animation of the fast-tracker results.
  virtual void StopTrackAnimation() = 0;
};
