/*
 * Builds a plate centred on the image, gives it to an image, and fills catalogue settings by
 * overriding their defaults.
 */
#include "support/catalog_field.h"

#include <cstdio>

#include "image/img_data.h"

namespace testsupport {

WCS_SOLUTION CatalogTanPlate(int width, int height, double ra, double dec, double scale) {
  WCS_SOLUTION w;
  WcsClear(&w);
  w.kind = WCS_KIND_LINEAR;
  // FITS pixel centres count from 1, so a width of 100 puts the centre at 50.5, between pixels 50
  // and 51.
  w.CRPIX1 = width / 2.0 + 0.5;
  w.CRPIX2 = height / 2.0 + 0.5;
  w.CRVAL1 = ra;
  w.CRVAL2 = dec;
  // Degrees per pixel, negative because right ascension grows to the left: a scale of 1.8 gives
  // -0.0005.
  w.CD1_1 = -scale / 3600;
  w.CD2_2 = scale / 3600;
  // Must follow the CD terms, since the inverse is computed from them.
  WcsInvertCD(&w);
  return w;
}

void MakeCatalogImage(CImgData* image, int width, int height, double ra, double dec, double scale) {
  image->SetSize(width, height);
  image->CopyWCS(CatalogTanPlate(width, height, ra, dec, scale));
  image->SetWCSValid(true);
  image->SetObsTime(1.6e9);
}

SETTINGS_STARCATALOG CatalogTestSettings(int kind, bool online, const std::string& folder) {
  SETTINGS_STARCATALOG s;
  InitStarCatalogSettings(&s);
  s.valid = 1;
  s.online = online ? 1 : 0;
  s.kind = kind;
  s.bandIndex = 0;
  s.keepBrightest = 0;
  s.excludeOutsideRange = 0;
  s.minCountCheckOff = 1;
  s.mirrorIndex = 0;
  if (!folder.empty()) std::snprintf(CatalogFolder(s, kind), kCatalogFolderSize, "%s", folder.c_str());
  return s;
}

}  // namespace testsupport
