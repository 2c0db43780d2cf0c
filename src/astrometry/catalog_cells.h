// Sky cells of the local catalogue trees: cell ids, which cells an image's plate solution
// touches, the tile paths of the 1-degree trees, and the round-trip check of a projected star.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "image/wcs_solution.h"

class CImgData;

constexpr double kCatalogCellStepDegree = 1.0;
constexpr double kCatalogCellStepQuarter = 0.25;

// int((dec + 90) x 100) x 100000 + int(ra x 100) of a cell's lower RA and Dec.
int32_t CatalogCellId(double ra, double dec);
// The cell's lower RA and Dec from its id.
void DecodeCellId(int32_t id, double* ra, double* dec);
// True when one of 9 x 9 points spread over the cell and its neighbours (RA - s ... RA + s,
// Dec - s ... Dec + s) projects to within 400 pixels of the image. decPlus90 is the cell's Dec + 90.
bool IsCellNearImage(const WCS_SOLUTION& wcs, int width, int height, double ra, double decPlus90, double step);
// The ids of the cells of step 1 degree (stepFlag 0) or 0.25 degree (stepFlag 1) that the image
// covers, sorted and unique, with the cell that holds each anchor (RA, Dec in degrees), taken at
// the same step, so no tile is listed under two ids. The anchors are the image centre and the
// points 10 pixels inside its corners: a field smaller than the scan's sample grid lies between
// its points and is found through them alone.
std::vector<int32_t> ListCatalogCells(const WCS_SOLUTION& wcs, int width, int height, int stepFlag,
                                      const std::vector<std::array<double, 2>>& anchors);
// The anchors of an image for ListCatalogCells: its centre and corner sky positions, those it has.
std::vector<std::array<double, 2>> ImageCatalogAnchors(const CImgData& image);
// "folder/de_N012/ra_123": 'S' for a negative Dec, the integer parts of |Dec| and RA. A cell at
// Dec 0 also gives the tile of the same RA under de_S000.
std::vector<std::string> DegreeTilePaths(const std::string& folder, double ra, double dec);
// True when pixel (x, y) converts back to within 0.01 degree of (ra, dec) in RA (wrap-aware) and
// Dec: rejects points on the far side of the sky that the projection maps into the image.
bool IsPixelAtSkyPosition(const WCS_SOLUTION& wcs, double ra, double dec, double x, double y);
// True when (ra, dec) projects to a pixel whose rounded column and row lie on the image and the
// pixel converts back to the same position: the test every catalogue reader puts a star to.
bool IsSkyPositionOnImage(const WCS_SOLUTION& wcs, int width, int height, double ra, double dec);
// RA wrapped into 0 ... 360.
double WrapRa(double ra);
