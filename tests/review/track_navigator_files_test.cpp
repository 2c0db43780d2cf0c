// The navigator's track-file saves and CSV exports: what a save hands to the writer, renumbering,
// failures as notices, the three CSV targets and the single background export.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "core/message_codes.h"
#include "core/settings_file.h"
#include "platform/main_thread.h"
#include "review/track_list_csv.h"
#include "review/track_navigator_dlg.h"
#include "tracking/track_file.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"
#include "track_navigator_test_host.h"

namespace {

using testsupport::NavigatorTestHost;

// Follows the tracks from the navigator into track files and CSV files and checks what is told to
// the user. The host records the save requests and, where a test asks for it, writes real files
// that are then read back. The fixture's three tracks, of which only the middle one has a known
// object, give each split file something to hold and something to leave out. One test blocks a
// background export on purpose to check that a second is refused, and the last follows the count
// of unsaved tracks through saves and deletions.
class TrackNavigatorFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    for (int i = 0; i < 3; ++i) {
      IMG_TRACK* t = host.AddTrack(10 + i, 20 + i);
      // Numbers from 40 on differ from the list positions 0 to 2, so a renumbering cannot go
      // unnoticed.
      t->trackNumber = 40 + i;
    }
    // The object is a member and not a local, because the track keeps its address beyond the end
    // of SetUp.
    object = MakeZeroObjKnown();
    std::strcpy(object.number, "(433)");
    std::strcpy(object.name, "Eros");
    host.result.tracks[1]->knownObject = &object;
    host.result.tracks[1]->knownDistance = 0.25;
  }
  testsupport::ScopedAppData appData;
  testsupport::RecordingMessageBox alerts;
  NavigatorTestHost host;
  OBJ_KNOWN object;
};

TEST_F(TrackNavigatorFilesTest, SaveHandsTheReferenceImageToTheWriter) {
  host.image.SetThreshold(1234);
  host.image.SetMinThreshold(321);
  host.image.SetSensitivity(65);
  host.imagePaths = {"/data/n1/a.fits", "/data/n1/b.fit"};
  host.imageTimes = {100, 200};
  // Tracks are renumbered when no user is at work, which means in an unattended run or a
  // command-line review. An attended save keeps the numbers the user has seen.
  const struct {
    bool unattended, review, renumber;
  } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
  for (const auto& c : cases) {
    host.unattended = c.unattended;
    host.cmdLineReview = c.review;
    // The host is shared by the cases, so the requests of the previous one have to go before the
    // count and index 0 below make sense.
    host.saves.clear();
    CTrackNavigatorDlg nav(&host);
    ASSERT_TRUE(nav.SaveTracks("/out/all.trk", "", "/out/unknown.trk", 2));
    ASSERT_EQ(host.saves.size(), 1u);
    const TRACK_SAVE_REQUEST& r = host.saves[0];
    EXPECT_EQ(r.renumber, c.renumber);
    EXPECT_EQ(r.pathAll, "/out/all.trk");
    EXPECT_EQ(r.pathKnown, "");
    EXPECT_EQ(r.pathUnknown, "/out/unknown.trk");
    // The limit is only passed on: the request still holds all three tracks, and applying the 2 is
    // left to the writer.
    EXPECT_EQ(r.count, 2);
    ASSERT_EQ(r.tracks.size(), 3u);
    EXPECT_EQ(r.tracks[1].knownObject, &object);  // decides the split; the writer stores zero
    EXPECT_EQ(r.tracks[2].x, 12);
    EXPECT_EQ(r.backgroundLevel, 1234);
    EXPECT_EQ(r.minThreshold, 321);
    EXPECT_EQ(r.sensitivity, 65);
    EXPECT_EQ(r.width, 1000);
    EXPECT_EQ(r.height, 800);
    EXPECT_EQ(r.imageCount, 2);
    // Only the bare names are stored, without the folder they were loaded from.
    EXPECT_EQ(r.imageFileNames, (std::vector<std::string>{"a.fits", "b.fit"}));
  }
}

TEST_F(TrackNavigatorFilesTest, TrackFilesRoundTrip) {
  testsupport::TempDir dir;
  // Makes the host write real files instead of only recording the requests.
  host.writeTrackFiles = true;
  host.SolveImage(150.0, 20.0);
  host.image.SetThreshold(1500);
  host.image.SetMinThreshold(900);
  host.image.SetSensitivity(70);
  host.imagePaths = {"/data/n1/a.fits", "/data/n1/b.fits", "/data/n1/c.fits"};
  host.imageTimes = {1000, 1300, 1600};
  host.result.tracks[2]->confidence = 4;
  host.result.tracks[2]->quality = 12.5;
  const std::string all = (dir / "all.trk").string(), known = (dir / "known.trk").string(),
                    unknown = (dir / "unknown.trk").string();
  // The attended case has to come first, while the tracks still carry 40 to 42. The unattended
  // save then stores 0 to 2.
  const struct {
    bool unattended;
    std::vector<int> numbers;  // stored track numbers of the file of all tracks
  } cases[] = {{false, {40, 41, 42}}, {true, {0, 1, 2}}};
  for (const auto& c : cases) {
    host.unattended = c.unattended;
    CTrackNavigatorDlg nav(&host);
    // A count of -1 sets no limit, so all three tracks are written.
    ASSERT_TRUE(nav.SaveTracks(all, known, unknown, -1));
    TrackFile file;
    std::string error;
    ASSERT_TRUE(file.Load(all, error, -1)) << error;
    EXPECT_EQ(file.GetVersion(), 6015u);
    EXPECT_EQ(file.GetNumImages(), 3u);
    EXPECT_EQ(file.GetWidth(), 1000u);
    EXPECT_EQ(file.GetHeight(), 800u);
    EXPECT_EQ(file.GetThreshold(), 1500);
    EXPECT_EQ(file.GetMinThreshold(), 900);
    EXPECT_EQ(file.GetSensitivity(), 70);
    EXPECT_EQ(file.GetFileNames(), (std::vector<std::string>{"a.fits", "b.fits", "c.fits"}));
    ASSERT_NE(file.GetWCS(), nullptr);
    EXPECT_DOUBLE_EQ(file.GetWCS()->CRVAL1, 150.0);
    const TrackList& tracks = file.GetTracks();
    ASSERT_EQ(tracks.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(tracks[i]->x, 10 + static_cast<int>(i));
      EXPECT_EQ(tracks[i]->y, 20 + static_cast<int>(i));
      EXPECT_EQ(tracks[i]->trackNumber, c.numbers[i]) << c.unattended;
      // The match decides which split file a track goes to but is not stored, so a loaded track
      // has no known object.
      EXPECT_EQ(tracks[i]->knownObject, nullptr);
    }
    EXPECT_EQ(tracks[2]->confidence, 4);
    EXPECT_EQ(tracks[2]->quality, 12.5);
    TrackFile matched, unmatched;
    ASSERT_TRUE(matched.Load(known, error, -1)) << error;
    ASSERT_TRUE(unmatched.Load(unknown, error, -1)) << error;
    ASSERT_EQ(matched.GetTracks().size(), 1u);
    EXPECT_EQ(matched.GetTracks()[0]->x, 11);
    ASSERT_EQ(unmatched.GetTracks().size(), 2u);
    EXPECT_EQ(unmatched.GetTracks()[1]->x, 12);
  }
  // a folder that does not exist: the writer's error becomes a notice
  host.unattended = false;
  CTrackNavigatorDlg nav(&host);
  EXPECT_FALSE(nav.SaveTracks((dir / "missing" / "x.trk").string(), "", "", -1));
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_FALSE(alerts.Alerts()[0].request.text.empty());
}

TEST_F(TrackNavigatorFilesTest, MenuSaveReportsSuccessAndFailureIsANotice) {
  CTrackNavigatorDlg nav(&host);
  nav.SaveTracksFromMenu("/out/menu.trk");
  ASSERT_EQ(host.saves.size(), 1u);
  EXPECT_EQ(host.saves[0].count, -1);
  host.saveSucceeds = false;
  nav.SaveTracksFromMenu("/out/x.trk");
  const auto list = alerts.Alerts();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].request.text, "Save OK");
  EXPECT_EQ(list[1].request.text, "Unable to open file for writing");  // the writer's text, no "Save OK"
  // Without an image the save ends before it reaches the writer. The two recorded requests below
  // are the successful one and the one the writer refused.
  host.hasImage = false;
  EXPECT_FALSE(nav.SaveTracks("/out/x.trk", "", "", -1));
  EXPECT_EQ(host.saves.size(), 2u);
}

TEST_F(TrackNavigatorFilesTest, CsvExportWritesAllKnownAndUnknownTracksRenumbered) {
  testsupport::TempDir dir;
  const std::string all = (dir / "all.csv").string(), known = (dir / "known.csv").string(),
                    unknown = (dir / "unknown.csv").string();
  CTrackNavigatorDlg nav(&host);
  ASSERT_TRUE(nav.ExportCSV(all, known, unknown, -1, false));
  // The export renumbers the host's own tracks, from 40 to 42 down to 0 to 2, even though the run
  // is attended.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(host.result.tracks[i]->trackNumber, i);
  const struct {
    std::string path;
    std::vector<std::string> xs;  // the X column of the rows
  } files[] = {{all, {"10", "11", "12"}}, {known, {"11"}}, {unknown, {"10", "12"}}};
  for (const auto& f : files) {
    std::vector<std::vector<std::string>> lines;
    ASSERT_TRUE(ReadCsvFile(f.path, &lines));
    // The first line holds the column names, hence one line more than tracks.
    ASSERT_EQ(lines.size(), f.xs.size() + 1) << f.path;
    for (size_t i = 0; i < f.xs.size(); ++i) {
      // The first column counts the rows of its own file from 1. In the file of unknown tracks the
      // one with x 12 gets 2, although it is third in the list.
      EXPECT_EQ(lines[i + 1][0], std::to_string(i + 1));
      EXPECT_EQ(lines[i + 1][6], f.xs[i]) << f.path;
    }
  }
  // a path that cannot be written stops the export
  EXPECT_FALSE(nav.ExportCSV((dir / "no" / "a.csv").string(), known, "", -1, true));
  host.hasImage = false;
  EXPECT_FALSE(nav.ExportCSV(all, "", "", -1, true));
}

TEST_F(TrackNavigatorFilesTest, MenuExportReportsItsResult) {
  testsupport::TempDir dir;
  CTrackNavigatorDlg nav(&host);
  nav.ExportCSVFromMenu((dir / "a.csv").string());
  nav.ExportCSVFromMenu((dir / "missing" / "a.csv").string());
  // The notices are read without running the main loop, so both exports must have finished and
  // reported within their calls.
  const auto list = alerts.Alerts();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].request.caption, "Info");
  EXPECT_EQ(list[0].request.text, "Export OK");
  EXPECT_EQ(list[1].request.caption, "Error");
  EXPECT_EQ(list[1].request.text, "Export failed\r\nMake sure the CSV file is not currently open by another process");
}

TEST_F(TrackNavigatorFilesTest, OnlyOneBackgroundExportRuns) {
  testsupport::TempDir dir;
  SETTINGS_TRACK_NAVIGATOR settings;
  InitSettingsTrackNavigator(settings);
  settings.includeFlux = 1;
  ASSERT_TRUE(SaveSettingsTrackNavigator(settings));
  // Both atomics are shared with the thread that measures. They are declared before the host and
  // the navigator and so outlive them.
  std::atomic<bool> release{false};
  std::atomic<int> measured{0};
  struct SlowFluxHost : NavigatorTestHost {
    std::atomic<bool>* release;
    std::atomic<int>* measured;
    TrackFluxMeasure GetFluxMeasure() override {
      // Measuring waits until the test sets release, which holds the export in its running state
      // for as long as the test needs it.
      return [this](const IMG_TRACK&, int, double* flux, double* snr) {
        ++*measured;
        while (!*release) std::this_thread::yield();
        *flux = 10;
        *snr = 1;
        return true;
      };
    }
  } slow;
  slow.release = &release;
  slow.measured = &measured;
  slow.AddTrack(1, 2);
  CTrackNavigatorDlg nav(&slow);
  nav.SetSettings(settings);
  nav.ExportCSVFromMenu((dir / "a.csv").string());
  EXPECT_TRUE(nav.IsCsvExportRunning());
  // The first export cannot have ended yet, so this one is refused with a notice and not queued.
  nav.ExportCSVFromMenu((dir / "b.csv").string());
  ASSERT_EQ(alerts.Count(), 1u);
  EXPECT_EQ(alerts.Alerts()[0].request.text, "CSV export in progress -- please wait.");
  // Lets the measuring go on; until then the export could never finish.
  release = true;
  // The final notice arrives through the main loop, so the loop has to run until it is there as
  // the second one.
  ASSERT_TRUE(platform::DefaultPlainLoop().RunUntil([&] { return alerts.Count() == 2; }, 10));
  EXPECT_EQ(alerts.Alerts()[1].request.text, "Export OK");
  EXPECT_FALSE(nav.IsCsvExportRunning());
  std::vector<std::vector<std::string>> lines;
  ASSERT_TRUE(ReadCsvFile((dir / "a.csv").string(), &lines));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 16u);
  // The single track is measured three times. More calls would mean that the refused export had
  // measured as well.
  EXPECT_EQ(measured, 3);
}

}  // namespace

namespace {

// What closing the navigator would lose: a run's tracks until one save wrote them all, tracks
// loaded from a file until one is deleted.
TEST_F(TrackNavigatorFilesTest, TracksCountAsUnsavedUntilAWholeSaveWroteThem) {
  CTrackNavigatorDlg nav(&host);
  // Decides by the run type whether the tracks count as unsaved, so it has to run before the first
  // count.
  nav.OnLoad();
  EXPECT_EQ(nav.CountUnsavedTracks(), 3) << "a run's tracks";
  host.saveSucceeds = false;
  EXPECT_FALSE(nav.SaveTracks("/out/all.trk", "", "", -1));
  EXPECT_EQ(nav.CountUnsavedTracks(), 3) << "a failed save";
  host.saveSucceeds = true;
  // Two of three tracks were written, but the count stays at 3 and does not fall to 1: a partial
  // save clears nothing.
  ASSERT_TRUE(nav.SaveTracks("/out/all.trk", "/out/known.trk", "/out/unknown.trk", 2));
  EXPECT_EQ(nav.CountUnsavedTracks(), 3) << "a save of the first two only";
  ASSERT_TRUE(nav.SaveTracks("/out/all.trk", "", "", -1));
  EXPECT_EQ(nav.CountUnsavedTracks(), 0);
  nav.OnSelectionChanged({0});
  // Now the saved file no longer matches the list, so both remaining tracks count as unsaved, not
  // just the change.
  nav.DeleteSelectedTracks();
  EXPECT_EQ(nav.CountUnsavedTracks(), 2) << "a deletion after the save";

  host.runType = kRunTypeLoadTracks;
  // Works on the two tracks left over from above. They count as saved because a file holds them,
  // until the deletion leaves one track that differs from its file as a list.
  CTrackNavigatorDlg loaded(&host);
  loaded.OnLoad();
  EXPECT_EQ(loaded.CountUnsavedTracks(), 0) << "tracks as their file holds them";
  loaded.OnSelectionChanged({1});
  loaded.DeleteSelectedTracks();
  EXPECT_EQ(loaded.CountUnsavedTracks(), 1);
}

}  // namespace
