// The viewer's real-data tests over the plate-solved frame of (3122) Florence in the shared data:
// the frame loaded as the host's only image.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/image_harness.h"
#include "support/test_paths.h"
#include "viewer/viewer_fixture.h"

namespace viewertest {

class FlorenceFrameTest : public ViewerTest {
 protected:
  static std::string FramePath() {
    return (testsupport::SharedDataDir() / "fits" / "3122_Florence_20241127" / "3122_mpc_4.3_00001.fits").string();
  }
  // Loads the frame (1024 x 768, with its plate solution) and hands it to the host.
  void LoadFrame() {
    ASSERT_EQ(harness_.Load(FramePath(), 0, true), IMG_LOAD_OK);
    ASSERT_TRUE(harness_.image().HasWCS());
    host_.images = {&harness_.image()};
  }

  testsupport::ImageHarness harness_{1024, 768};
};

}  // namespace viewertest
