// The band and catalogue codes of a measured observation.
#pragma once

#include "reports/observation_entry.h"

class CImgData;
class StarCatalog;

// bandCode and filterBandCode of the image's catalogue and filter bands and catalogCode of the
// star-catalogue settings; all -1 while no settings are loaded.
void SetObservationCatalogCodes(OBSERVATION_ENTRY& entry, const CImgData& image, const StarCatalog* catalog);
