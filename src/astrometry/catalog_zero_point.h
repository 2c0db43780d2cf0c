// The photometric zero point of a plate-solved image from the star catalogue's photometric stars.
#pragma once

#include <string>

class CImgData;
class StarCatalog;

// The catalogue's photometric stars in a fixed shuffled order, each found in the image near its
// predicted position (search radius `centroidRadius`, above the image's background median) and
// measured by CImgData::ComputeZeroPoint in the band code `band`.
bool ComputeCatalogZeroPoint(CImgData* image, const StarCatalog* catalog, int band, int centroidRadius,
                             double* zeroPoint, double* scatter, std::string* error);
