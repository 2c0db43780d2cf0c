// AppCoreKnownObjectsHost: the known-objects window's host over the controller.
#pragma once

#include "orbits/known_objects_host.h"

// Implements the known-objects window's interface without any fields, so an instance carries
// nothing from one call to the next. Pointers returned for images and for the element store are
// borrowed and may be null.
class AppCoreKnownObjectsHost : public KnownObjectsHost {
 public:
  const CImgData* GetFirstImage() override;
  const CImgData* GetLastImage() override;
  MID_EXPOSURE_RULE GetTimeRule() override;
  bool BeginFieldPositions(CWnd* receiver) override;
  bool IsImgKnownObjListingActive() override;
  std::string GetImgKnownObjOutputPath() override;
  void EndImgKnownObjListing(bool written) override;
  bool HasViewer() override;
  void RedrawViewer() override;
  int ShowPlainFrame() override;
  void CenterViewerOn(int x, int y) override;
  bool StackAlongMotion(bool allImages, double rateX, double rateY) override;
  bool GetImageMidTime(int index, double* t) override;
  // Like GetImageMidTime, it writes the time only when it returns true, so the result must be
  // tested first.
  bool GetSelectionMidTime(double* t) override;
  // The place is expected at the mid-time of the whole set, with rates in time per pixel.
  bool AddTrackForObject(const OBJ_KNOWN& object, double x, double y, double rateX, double rateY) override;
  void ShowFilterWindow() override;
  void BeginObservationDownload(const OBJ_KNOWN& object, bool neocp, CWnd* receiver) override;
  void ShowDownloadedObservations(int64_t tag) override;
  MPCORB* GetElementStore() override;
  void RefilterKnownObjects() override;
  bool QueueEphemerisJob(std::unique_ptr<EPHEMERIS_JOB> job) override;
  void AddStatusLine(const std::string& text) override;
};
