// TrackerConfigHost: what the adaptive configuration window reads of the loaded set (median
// exposure, first image, image list) and the run's reference-time mode. The controller implements
// it; a window without a host shows an empty set.
#pragma once

class CImageManagerDlg;
class CImgData;

class TrackerConfigHost {
 public:
  virtual ~TrackerConfigHost() = default;

  // Median exposure of the loaded images, seconds (0 without images).
  virtual double GetMedianExposure() = 0;
  // The first loaded image; null without one.
  virtual const CImgData* GetReferenceImage() = 0;
  // The image list; null without one.
  virtual const CImageManagerDlg* GetImageManager() = 0;
  // Reference-time mode of the motion stacks (1: the middle of the span).
  virtual int GetComputePassOption() = 0;
};
