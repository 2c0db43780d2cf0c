// What the comparison-star finder asks of the program.
#pragma once

#include <cstdint>
#include <vector>

class CImgData;
class StarCatalog;
struct OBSERVATION_CONTEXT;

class CompStarFinderHost {
 public:
  virtual ~CompStarFinderHost() = default;
  // The loaded star catalogue, or null.
  virtual StarCatalog* GetStarCatalog() = 0;
  // The loaded images in image-list order; empty without images.
  virtual std::vector<const CImgData*> GetImages() = 0;
  // The aperture, observatory and sky settings of the program now; false when unavailable.
  virtual bool GetObservationContext(OBSERVATION_CONTEXT* context) = 0;
  // The display colour 0x00RRGGBB of a B-V colour index (the viewer's star colour table).
  virtual uint32_t StarColorForBV(double bv) = 0;
  // The pixel position (pixel-centre convention) of the middle of the image viewer's placed user
  // markers; false with no viewer open or no marker placed.
  virtual bool GetMarkerCentre(double* x, double* y) = 0;
  // Centres the image viewer on the position when a viewer is open.
  virtual void GotoRADec(double ra, double dec) = 0;
  // The viewer redraws (the radius circle changed) or reloads its catalogue stars (the finder's
  // rejections changed); nothing without a viewer.
  virtual void RefreshImgViewer() = 0;
  virtual void RefreshViewerStars() = 0;
  // Adds the catalogue star at the position to the active comparison stars; false when it was not
  // added (after the list's message).
  virtual bool AddCompStarAt(double ra, double dec) = 0;
};
