// The row of one catalogue star: its position projected through image 0's plate solution, the
// object measured there, and the residuals and magnitude difference between the two.
#pragma once

#include <optional>

#include "astrometry/catalog_star.h"
#include "astrometry/img_stat.h"
#include "astrometry/img_stats_host.h"

// Nothing when the star projects outside image 0 or the measurement fails. The catalogue is the
// caller's own copy, handed to the measurement.
std::optional<IMG_STAT> MeasureImgStatRow(const IMG_STATS_SCENE& scene, const StarCatalog& catalog,
                                          const CATALOG_STAR& star);
