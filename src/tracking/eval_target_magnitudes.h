// The magnitude of the injected test targets: the images stacked by median along the targets'
// motion, each grid target measured there against the catalogue with the median stack as the
// field, and the median of the results.
#pragma once

#include <vector>

#include "photometry/create_observation.h"
#include "tracking/test_target.h"
#include "tracking/test_target_settings.h"

class CImgData;

// Fewest measurements that give a magnitude.
constexpr int kEvalMinMagnitudes = 5;

// The median (upper middle for an even count) of the targets' magnitudes, a failed measurement
// counting 0; 0 with fewer than kEvalMinMagnitudes values or when the motion or the stacks cannot
// be had. context.reference must be images[0], whose frame table and median stack are current.
double MeasureTargetMagnitude(const std::vector<CImgData*>& images, const TEST_TARGET_SETTINGS& options,
                              const OBSERVATION_CONTEXT& context, const TargetStatusFn& status);
