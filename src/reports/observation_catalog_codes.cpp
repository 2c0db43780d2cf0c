// The band and catalogue codes of a measured observation.
#include "reports/observation_catalog_codes.h"

#include "astrometry/catalog_bands.h"
#include "astrometry/star_catalog.h"
#include "image/img_data.h"

void SetObservationCatalogCodes(OBSERVATION_ENTRY& e, const CImgData& image, const StarCatalog* catalog) {
  // Set before the early return, so an entry that is used again keeps no codes of an earlier image
  // when the catalogue is null or has no settings.
  e.bandCode = e.filterBandCode = e.catalogCode = -1;
  const SETTINGS_STARCATALOG* settings = catalog ? catalog->GetSettings(false) : nullptr;
  if (settings == nullptr) return;
  e.bandCode = static_cast<int16_t>(catalog->GetImageCatalogBandCode(image.GetCatalogBand()));
  e.filterBandCode = static_cast<int16_t>(catalog->GetImageFilterBandCode(image.GetFilterBand()));
  e.catalogCode = static_cast<int16_t>(GetCatalogCode(*settings));
}
