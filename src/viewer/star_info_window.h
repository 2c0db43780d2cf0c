// StarInfoWindow and StarInfoHost: what the star-information logic asks of its window (the two
// texts and the colour scale) and of the program (the magnitude in the band of the shown image).
#pragma once

#include <string>

class CStarColorCtrl;
struct CATALOG_STAR;

class StarInfoWindow {
 public:
  virtual ~StarInfoWindow() = default;
  // Texts with lines ending in "\r\n".
  virtual void SetCatalogText(const std::string& text) = 0;
  virtual void SetDetailsText(const std::string& text) = 0;
  // The colour scale of the window's colour view; null once the view has released it.
  virtual CStarColorCtrl* GetStarColorCtrl() = 0;
  virtual void RedrawStarColor() = 0;
};

class StarInfoHost {
 public:
  virtual ~StarInfoHost() = default;
  // The star's magnitude in the catalogue band of the frame the viewer shows now; 0 without a
  // star catalogue.
  virtual double GetSelectedBandMagnitude(const CATALOG_STAR& star) = 0;
};
