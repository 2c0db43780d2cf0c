// What the image evaluation needs of the program that runs it: the loaded images and star
// catalogue, the measuring settings, status and progress, the catalogue reload that starts a
// run, the hand-over of results, the astrometry of a star and the save at the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "astrometry/catalog_star.h"
#include "core/observatory_info.h"
#include "image/aperture_settings.h"
#include "image/settings_sky_bkgnd.h"

class CImgData;
class StarCatalog;
struct EVAL_IMAGE_RESULT;

class EvalImagesHost {
 public:
  virtual ~EvalImagesHost() = default;
  virtual std::vector<CImgData*> GetImages() const = 0;
  // Null when no catalogue object exists.
  virtual const StarCatalog* GetStarCatalog() const = 0;
  virtual APERTURE_SETTINGS GetApertureSettings() const = 0;
  virtual OBSERVATORY_INFO GetObservatory() const = 0;
  // A copy of the live sky-background settings, taken when a run starts.
  virtual SETTINGS_SKY_BKGND CopySkyBkgndSettings() const = 0;
  virtual int GetProcessorCount() const = 0;
  // The controller's or the Express pipeline's abort request.
  virtual bool IsAbortRequested() const = 0;
  // A time-stamped status line (any thread).
  virtual void AddStatus(const std::string& text) = 0;
  virtual void SetProgressText(const std::string& text) = 0;
  virtual void SetProgressStatus(int index, int count, const std::string& text) = 0;

  // The first image has no plate solution: tell the user (or the log of an unattended run) and
  // end the run.
  virtual void ReportNotPlateSolved() = 0;
  // Marks the controller busy with (or done with) the evaluation's processing.
  virtual void SetProcessingFlag(bool processing) = 0;
  // Reloads the star catalogue for the loaded images; the engine's StartThread follows its end.
  virtual void ReloadStarCatalog() = 0;

  // On the main thread and waited for: the evaluation begins (the report windows open), and one
  // result, which the receiver then owns.
  virtual void OnEvalStarted() = 0;
  virtual void OnEvalResult(std::unique_ptr<EVAL_IMAGE_RESULT> result) = 0;

  // RA and Dec (degrees) of the pixel-centre position (x, y) of the first image, refined against
  // the given catalogue stars when the catalogue settings ask for local astrometry. Called from
  // several workers at once.
  virtual bool MeasureSkyPosition(const CImgData& first, const uint16_t* pixels, const CatalogStarRefs& stars,
                                  double background, double x, double y, double* ra, double* dec) = 0;
  // Writes the images allowed to be saved and finishes the run, without waiting.
  virtual void SaveImages() = 0;
  // A started run could not evaluate (no catalogue, no images): end it as failed.
  virtual void EndFailedRun() = 0;
};
