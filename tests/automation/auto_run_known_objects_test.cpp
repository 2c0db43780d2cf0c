// The known-object step of an unattended run over synthetic frames placed where an element line
// puts Ceres: the matching track's observations and track list carry the object, the other track
// stays unmatched, and a run whose elements cannot be had logs why and goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "automation/auto_run_dlg.h"
#include "controller/app_core.h"
#include "core/astro_math.h"
#include "core/command_line_args.h"
#include "core/message_codes.h"
#include "core/sky_motion.h"
#include "core/solar_position.h"
#include "core/user_notices.h"
#include "image/img_data.h"
#include "orbits/asteroid_line.h"
#include "orbits/object_position.h"
#include "orbits/settings_orbital_elements.h"
#include "platform/main_thread.h"
#include "reports/observations_file.h"
#include "support/fake_window_host.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/tracker_search_set.h"
#include "tracking/img_track.h"
#include "tracking/track_file.h"
#include "auto_run_step_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr double kMidTime = 1654819200.0;  // 2022-06-10 00:00:00 UTC

using autoruntest::ReadText;

// (1) Ceres in the columns of "MPCORB.DAT", epoch 2020-05-31.
std::string CeresLine() {
  std::string line(202, ' ');
  auto put = [&line](int column, const std::string& text) { line.replace(column - 1, text.size(), text); };
  put(1, "00001");
  put(9, "  3.4");
  put(15, " 0.15");
  put(21, "K205V");
  put(27, "162.68631");
  put(38, " 73.73161");
  put(49, " 80.28698");
  put(60, " 10.58862");
  put(71, "0.0775571");
  put(81, " 0.21406009");
  put(93, "  2.7676569");
  put(151, "MPO492748");
  put(167, "     (1)");
  put(176, "Ceres");
  return line;
}

struct SkyPlace {
  double ra = 0, dec = 0, speed = 0, pa = 0;
};

// Ceres at the set's mid-time by the program's two-body model, with its motion over one hour.
SkyPlace CeresAtMidTime() {
  OBJ_KNOWN ceres;
  EXPECT_TRUE(ParseAsteroidLine(CeresLine(), kElementsSourceAsteroid, &ceres));
  SkyPlace place;
  double r = 0, lon = 0, ra1 = 0, dec1 = 0;
  bool ok = false;
  SunPositionSPA(2022, 6, 10, &r, &lon, nullptr, 0.0, nullptr);
  ComputeObjectPosition(ceres, 2022, 6, 10, &place.ra, &place.dec, 0.0, r, lon, nullptr, &ok);
  EXPECT_TRUE(ok);
  SunPositionSPA(2022, 6, 10, &r, &lon, nullptr, 1.0, nullptr);
  ComputeObjectPosition(ceres, 2022, 6, 10, &ra1, &dec1, 1.0, r, lon, nullptr, &ok);
  EXPECT_TRUE(ok);
  SpeedAndPA(&place.speed, &place.pa, place.ra, place.dec, ra1, dec1, 3600.0);
  return place;
}

class AutoRunKnownObjectsTest : public autoruntest::AutoRunStepTest {
 protected:
  void SetUp() override {
    AutoRunStepTest::SetUp();
    ceres_ = CeresAtMidTime();
  }

  static void WriteSettings() {
    SETTINGS_ORBITAL_ELEMENTS settings;
    ResetOrbitalElementsSettings(settings);  // precise positions asked for, as by default
    ASSERT_TRUE(SaveOrbitalElementsSettings(settings));
  }

  void WriteElements(const std::string& text) const { std::ofstream(appData_.File("MPCORB.DAT"), std::ios::binary) << text; }

  // With an override text, the dataset's "override.txt" is written and read first.
  void StartController(const std::string& overrideText = "") {
    CreateController();
    if (!overrideText.empty()) {
      std::ofstream(temp_ / "override.txt", std::ios::binary) << overrideText;
      ASSERT_TRUE(autoRun_->LoadOverrideFile((temp_ / "night1").string()));
    }
    ApplyRunSettings();
  }

  // Frames centred on Ceres' place with two movers: the first near the centre moving as Ceres
  // does (within the tolerances), the second 1' away moving the opposite way.
  void LoadImagesWithTracks() {
    testsupport::SearchSetOptions o;
    o.startTime = kMidTime - 4 * o.spacing - o.exposure / 2;
    o.plate.ra = ceres_.ra;
    o.plate.dec = ceres_.dec;
    o.movers = {{63.5, 63.5, 0.021, -0.013, 60000, 1.3}, {95.2, 90.4, -0.017, 0.011, 60000, 1.3}};
    ASSERT_NO_FATAL_FAILURE(LoadFrames(o));
    IMG_TRACK& onCeres = AddMoverTrack(0);
    onCeres.speed = ceres_.speed + 0.3;
    onCeres.pa = std::fmod(ceres_.pa + 10.0, 360.0);
    IMG_TRACK& opposite = AddMoverTrack(1);
    opposite.speed = ceres_.speed;
    opposite.pa = std::fmod(ceres_.pa + 180.0, 360.0);
  }

  size_t TracksIn(const char* name) const {
    TrackFile file;
    std::string error;
    EXPECT_TRUE(file.Load((out_ / name).string(), error, kFrames)) << name << ": " << error;
    return file.GetTracks().size();
  }

  SkyPlace ceres_;
};

TEST_F(AutoRunKnownObjectsTest, ModelPlaceOfCeresLiesNearTheHorizonsPlace) {
  // Horizons, 2022-06-10 00:00 UT: RA 101.73343, Dec 26.78554, dRA*cosD 64.31742"/h and dDec
  // -1.85528"/h, i.e. 1.0724"/min towards PA 91.65. The two-body model without perturbations and
  // light time stays within 420 arcseconds of the place two years after the epoch.
  EXPECT_LT(AngularSeparation(ceres_.ra, ceres_.dec, 101.73343, 26.78554), 420.0);
  EXPECT_NEAR(ceres_.speed, 1.0724, 0.02);
  EXPECT_NEAR(ceres_.pa, 91.65, 1.0);
}

TEST_F(AutoRunKnownObjectsTest, TrackOnTheObjectCarriesItIntoObservationsAndTrackLists) {
  WriteSettings();
  WriteElements(CeresLine() + "\n");
  StartController();
  LoadImagesWithTracks();
  ASSERT_TRUE(RunFromStep(6)) << Log();
  EXPECT_EQ(*exitStatus_, 0) << Log();
  const std::string log = Log();
  EXPECT_NE(log.find("HandleStepKnownObjects: Loading known objects..."), std::string::npos) << log;
  // The settings ask for the online service, for which no account is set: the model's places stand.
  EXPECT_NE(log.find("Precise positions are not available (no Find_Orb and no computation service account)"),
            std::string::npos)
      << log;
  EXPECT_EQ(alerts_.Count(), 0u);

  const ObservationList matched = TrackObservations(0);
  ASSERT_FALSE(matched.empty());
  for (const auto& entry : matched) {
    EXPECT_EQ(entry->known, 1);
    EXPECT_STREQ(entry->permID, "1");
  }
  const ObservationList unmatched = TrackObservations(1);
  ASSERT_FALSE(unmatched.empty());
  for (const auto& entry : unmatched) {
    EXPECT_EQ(entry->known, 0);
    EXPECT_STREQ(entry->permID, "");
  }
  EXPECT_EQ(TracksIn("track_list_all.trk"), 2u);
  EXPECT_EQ(TracksIn("track_list_only_known.trk"), 1u);
  EXPECT_EQ(TracksIn("track_list_only_unknown.trk"), 1u);
}

TEST_F(AutoRunKnownObjectsTest, OverrideTolerancesReplaceTheSettings) {
  // Every key an override file must hold; the known track's PA lies 10 degrees off Ceres'.
  const std::string required =
      "PERFORM_EXPRESS_CALIBRATION=FALSE\nRUN_TRACKER=TRUE\nCLOSE_ON_FINISH=TRUE\nSENSITIVITY_LEVEL=65\n"
      "MAX_OBJECT_STREAK=5.5\nLIMIT_SPEED=FALSE\nSPEED_START=0.3\nSPEED_STOP=2.5\nLIMIT_PA=FALSE\nPA_START=100\n"
      "PA_STOP=200\nFORCE_GRANULARITY=FALSE\nGRANULARITY=80\nCROP_SEARCH=FALSE\nCROP_AMOUNT=10\n"
      "ENABLE_MULTITHREADING=FALSE\nNUM_THREADS=2\nNUM_TRACKS_TO_VERIFY=10\nMIN_TRACK_CONFIDENCE=0\n"
      "IMAGE_CONTRAST_LEVEL=2\nIMAGE_INTENSITY_LEVEL=-1\n";
  const struct {
    const char* line;
    size_t known;
  } cases[] = {{"OBJ_MATCH_PA=5\n", 0}, {"OBJ_MATCH_PA=15\n", 1}, {"OBJ_MATCH_DISTANCE=0.01\n", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TearDown();
    exitStatus_.reset();
    fs::remove_all(out_);
    SetUp();
    WriteSettings();
    WriteElements(CeresLine() + "\n");
    StartController(required + c.line);
    LoadImagesWithTracks();
    ASSERT_TRUE(RunFromStep(6)) << Log();
    EXPECT_EQ(*exitStatus_, 0) << Log();
    EXPECT_EQ(TracksIn("track_list_only_known.trk"), c.known);
  }
}

TEST_F(AutoRunKnownObjectsTest, MissingSettingsOrElementsAreLoggedAndTheRunGoesOn) {
  struct Case {
    const char* what;
    bool settings;
    std::optional<std::string> elements;  // "MPCORB.DAT"; none: no file
    const char* logged;
  };
  const Case cases[] = {
      {"no settings file", false, CeresLine() + "\n", "Please configure settings\r\nMain Menu->Settings->Known Objects"},
      {"no element file", true, std::nullopt,
       "Unable to read known object file.\r\nVerify correct path in Settings->Known Objects"},
      // A file without records loads as an empty store; matching then finds nothing.
      {"element file without records", true, std::string("not an element line\n"),
       "HandleStepKnownObjects: Loading known objects..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    exitStatus_.reset();
    fs::remove_all(out_);
    fs::remove_all(appData_.File(""));
    fs::create_directories(appData_.File(""));
    SetUp();
    if (c.settings) WriteSettings();
    if (c.elements) WriteElements(*c.elements);
    StartController();
    LoadImagesWithTracks();
    ASSERT_TRUE(RunFromStep(6)) << Log();
    EXPECT_EQ(*exitStatus_, 0) << Log();
    EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
    EXPECT_EQ(TracksIn("track_list_only_known.trk"), 0u);
    EXPECT_EQ(TracksIn("track_list_only_unknown.trk"), 2u);
    EXPECT_EQ(alerts_.Count(), 0u);
  }
}

}  // namespace
