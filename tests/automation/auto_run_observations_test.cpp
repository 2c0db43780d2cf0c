// The unattended run from its observation step on, over synthetic frames with two movers: the
// per-track observation files with their one-, two- and three-part tracklets, the flags the ADES
// list gets, the report files made of the three-part tracklets only, the CSV track lists, abort
// after the current track, the observatory line of the done file and the failures that end the
// run with status 1.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "automation/auto_run_dlg.h"
#include "controller/app_core.h"
#include "core/atomic_file_writer.h"
#include "core/command_line_args.h"
#include "core/message_codes.h"
#include "core/observatory_list.h"
#include "core/progress_generic_dlg.h"
#include "core/user_notices.h"
#include "core/window_logic_ref.h"
#include "image/img_data.h"
#include "orbits/obj_known.h"
#include "platform/main_thread.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/observations_file.h"
#include "reports/report_sources.h"
#include "review/track_list_csv.h"
#include "support/fake_window_host.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/tracker_search_set.h"
#include "auto_run_step_fixture.h"
#include "tracking/img_track.h"

namespace {

namespace fs = std::filesystem;

using autoruntest::ReadText;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The ADES list as the controller's window would hold it, recording the flags of every entry
// handed to it, per saved track.
class RecordingObsList : public CObsListADESDlg {
 public:
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override {
    if (code == MSG_OBS_ADD_ENTRY) pending.push_back(lParam);
    if (code == MSG_OBS_LIST_ADES_SAVE) {
      flagsByTrack.push_back(pending);
      pending.clear();
      if (onSave) onSave(static_cast<int>(lParam));
    }
    CObsListADESDlg::HandleMessage(code, wParam, lParam);
  }
  std::vector<int64_t> pending;
  std::vector<std::vector<int64_t>> flagsByTrack;
  std::function<void(int track)> onSave;
};

class AutoRunObservationsTest : public autoruntest::AutoRunStepTest {
 protected:
  // Writes the active observatory profile; returns its identifier.
  static int WriteActiveProfile() {
    OBSERVATORY_INFO info;
    InitObservatoryInfo(info);
    std::snprintf(info.mpc_code, sizeof info.mpc_code, "K12");
    SETTINGS_OBSERVATORY list;
    OBSERVATORY_INFO* added = AddObservatoryToList(list, info);
    list.active_observatory = added->unique_id;
    EXPECT_TRUE(SaveObservatoryList(list));
    return added->unique_id;
  }

  void StartController() {
    CreateController();
    ApplyRunSettings();
  }

  // Frames with two movers; the known track first, then the unknown one.
  void LoadImagesWithTracks() {
    testsupport::SearchSetOptions o;
    o.startTime = 1.7e9;
    o.movers = {{40.3, 50.6, 0.021, -0.013, 60000, 1.3}, {90.2, 80.4, -0.017, 0.011, 60000, 1.3}};
    ASSERT_NO_FATAL_FAILURE(LoadFrames(o));
    std::snprintf(known_.number, sizeof known_.number, "(433)");
    std::snprintf(known_.name, sizeof known_.name, "Eros");
    AddMoverTrack(0).knownObject = &known_;
    AddMoverTrack(1).knownObject = nullptr;
  }

  OBJ_KNOWN known_{};
};

TEST_F(AutoRunObservationsTest, EachTrackGetsItsThreeTrackletsAndTheReportsTheThreePartOnes) {
  const int observatoryId = WriteActiveProfile();
  StartController();
  // After the controller, which installs its own catalogue as the reports' source.
  SetReportCatalogSource([](REPORT_CATALOG_SETTINGS& s) {
    s.catalogCode = 103;
    s.defaultCodes = {108, 101, 103};
    return true;
  });
  LoadImagesWithTracks();
  ASSERT_TRUE(RunFromStep(7)) << Log();
  EXPECT_EQ(*exitStatus_, 0) << Log();

  // Parts of the nine frames: all; 0-4 and 5-8; 0-2, 3-5 and 6-8.
  struct Expected {
    const char* trkSub;
    int first, last;
  };
  for (int track = 0; track < 2; ++track) {
    SCOPED_TRACE(track);
    const ObservationList list = TrackObservations(track);
    char a[8], b[8], c[8];
    std::snprintf(a, sizeof a, "A%05i", track);
    std::snprintf(b, sizeof b, "B%05i", track);
    std::snprintf(c, sizeof c, "C%05i", track);
    const Expected expected[] = {{a, 0, 8}, {b, 0, 4}, {b, 5, 8}, {c, 0, 2}, {c, 3, 5}, {c, 6, 8}};
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t k = 0; k < list.size(); ++k) {
      EXPECT_STREQ(list[k]->trkSub, expected[k].trkSub) << k;
      EXPECT_EQ(list[k]->frameFirst, expected[k].first) << k;
      EXPECT_EQ(list[k]->frameLast, expected[k].last) << k;
      EXPECT_EQ(list[k]->known, track == 0 ? 1 : 0) << k;
    }
  }
  // Only the three-part tracklets are reported; the known track's go to the known report.
  const std::string all = ReadText(out_ / "generated_obs_all.txt");
  const std::string known = ReadText(out_ / "generated_obs_only_known.txt");
  const std::string unknown = ReadText(out_ / "generated_obs_only_unknown.txt");
  EXPECT_EQ(Count(all, "C00000"), 3u) << all;
  EXPECT_EQ(Count(all, "C00001"), 3u) << all;
  EXPECT_EQ(Count(all, "A0000") + Count(all, "B0000"), 0u) << all;
  EXPECT_EQ(Count(known, "C00000"), 3u) << known;
  EXPECT_EQ(Count(known, "C00001"), 0u) << known;
  EXPECT_EQ(Count(unknown, "C00001"), 3u) << unknown;
  EXPECT_EQ(Count(unknown, "C00000"), 0u) << unknown;

  // The CSV lists: both tracks, then the known and the unknown one, rows numbered from 1 per file.
  struct CsvCase {
    const char* name;
    std::vector<std::string> numbers, objects;
  };
  const CsvCase csv[] = {{"tracks_ascii_all.csv", {"1", "2"}, {"433", ""}},
                         {"tracks_ascii_only_known.csv", {"1"}, {"433"}},
                         {"tracks_ascii_only_unknown.csv", {"1"}, {""}}};
  for (const CsvCase& c : csv) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<std::string>> lines;
    ASSERT_TRUE(ReadCsvFile((out_ / c.name).string(), &lines));
    ASSERT_EQ(lines.size(), c.numbers.size() + 1);
    EXPECT_EQ(lines[0][0], "track_no");
    EXPECT_EQ(lines[0][3], "obj_num");
    for (size_t r = 0; r < c.numbers.size(); ++r) {
      EXPECT_EQ(lines[r + 1][0], c.numbers[r]);
      EXPECT_EQ(lines[r + 1][3].find(c.objects[r]) != std::string::npos, true) << lines[r + 1][3];
      EXPECT_EQ(lines[r + 1][3].empty(), c.objects[r].empty()) << lines[r + 1][3];
    }
  }
  for (const char* name : {"track_list_all.trk", "track_list_only_known.trk", "track_list_only_unknown.trk"}) {
    EXPECT_TRUE(fs::exists(out_ / name)) << name;
  }
  const std::string done = ReadText(out_ / "done.txt");
  EXPECT_NE(done.find("\r\nCTR_RA=150.0"), std::string::npos) << done;
  EXPECT_EQ(done.substr(done.rfind("\r\n", done.size() - 3) + 2), "T_OBS_ID=" + std::to_string(observatoryId) + "\r\n")
      << done;
}

TEST_F(AutoRunObservationsTest, ControllersListGetsTheFlagsAndAnAbortStopsAfterTheCurrentTrack) {
  StartController();
  LoadImagesWithTracks();
  RecordingObsList list;
  CProgressGenericDlg progress;
  host_.logicRefFor["WndObsListADES"] = WindowLogicRef::Of<CObsListADESDlg>(&list);
  host_.logicRefFor["WndProgressGeneric"] = WindowLogicRef::Of(&progress);
  list.onSave = [&progress](int) { progress.SetAbort(true); };
  ASSERT_TRUE(RunFromStep(7)) << Log();
  EXPECT_EQ(*exitStatus_, 0) << Log();
  // Known: 2, and 1 more for each entry after the first three.
  ASSERT_EQ(list.flagsByTrack.size(), 1u);
  EXPECT_EQ(list.flagsByTrack[0], (std::vector<int64_t>{2, 2, 2, 3, 3, 3}));
  EXPECT_EQ(TrackObservations(0).size(), 6u);
  EXPECT_FALSE(fs::exists(out_ / "tracks" / "t00001"));
  EXPECT_TRUE(host_.IsOpen("WndProgressGeneric") == false) << "the progress window is hidden at the end";
}

TEST_F(AutoRunObservationsTest, DoneFileCarriesTheObservatoryOnlyWithAnActiveProfile) {
  // Nothing loaded: no value was measured, so none is written.
  const std::string zeros = "Autorun complete.\r\nTrack time: Not applicable.\r\nPROC_TIME=0\r\n";
  StartController();
  autoRun_->SaveDoneFile();
  EXPECT_EQ(ReadText(out_ / "done.txt"), zeros);

  const int id = WriteActiveProfile();
  core_->ReloadObservatory();
  autoRun_->SaveDoneFile();
  EXPECT_EQ(ReadText(out_ / "done.txt"), zeros + "T_OBS_ID=" + std::to_string(id) + "\r\n");

  // Loaded images: the first frame's values, and the profile line last.
  LoadImagesWithTracks();
  autoRun_->SaveDoneFile();
  const std::string loaded = ReadText(out_ / "done.txt");
  EXPECT_EQ(loaded.rfind("Autorun complete.\r\nTrack time: Not applicable.\r\nDATE_OBS=1700000000.000000\r\n", 0), 0u)
      << loaded;
  EXPECT_NE(loaded.find("\r\nCTR_RA=150.0"), std::string::npos) << loaded;
  EXPECT_EQ(Count(loaded, "T_OBS_ID="), 1u);
  EXPECT_EQ(loaded.substr(loaded.size() - 15), "T_OBS_ID=" + std::to_string(id) + "\r\n") << loaded;
}

// A command-line review saves its lists under "-cm" names and ends with an empty "done-cm.txt":
// the reviewed track file and the files of the run it came from keep their bytes.
TEST_F(AutoRunObservationsTest, ReviewRunLeavesTheReviewedRunsFilesAlone) {
  const char* kept[] = {"track_list_all.trk",   "track_list_only_known.trk",   "track_list_only_unknown.trk",
                        "tracks_ascii_all.csv", "tracks_ascii_only_known.csv", "tracks_ascii_only_unknown.csv",
                        "done.txt"};
  for (const char* name : kept) std::ofstream(out_ / name, std::ios::binary) << "earlier run: " << name;
  StartController();
  autoRun_->SetReviewRun(true);
  LoadImagesWithTracks();
  ASSERT_TRUE(RunFromStep(8)) << Log();
  EXPECT_EQ(*exitStatus_, 0) << Log();
  for (const char* name : kept) EXPECT_EQ(ReadText(out_ / name), std::string("earlier run: ") + name) << name;
  const char* review[] = {"track_list_all-cm.trk",   "track_list_only_known-cm.trk",   "track_list_only_unknown-cm.trk",
                          "tracks_ascii_all-cm.csv", "tracks_ascii_only_known-cm.csv", "tracks_ascii_only_unknown-cm.csv"};
  for (const char* name : review) EXPECT_GT(fs::file_size(out_ / name), 0u) << name;
  ASSERT_TRUE(fs::exists(out_ / "done-cm.txt"));
  EXPECT_EQ(fs::file_size(out_ / "done-cm.txt"), 0u);
}

TEST_F(AutoRunObservationsTest, OutputFailuresEndTheRunWithStatusOne) {
  struct Case {
    const char* blocker;  // a folder or file in the way of an output
    int step;
    std::vector<std::string> reasons;
  };
  const Case cases[] = {
      {"tracks", 7,
       {"HandleMsgObsListADESSave: Failed to save observations for track 0",
        "CreateObservations(1): Error creating observations for track index 0"}},
      {"tracks_ascii_all.csv/x", 8,
       {"SaveTracks: Failed to save CSV file '", "HandleSaveTracks: Failed to save tracks"}},
      {"track_list_all.trk/x", 8,
       {"SaveTracks: Failed to save track file '", "HandleSaveTracks: Failed to save tracks"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocker);
    fs::remove_all(out_);
    fs::create_directories(out_);
    const fs::path blocker = out_ / c.blocker;
    if (blocker.filename() == "x") {
      fs::create_directories(blocker);  // a folder where the file goes
    } else {
      std::ofstream(blocker) << "a file where a folder goes";
    }
    exitStatus_.reset();
    StartController();
    LoadImagesWithTracks();
    ASSERT_TRUE(RunFromStep(c.step)) << Log();
    EXPECT_EQ(*exitStatus_, 1);
    const std::string log = Log();
    for (const std::string& reason : c.reasons) EXPECT_NE(log.find(reason), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(out_ / "done.txt"));
    // The observation step stops after the track whose file failed.
    if (c.step == 7) {
      EXPECT_EQ(log.find("track index 1"), std::string::npos) << log;
    }
    core_->FreeImages();
    core_->SetWindowHost(nullptr);
    core_.reset();
    platform::DefaultPlainLoop().ProcessPending();
    fs::remove(appData_.File("auto_run/log_norvex.txt"));
  }
}

// A run whose outputs were not all written ends with status 1 and names each unwritten file with
// the system's reason on the standard error; its done file, where it can be written, says so in its
// first line and keeps the rest; a done file that cannot be written ends the run with status 1 too.
TEST_F(AutoRunObservationsTest, UnwrittenOutputsMakeTheRunIncomplete) {
  struct Case {
    const char* failing;  // the name whose writes fail, as on a full disk
    bool doneFileWritten;
    const char* reason;  // the reason the failure line on the standard error gives
  };
  const Case cases[] = {
      {"zero-motion.fits", true, "Exit: The run is incomplete: 1 output file(s) could not be written"},
      {"done.txt", false, "Exit: The run is incomplete: 1 output file(s) could not be written"},
      // A report that cannot be written ends the run at once.
      {"generated_obs_only_unknown.txt", false, "HandleMsgObsListADESGenReport: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    fs::remove_all(out_);
    fs::create_directories(out_);
    exitStatus_.reset();
    WriteActiveProfile();
    StartController();
    SetReportCatalogSource([](REPORT_CATALOG_SETTINGS& s) {
      s.catalogCode = 103;
      s.defaultCodes = {108, 101, 103};
      return true;
    });
    autoRun_->GetSettings().saveZeroMotion = true;
    autoRun_->WatchOutputWrites();
    LoadImagesWithTracks();
    SetWriteFaultForTesting([&c](const std::string& path) {
      return fs::path(path).filename() == c.failing ? ENOSPC : 0;
    });
    testing::internal::CaptureStderr();
    const bool ended = RunFromStep(7);
    const std::string err = testing::internal::GetCapturedStderr();
    SetWriteFaultForTesting(nullptr);
    ASSERT_TRUE(ended) << Log();
    EXPECT_EQ(*exitStatus_, 1) << Log();
    const std::string failed = (out_ / c.failing).string();
    EXPECT_NE(err.find("norvex: not written: '" + failed + "' (cannot write " + failed + ": No space left on device)"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find(std::string("norvex: the unattended run failed: ") + c.reason), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(out_ / c.failing));
    EXPECT_EQ(fs::exists(out_ / "done.txt"), c.doneFileWritten);
    if (c.doneFileWritten) {
      const std::string done = ReadText(out_ / "done.txt");
      EXPECT_EQ(done.rfind("Autorun incomplete: 1 output file(s) could not be written.\r\nTrack time: ", 0), 0u)
          << done;
      EXPECT_NE(done.find("\r\nCTR_RA=150.0"), std::string::npos) << done;
      // Everything else was written.
      for (const char* name : {"track_list_all.trk", "tracks_ascii_all.csv", "generated_obs_all.txt", "zero-motion.fits"}) {
        if (std::string(name) != c.failing) {
          EXPECT_TRUE(fs::exists(out_ / name)) << name;
        }
      }
    }
    core_->FreeImages();
    core_->SetWindowHost(nullptr);
    core_.reset();
    platform::DefaultPlainLoop().ProcessPending();
    fs::remove(appData_.File("auto_run/log_norvex.txt"));
  }
}

TEST_F(AutoRunObservationsTest, APointSpoiledByAStarIsMeasuredAgainOnStarCleanedPixels) {
  StartController();
  // A mover of 3000 counts; a star of 30,000 counts 2.5 pixels from where the mover is in the
  // middle of frames 0-2 (frame 1, 180 s before the middle of the set).
  testsupport::SearchSetOptions o;
  o.startTime = 1.7e9;
  o.spacing = 60;
  const testsupport::MovingSource mover{60.3, 62.6, 0.021, -0.013, 3000, 1.3};
  o.movers = {mover, {mover.x - 180 * mover.vx + 2.5, mover.y - 180 * mover.vy, 0, 0, 30000, 1.3}};
  ASSERT_NO_FATAL_FAILURE(LoadFrames(o));
  AddMoverTrack(0);
  ASSERT_TRUE(RunFromStep(7)) << Log();
  EXPECT_EQ(*exitStatus_, 0) << Log();
  const std::string log = Log();
  EXPECT_NE(log.find(" re-measured on the star-cleaned stamp: "), std::string::npos) << log;
  EXPECT_EQ(log.find(" left out: "), std::string::npos) << log;
  // Every observation written lies within 1" (2/3 pixel) of the mover.
  const ObservationList list = TrackObservations(0);
  ASSERT_EQ(list.size(), 6u);
  const char* const tracklets[] = {"A00000", "B00000", "B00000", "C00000", "C00000", "C00000"};
  for (size_t k = 0; k < list.size(); ++k) {
    const ObservationPtr& e = list[k];
    EXPECT_STREQ(e->trkSub, tracklets[k]);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    set_->MoverPosition(mover, e->frameFirst, &x0, &y0);
    set_->MoverPosition(mover, e->frameLast, &x1, &y1);
    const double error = std::hypot(e->x - 0.5 - (x0 + x1) / 2, e->y - 0.5 - (y0 + y1) / 2) * 1.5;
    EXPECT_LT(error, 1.0) << e->trkSub << " frames " << e->frameFirst << "-" << e->frameLast;
  }
  EXPECT_EQ(ReadText(out_ / "done.txt").find("OBS_LEFT_OUT"), std::string::npos);
}

// A mover of 3000 counts passing 1.5 pixels from a star of its own flux in the middle of frames
// 0-2: no point is written with its magnitude or position spoiled by the star's light, and the
// log says what became of each point that held it.
TEST_F(AutoRunObservationsTest, APointBesideAStarOfItsOwnFluxKeepsTheMoversMagnitude) {
  StartController();
  testsupport::SearchSetOptions o;
  o.startTime = 1.7e9;
  o.spacing = 60;
  const testsupport::MovingSource mover{60.3, 62.6, 0.021, -0.013, 3000, 1.3};
  o.movers = {mover, {mover.x - 180 * mover.vx + 0.8, mover.y - 180 * mover.vy + 1.3, 0, 0, 3000, 1.3}};
  ASSERT_NO_FATAL_FAILURE(LoadFrames(o));
  AddMoverTrack(0);
  ASSERT_TRUE(RunFromStep(7)) << Log();
  EXPECT_EQ(*exitStatus_, 0) << Log();
  const std::string log = Log();
  const bool noted = log.find(" magnitude measured on the star-cleaned stamp: a star's light in its aperture") !=
                         std::string::npos ||
                     log.find(" left out: a star's light in its aperture moved it ") != std::string::npos ||
                     log.find(" re-measured on the star-cleaned stamp: ") != std::string::npos;
  EXPECT_TRUE(noted) << log;
  // The three-part tracklet's last point lies far from the star: its flux is the mover's own.
  const ObservationList list = TrackObservations(0);
  ASSERT_FALSE(list.empty()) << log;
  const double clear = list.back()->flux;
  ASSERT_EQ(list.back()->frameFirst, 6);
  for (const ObservationPtr& e : list) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    set_->MoverPosition(mover, e->frameFirst, &x0, &y0);
    set_->MoverPosition(mover, e->frameLast, &x1, &y1);
    const double error = std::hypot(e->x - 0.5 - (x0 + x1) / 2, e->y - 0.5 - (y0 + y1) / 2) * 1.5;
    EXPECT_LT(error, 0.5) << e->trkSub << " frames " << e->frameFirst << "-" << e->frameLast;
    if ((e->flags & OBS_FLAG_NEVER_REPORT_MAG) != 0 && (e->flags & OBS_FLAG_MAG_FROM_PHOTOMETRY) == 0) continue;
    EXPECT_LT(std::fabs(2.5 * std::log10(e->flux / clear)), 0.2)
        << e->trkSub << " frames " << e->frameFirst << "-" << e->frameLast << ": flux " << e->flux;
  }
}

}  // namespace
