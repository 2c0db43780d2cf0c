// Known objects in images through the program's command line (mode 18), without a user: a
// synthetic plate-solved set centred on the place of (1) Ceres that skyfield computes from its real
// element line lists Ceres within a pixel of astropy's place in the first image; a field without
// objects gives the header alone; a wrong argument count and missing element settings end with a
// reason and a non-zero status.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "orbits/known_objects_csv.h"
#include "orbits/settings_orbital_elements.h"
#include "platform/child_process.h"
#include "support/fits_bytes.h"
#include "support/python_reference.h"
#include "support/scoped_app_data.h"
#include "support/solved_frame.h"
#include "support/test_paths.h"

namespace {

constexpr double kSetStart = 1592190000;  // 2020-06-15 03:00:00 UTC, two weeks after the elements' epoch
constexpr int kFrames = 4;
constexpr double kFrameStep = 60;
constexpr double kExposure = 30;

std::string ReferenceScript() { return (testsupport::FixtureDir() / "orbits" / "known_object_place.py").string(); }

class KnownObjectsProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    NORVEX_REQUIRE_SHARED_DATA();
    elements_ = testsupport::SharedDataDir() / "elements" / "skyfield_MPCORB.excerpt.DAT";
    std::filesystem::copy_file(elements_, appData_.File("MPCORB.DAT"));
    SETTINGS_ORBITAL_ELEMENTS settings;
    ResetOrbitalElementsSettings(settings);
    settings.computePrecise = 0;  // the store's own two-body places
    ASSERT_TRUE(SaveOrbitalElementsSettings(settings));
  }

  // Four frames of 200 x 150 pixels at 20"/pixel centred on (ra, dec).
  std::filesystem::path WriteSet(const std::string& name, double ra, double dec) {
    const std::filesystem::path folder = dir_ / name;
    std::filesystem::create_directories(folder);
    for (int k = 0; k < kFrames; ++k) {
      testsupport::SolvedFrame frame;
      frame.width = 200;
      frame.height = 150;
      frame.scale = 20;
      frame.ra0 = ra;
      frame.dec0 = dec;
      frame.crpix1 = 100.5;
      frame.crpix2 = 75.5;
      frame.start = kSetStart + k * kFrameStep;
      frame.exposure = kExposure;
      testsupport::WriteSolvedFrame(folder / ("frame_" + std::to_string(k) + ".fits"), frame);
    }
    return folder;
  }

  platform::ChildResult RunMode18(const std::vector<std::string>& arguments) {
    std::vector<std::string> args = {testsupport::ProgramPath(), "18"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    platform::ChildOptions options;
    options.timeoutSeconds = 180;  // only so that a waiting program fails the test
    return platform::ChildProcess::Run(args, options);
  }

  testsupport::ScopedAppData appData_;
  testsupport::TempDir dir_;
  std::filesystem::path elements_;
};

TEST_F(KnownObjectsProgram, ListsCeresWithinAPixelOfTheIndependentPlace) {
  // The set's mid-time: the middle of the first and the last exposure.
  const double mid = kSetStart + (kFrames - 1) * kFrameStep / 2 + kExposure / 2;
  const platform::ChildResult place =
      testsupport::RunPythonScript(ReferenceScript(), {"place", elements_.string(), "0", testsupport::IsoUtcText(mid)});
  ASSERT_TRUE(place.Succeeded()) << place.err;
  const std::vector<double> radec = testsupport::NumbersOf(place.out);
  ASSERT_EQ(radec.size(), 2u);
  // The frames are centred a little off the place, so that the pixel is not the reference pixel.
  const std::filesystem::path set = WriteSet("ceres", radec[0] + 0.05, radec[1] - 0.03);
  const platform::ChildResult pixel = testsupport::RunPythonScript(
      ReferenceScript(), {"pixel", (set / "frame_0.fits").string(), std::to_string(radec[0]), std::to_string(radec[1])});
  ASSERT_TRUE(pixel.Succeeded()) << pixel.err;
  const std::vector<double> xy = testsupport::NumbersOf(pixel.out);
  ASSERT_EQ(xy.size(), 2u);

  const std::string out = (dir_ / "out.csv").string();
  const platform::ChildResult run = RunMode18({set.string(), out});
  ASSERT_TRUE(run.Succeeded()) << run.exitStatus << "\n" << run.out << run.err;
  const std::string text = testsupport::ReadBinaryFile(out);
  ASSERT_EQ(text.rfind(kImgKnownObjCsvHeader, 0), 0u) << text;
  const std::string line = text.substr(50);
  ASSERT_EQ(line.find("\r\n"), line.size() - 2) << "one object: " << text;
  // Item,Speed,PA,Mag,Dist(AU),Number,Name,X,Y,RA,DE
  std::vector<std::string> fields;
  std::stringstream in(line.substr(0, line.size() - 2));
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  ASSERT_EQ(fields.size(), 11u) << line;
  EXPECT_EQ(fields[0], "1");
  EXPECT_EQ(fields[5], "     (1)");  // the number as stored
  EXPECT_EQ(fields[6], "Ceres");
  EXPECT_NEAR(std::stod(fields[7]), xy[0], 1.0) << line;
  EXPECT_NEAR(std::stod(fields[8]), xy[1], 1.0) << line;
}

TEST_F(KnownObjectsProgram, FieldWithoutObjectsGivesTheHeaderAlone) {
  const std::filesystem::path set = WriteSet("empty", 200.0, 40.0);
  const std::string out = (dir_ / "empty.csv").string();
  const platform::ChildResult run = RunMode18({set.string(), out});
  ASSERT_TRUE(run.Succeeded()) << run.exitStatus << "\n" << run.out << run.err;
  EXPECT_EQ(testsupport::ReadBinaryFile(out), kImgKnownObjCsvHeader);
}

TEST_F(KnownObjectsProgram, RefusalsEndWithAReasonAndStatusOne) {
  const platform::ChildResult count = RunMode18({(dir_ / "x").string()});
  ASSERT_TRUE(count.exited) << count.error;
  EXPECT_EQ(count.exitStatus, 1);
  EXPECT_NE(count.err.find("Error: Expected [4] arguments; [3] were supplied."), std::string::npos) << count.err;

  std::filesystem::remove(appData_.File("conf_orbital_elements.dat"));
  const std::filesystem::path set = WriteSet("nosettings", 200.0, 40.0);
  const platform::ChildResult settings = RunMode18({set.string(), (dir_ / "n.csv").string()});
  ASSERT_TRUE(settings.exited) << settings.error;
  EXPECT_EQ(settings.exitStatus, 1);
  EXPECT_NE(settings.err.find("known-object settings are missing"), std::string::npos) << settings.err;
  EXPECT_FALSE(std::filesystem::exists(dir_ / "n.csv"));
}

}  // namespace
