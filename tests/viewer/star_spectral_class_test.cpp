// Spectral classes by nearest B-V and the temperature texts.
#include "viewer/star_spectral_class.h"

#include <gtest/gtest.h>

namespace {

TEST(StarSpectralClassTest, NearestClassAndTemperature) {
  const std::vector<SpectralClass> classes = MakeSpectralClasses();
  struct Case {
    double bv;
    const char* name;
    const char* temperature;
  };
  const Case cases[] = {
      {0.656, "G5", "Temperature: 5757 K\r\n"},  // 0.66 is nearer than 0.59
      {-0.7, "B0", "Temperature: >363000 K\r\n"},
      {-0.66, "B0", "Temperature: >363000 K\r\n"},  // the limit itself is left out
      {3.0, "M5", "Temperature: 2392 K\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyStar(classes, c.bv), c.name) << c.bv;
    EXPECT_EQ(StarTemperatureText(c.bv), c.temperature) << c.bv;
  }
  EXPECT_EQ(ClassifyStar({}, 0.5), "???");
}

}  // namespace
