// The known-object field of the tests.
#include "support/known_object_field.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/app_data_paths.h"
#include "orbits/settings_orbital_elements.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/solved_frame.h"
#include "support/test_paths.h"

namespace testsupport {

// Epoch 2019-07-02, a made-up number and name on a near-Earth orbit.
const char* const kKnownObjectTestAsteroidLine =
    "99999   11.16  0.46 K1972  12.34560  178.83549  304.30424   10.82858  0.2227385  0.55973997   1.4581823  0 "
    "MPO467611  8406  52 1893-2019 0.69 M-v 38h MPCLINUX   1804  (99999) Testobject         20190509";

namespace {

// Start plus half the exposure is 00:00:30, the time for which the reference place is asked below.
constexpr double kKnownFieldStart = 1563580800;  // 2019-07-20 00:00:00 UTC
constexpr double kKnownFieldExposure = 60;

}  // namespace

bool WriteKnownObjectField(const std::filesystem::path& folder, KnownObjectField* field) {
  SETTINGS_ORBITAL_ELEMENTS settings;
  ResetOrbitalElementsSettings(settings);
  // Selects the two-body places, so that the program's result is comparable with the two-body
  // reference script.
  settings.computePrecise = 0;
  EXPECT_TRUE(SaveOrbitalElementsSettings(settings));
  WriteBinaryFile(GetAppDataDir() + "/MPCORB.DAT", std::string(kKnownObjectTestAsteroidLine) + "\n");
  // The elements repeat those of kKnownObjectTestAsteroidLine and must change with them; the last
  // two numbers stand in the opposite order there.
  const platform::ChildResult place = RunPythonScript(
      FixtureDir() / "orbits" / "two_body_reference.py",
      {"2019-07-02T00:00:00", "12.34560", "178.83549", "304.30424", "10.82858", "0.2227385", "1.4581823",
       "0.55973997", "2019-07-20T00:00:30"});
  EXPECT_TRUE(place.Succeeded()) << place.err;
  if (!place.Succeeded()) return false;
  // The script prints RA and Dec in degrees, separated by white space.
  std::istringstream in(place.out);
  in >> field->ra >> field->dec;
  SolvedFrame frame;
  frame.width = 400;
  frame.height = 300;
  frame.scale = 3;
  // Keeps the asteroid off the frame's centre: 0.01 degrees in Dec is 36", or 12 pixels at 3" a
  // pixel.
  frame.ra0 = field->ra + 0.02;
  frame.dec0 = field->dec + 0.01;
  // The middle of 400 pixels counted from 1, (1 + 400) / 2 = 200.5.
  frame.crpix1 = 200.5;
  frame.crpix2 = 150.5;
  frame.start = kKnownFieldStart;
  frame.exposure = kKnownFieldExposure;
  field->framePath = (folder / "frame.fits").string();
  WriteSolvedFrame(field->framePath, frame);
  return true;
}

}  // namespace testsupport
