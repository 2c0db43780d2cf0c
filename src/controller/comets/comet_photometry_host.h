// AppCoreCometPhotometryHost: the comet photometry's host over the controller and the image viewer.
#pragma once

#include <vector>

#include "comets/comet_photometry_host.h"
#include "viewer/img_viewer_dlg.h"

class AppCoreCometPhotometryHost : public CometPhotometryHost {
 public:
  AppCoreCometPhotometryHost() = default;
  // Takes the viewer off the pixels this host showed.
  ~AppCoreCometPhotometryHost() override;

  bool HasViewer() override;
  bool CaptureViewer(CometViewerCapture* capture) override;
  void ShowPixelsInViewer(const uint16_t* pixels, int width, int height) override;
  bool GetViewerCenterRADec(double* ra, double* dec) override;
  void GotoRADec(double ra, double dec) override;
  bool GetObjectData(CometObjectData* data) override;
  bool GetDrawnRegion(DrawnRegion* region) override;
  bool StartRuler() override;
  bool GetMarkers(double* x1, double* y1, double* x2, double* y2) override;
  void ClearMarkers() override;
  bool RefreshViewer() override;
  void ShowApertureSettings() override;
  void SelectComparisonStars() override;
  void ShowICQSettings() override;
  void ShowResultsWindows() override;
  void RefreshFocasResults() override;
  void RedrawGrowthCurvePlot() override;
  std::shared_ptr<GrowthCurveSink> GetGrowthCurveSink() override;
  CImgData* GetImage(int index) override;
  const StarCatalog* GetStarCatalog() override;
  bool GetObservationContext(OBSERVATION_CONTEXT* context) override;
  CompStarList CopyActiveCompStars() override;

 private:
  // The copy the viewer shows as its outside image.
  std::vector<uint16_t> m_shown;
  VIEWER_EXTERNAL_IMAGE m_external{};
};
