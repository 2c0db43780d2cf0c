// The apply-object logic over element stores loaded from the real files: number searches of
// numbered asteroids and periodic comets, the invalid numbers, the 200-row cut of a one-letter
// name search, the comet split of real records, the chosen-object file, and an applied object
// whose record reaches the stand-in orbit program as a viewer ephemeris request.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "orbits/apply_object_dlg.h"
#include "orbits/chosen_comet_name.h"
#include "orbits/element_columns.h"
#include "orbits/findorb_client.h"
#include "orbits/findorb_client_host.h"
#include "orbits/mpcorb.h"
#include "orbits/settings_find_orb.h"
#include "platform/main_thread.h"
#include "support/file_bytes.h"
#include "support/findorb_stand_in.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"
#include "../apply_object_fakes.h"

namespace {

std::filesystem::path ApplyObjectElementFile(const char* name) { return testsupport::SharedDataDir() / "elements" / name; }

// A client host with one image time and an observer site.
class ApplyObjectClientHost : public FindOrbClientHost {
 public:
  std::vector<double> ImageMidTimes() override { return {1.6e9}; }
  bool DatasetMidTimeJD(double* jd) override {
    *jd = 2460000.5;
    return true;
  }
  std::optional<std::vector<double>> PlannerRowJDs() override { return std::nullopt; }
  std::optional<FindOrbObserverSite> FastTrackerSite() override { return FindOrbObserverSite{48.5, 9.25, 400}; }
  bool FirstObservation(const std::string&, std::string*, double*) override { return false; }
  void NotifyEphemerisReady(int kind) override { readyKind = kind; }
  void DeliverOrbitFit(std::unique_ptr<ORBIT_FIT_JOB>) override {}
  std::atomic<int> readyKind{-1};
};

class ApplyObjectRealDataTest : public ::testing::Test {
 protected:
  // Work left on the shared loop by an earlier test is run off first, so that it cannot reach this
  // test's objects. The host gets the store's address here, when all members exist.
  ApplyObjectRealDataTest() {
    platform::MarkMainThread();
    platform::DefaultPlainLoop().ProcessPending();
    host_.store = &store_;
  }

  // A failed ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE. Call
  // it once per test: copy_file throws when the target file is already there.
  void LoadStore(const char* asteroids, const char* comets) {
    std::filesystem::copy_file(ApplyObjectElementFile(asteroids), appData_.File("MPCORB.DAT"));
    std::filesystem::copy_file(ApplyObjectElementFile(comets), appData_.File("ELEMENTS.COMET"));
    ASSERT_TRUE(store_.LoadFile(true));
  }

  // With byNumber false the text goes into the name field instead. The matches are returned as a
  // copy of the list, so a later search does not change an earlier result.
  std::vector<const OBJ_KNOWN*> Search(CApplyObjectDlg& dlg, const std::string& number, bool byNumber = true) {
    if (byNumber) {
      view_.number = number;
    } else {
      view_.name = number;
    }
    EXPECT_TRUE(dlg.RefreshFoundObjects(byNumber)) << number;
    return dlg.GetMatches();
  }

  // Takes the first record in store order whose name contains text, or null when there is none.
  const OBJ_KNOWN* Named(const char* text) {
    for (const OBJ_KNOWN& record : store_.GetElements()) {
      if (std::strstr(record.name, text) != nullptr) return &record;
    }
    return nullptr;
  }

  // Declared ahead of the store, so the application data folder is set up before the store exists
  // and is removed after it.
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox messageBox_;
  MPCORB store_;
  orbitstest::ApplyObjectTestHost host_;
  orbitstest::ApplyObjectTestView view_;
};

TEST_F(ApplyObjectRealDataTest, NumberOneListsCeresAndHalley) {
  NORVEX_REQUIRE_SHARED_DATA();
  ASSERT_NO_FATAL_FAILURE(LoadStore("skyfield_MPCORB.excerpt.DAT", "skyfield_CometEls.txt"));
  CApplyObjectDlg dlg(host_, view_);
  const auto found = Search(dlg, "(1)");
  // One number finds both kinds of object: asteroid 1 and comet 1P, with the asteroid first.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(TrimBlanks(found[0]->name), "Ceres");
  EXPECT_STREQ(found[1]->number, "1P");
  EXPECT_EQ(TrimBlanks(found[1]->name), "Halley");

  // The real NEOWISE line splits into its designation and name.
  const OBJ_KNOWN* neowise = Named("NEOWISE");
  ASSERT_NE(neowise, nullptr);
  std::string designation, name;
  ASSERT_TRUE(SplitCometDesignation(*neowise, &designation, &name));
  EXPECT_EQ(designation, "C/2020 F3");
  EXPECT_EQ(name, "NEOWISE");
  EXPECT_FALSE(SplitCometDesignation(*found[0], &designation, &name));  // Ceres is no comet
}

TEST_F(ApplyObjectRealDataTest, NumberFormsFindTheSameRecordsAndOneLetterStopsAtTwoHundred) {
  NORVEX_REQUIRE_SHARED_DATA();
  ASSERT_NO_FATAL_FAILURE(LoadStore("MPC_NEA_K1972_excerpt.txt", "CometEls_excerpt_2021-10-16.txt"));
  CApplyObjectDlg dlg(host_, view_);
  const auto bracketed = Search(dlg, "(433)");
  const auto plain = Search(dlg, "433");
  ASSERT_EQ(bracketed.size(), 1u);
  // Compares pointers, so both spellings must lead to the same record in the store, not just to
  // equal contents.
  EXPECT_EQ(bracketed, plain);
  EXPECT_EQ(TrimBlanks(plain[0]->name), "Eros");
  for (const char* bad : {"-5", "abc"}) {
    view_.number = bad;
    EXPECT_FALSE(dlg.RefreshFoundObjects(true));
    EXPECT_EQ(messageBox_.LastAlert(), "Error: Invalid object number.") << bad;
  }
  // The two files hold 189 and 222 records, 411 together, so a result of exactly 200 is the cut.
  EXPECT_EQ(Search(dlg, "a", false).size(), 200u);

  // 2P of the comet file: its number text is the designation.
  const auto encke = Search(dlg, "2");
  // The search may list further objects for this number, so the comet is picked out by its exact
  // number text.
  const auto comet = std::find_if(encke.begin(), encke.end(), [](const OBJ_KNOWN* r) { return std::strcmp(r->number, "2P") == 0; });
  ASSERT_NE(comet, encke.end());
  std::string designation, name;
  ASSERT_TRUE(SplitCometDesignation(**comet, &designation, &name));
  EXPECT_EQ(designation, "2P");
  EXPECT_EQ(name, std::string((*comet)->name));
}

TEST_F(ApplyObjectRealDataTest, AppliedObjectReachesTheOrbitProgramAndTheChosenFile) {
  NORVEX_REQUIRE_SHARED_DATA();
  ASSERT_NO_FATAL_FAILURE(LoadStore("MPC_NEA_K1972_excerpt.txt", "skyfield_CometEls.txt"));
  testsupport::FindOrbStandIn program;
  // The length 8 is needed because the literal contains zero bytes; without it the string would
  // end after three bytes.
  program.SetBlock(std::string("\xFF\xFF\x01\x00\x01\x00\x00\x00", 8) + std::string(376, '\0'));
  ASSERT_TRUE(testsupport::StoreFindOrbSettings(kFindOrbModeLocal, program.ProgramPath()));
  ApplyObjectClientHost clientHost;
  FindOrbServiceEnv env;
  env.status = [](const std::string&) {};
  env.errorBox = [](const std::string&) {};
  FindOrbClient client(clientHost, env);
  // The lambda refers to the local client, while the host is a fixture member and outlives it. The
  // host must therefore queue nothing after this test body ends.
  host_.queue = [&client](std::unique_ptr<EPHEMERIS_JOB> job) { return client.QueueEphemerisJob(std::move(job)); };

  CApplyObjectDlg dlg(host_, view_);
  ASSERT_EQ(Search(dlg, "433").size(), 1u);
  view_.selected = 0;
  dlg.ApplySelectedObject();
  // The job runs apart from the call that queued it; without this wait the program's input might
  // not be written yet.
  client.WaitIdle();
  EXPECT_EQ(host_.kinds, (std::vector<int>{102}));
  const std::string objects = program.Received("objects", 0);
  // An 8-byte header is followed by one record of 376 bytes, so exactly one object was sent.
  ASSERT_EQ(objects.size(), 8u + 376);
  // The program ran for the viewer's request kind with Eros's elements as a minor planet.
  const std::vector<std::string> call = program.Call(0);
  ASSERT_GE(call.size(), 2u);
  EXPECT_EQ(call[1], "102");
  const OBJ_KNOWN& eros = *dlg.GetMatches()[0];
  int32_t orbitKind = 0;
  double m = 0, a = 0;
  // Fields are copied out with memcpy because the text buffer promises no alignment for them. All
  // offsets count from the end of the 8-byte header.
  std::memcpy(&orbitKind, objects.data() + 8, 4);
  std::memcpy(&m, objects.data() + 8 + 104, 8);
  std::memcpy(&a, objects.data() + 8 + 112, 8);
  EXPECT_EQ(orbitKind, 100);
  // Exact equality is intended: the elements must arrive unrounded.
  EXPECT_EQ(m, eros.M);
  EXPECT_EQ(a, eros.a);

  const std::string chosen = testsupport::ReadBinaryFile(appData_.File("settings_chosen_object.dat"));
  ASSERT_EQ(chosen.size(), 268u);
  // The record starts at byte 4 of the file and must equal the one in memory byte for byte.
  EXPECT_EQ(std::memcmp(chosen.data() + 4, dlg.GetMatches()[0], sizeof(OBJ_KNOWN)), 0);
}

}  // namespace
