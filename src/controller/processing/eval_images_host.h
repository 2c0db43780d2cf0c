// AppCoreEvalImagesHost: what the image evaluation asks of the controller (images, catalogue,
// measuring settings, status and progress, the catalogue reload, result hand-over, astrometry of
// a star and the save at the end).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "processing/eval_images_host.h"

class CAppCore;

class AppCoreEvalImagesHost : public EvalImagesHost {
 public:
  explicit AppCoreEvalImagesHost(CAppCore& core) : m_core(core) {}

  std::vector<CImgData*> GetImages() const override;
  const StarCatalog* GetStarCatalog() const override;
  APERTURE_SETTINGS GetApertureSettings() const override;
  OBSERVATORY_INFO GetObservatory() const override;
  SETTINGS_SKY_BKGND CopySkyBkgndSettings() const override;
  int GetProcessorCount() const override;
  bool IsAbortRequested() const override;
  void AddStatus(const std::string& text) override;
  void SetProgressText(const std::string& text) override;
  void SetProgressStatus(int index, int count, const std::string& text) override;
  void ReportNotPlateSolved() override;
  void SetProcessingFlag(bool processing) override;
  void ReloadStarCatalog() override;
  void OnEvalStarted() override;
  void OnEvalResult(std::unique_ptr<EVAL_IMAGE_RESULT> result) override;
  bool MeasureSkyPosition(const CImgData& first, const uint16_t* pixels, const CatalogStarRefs& stars,
                          double background, double x, double y, double* ra, double* dec) override;
  void SaveImages() override;
  void EndFailedRun() override;

 private:
  CAppCore& m_core;
};
