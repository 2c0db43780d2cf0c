// ImageContext: what an image object asks of the program that loaded it (time-stamp rule,
// observatory, abort request, reference-time mode, accepted plate-solution orders, the other
// loaded images). The controller implements it; an image without a context uses the defaults.
#pragma once

#include "core/mid_exposure.h"
#include "core/observatory_info.h"

class CImgData;

class ImageContext {
 public:
  virtual ~ImageContext() = default;

  // The active profile's time-stamp settings with the time reference in effect; any thread.
  virtual MID_EXPOSURE_RULE GetMidExposureRule() const = 0;
  // A copy of the active profile; *defined (when given) := whether a profile was found. Any thread.
  virtual OBSERVATORY_INFO GetObservatoryCopy(bool* defined) const = 0;
  // Whether the running run must stop; polled from any thread.
  virtual bool IsAbortRequested() const = 0;
  // Reference time of the motion stacks (1: the middle of the span).
  virtual int GetComputePassOption() const = 0;
  // Whether plate solutions of a lower order than 3 are taken from image headers.
  virtual bool AreLowerOrderSolutionsAccepted() const = 0;
  // The loaded images of the set, in order; null for an index outside them.
  virtual CImgData* GetImage(int index) const = 0;
  virtual int GetImageCount() const = 0;
};
