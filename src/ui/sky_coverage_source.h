// What the sky-coverage chart reads from the dataset navigator: each dataset's field centre (each
// of its two values may be unknown) and marked flag, and the nearest-dataset selection of a click.
// The navigator's logic object implements it; main thread.
#pragma once

#include <vector>

struct SkyCoverageDataset {
  bool marked = false;
  bool raKnown = false;
  bool decKnown = false;
  double ra = 0;   // field centre, degrees
  double dec = 0;
};

class SkyCoverageSource {
 public:
  virtual ~SkyCoverageSource() = default;
  virtual std::vector<SkyCoverageDataset> GetSkyCoverageDatasets() const = 0;
  // Clears every dataset's marked flag, then selects and marks the dataset whose known field centre
  // lies nearest to (ra, dec) when it is within kSkyCoverageSelectArcsec (NearestSkyCoverageDataset).
  virtual void SelectNearest(double ra, double dec) = 0;
};

// How far from a field centre a click still selects its dataset: 4°.
constexpr double kSkyCoverageSelectArcsec = 14400;

// The index of the dataset with a fully known field centre nearest to (ra, dec) in degrees, when
// within kSkyCoverageSelectArcsec; -1 otherwise.
int NearestSkyCoverageDataset(const std::vector<SkyCoverageDataset>& datasets, double ra, double dec);
