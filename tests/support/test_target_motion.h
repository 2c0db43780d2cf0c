// Test-target settings for tests: the built-in defaults with a motion given in pixels over the
// span of the images' start times and the stamp width in pixels.
#pragma once

#include "tracking/test_target_settings.h"

namespace testsupport {

inline TEST_TARGET_SETTINGS PixelMotionTargets(int px, int py) {
  TEST_TARGET_SETTINGS s;
  ResetTestTargetSettings(s);
  s.Motion_Type = 1;
  s.Pixels_X = px;
  s.Pixels_Y = py;
  s.Unit_Pixels_FWHM = 1;
  return s;
}

}  // namespace testsupport
