// The nearest-dataset search of a click on the sky-coverage chart.
#include "ui/sky_coverage_source.h"

#include "core/astro_math.h"

int NearestSkyCoverageDataset(const std::vector<SkyCoverageDataset>& datasets, double ra, double dec) {
  int best = -1;
  double bestDistance = 0;
  for (size_t i = 0; i < datasets.size(); ++i) {
    const SkyCoverageDataset& d = datasets[i];
    if (!d.raKnown || !d.decKnown) continue;
    const double distance = AngularSeparation(ra, dec, d.ra, d.dec);
    // The limit is inclusive: a field centre exactly 14400 arcseconds away still counts.
    if (distance > kSkyCoverageSelectArcsec) continue;
    // bestDistance means nothing until best is set, hence the first test. The strict comparison
    // lets the earlier dataset win a tie.
    if (best < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}
