// What the known-objects, filter and known-objects settings windows ask of the controller: the loaded set, the position computation
// of the element store, the known-objects-in-images job, and the viewer, image list and track
// navigator for its row actions. The controller implements it; tests give their own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/mid_exposure.h"
#include "orbits/obj_known.h"

class CImgData;
class CWnd;
class MPCORB;
struct EPHEMERIS_JOB;

class KnownObjectsHost {
 public:
  virtual ~KnownObjectsHost() = default;
  // The first and the last image of the loaded set; null when none is loaded.
  virtual const CImgData* GetFirstImage() = 0;
  virtual const CImgData* GetLastImage() = 0;
  virtual MID_EXPOSURE_RULE GetTimeRule() = 0;
  // Starts the element store's computation of the places in the first image's field for the
  // receiver (request kind 300); false when it could not start.
  virtual bool BeginFieldPositions(CWnd* receiver) = 0;

  // The known-objects-in-images job: whether it is active (only while the viewer exists), its output
  // path, and its end once the list is built (written: the whole file was written).
  virtual bool IsImgKnownObjListingActive() = 0;
  virtual std::string GetImgKnownObjOutputPath() = 0;
  virtual void EndImgKnownObjListing(bool written) = 0;

  // Viewer and image list; each does nothing when they are missing.
  virtual bool HasViewer() = 0;
  virtual void RedrawViewer() = 0;
  // Switches the viewer to a plain frame (stack and outside image off, animation stopped) and
  // returns the index of the frame it shows (the first image when none).
  virtual int ShowPlainFrame() = 0;
  virtual void CenterViewerOn(int x, int y) = 0;
  // Stacks the images (all, or the image list's selection) along the motion; false when the image
  // list, the viewer or a plate-solved first image is missing.
  virtual bool StackAlongMotion(bool allImages, double rateX, double rateY) = 0;
  // Mid-times of image index (its own pair with the set's first and last exposures) and of the
  // image list's selection (first and last selected); false when they cannot be read.
  virtual bool GetImageMidTime(int index, double* t) = 0;
  virtual bool GetSelectionMidTime(double* t) = 0;
  // Adds a track at (x, y) in the first image with those rates that refers to the object, then
  // shows and refreshes the track navigator; false when it could not be added.
  virtual bool AddTrackForObject(const OBJ_KNOWN& object, double x, double y, double rateX, double rateY) = 0;
  virtual void ShowFilterWindow() = 0;
  // Starts the download of the object's published observations (regular or from the NEO
  // confirmation page); it ends in MSG_OBS_DOWNLOADED (lParam the tag) to the receiver.
  virtual void BeginObservationDownload(const OBJ_KNOWN& object, bool neocp, CWnd* receiver) = 0;
  // Shows the existing-observations window with the downloaded observations.
  virtual void ShowDownloadedObservations(int64_t tag) = 0;
  // The element store (the settings window's downloads and verification); null without one.
  virtual MPCORB* GetElementStore() { return nullptr; }
  // The known-objects window, when open, applies the filter again (the filter window's Update).
  virtual void RefilterKnownObjects() {}
  // Queues an ephemeris job with the orbit computation client (refused with its own message while
  // another runs); false when not queued.
  virtual bool QueueEphemerisJob(std::unique_ptr<EPHEMERIS_JOB> job) = 0;
  virtual void AddStatusLine(const std::string& text) = 0;
};
