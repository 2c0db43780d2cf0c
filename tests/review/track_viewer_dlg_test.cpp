// The track viewer's logic over a hand-made processed dataset: the settings file against bytes
// written from its table, the image area's slots, frame steps and drawing (pixel probes), the
// table's filters, the "C" observations of a track, digest2 through a stand-in script, View
// Orbit's combined file, Add Observations through a scripted label dialog, Fast Follow, the
// animation's pause and resume, and a forgotten dataset.
#include "review/track_viewer_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/little_endian.h"
#include "core/observatory_info.h"
#include "orbits/obs_codes.h"
#include "platform/main_thread.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/observations_file.h"
#include "reports/report_host.h"
#include "review/img_dataset_track.h"
#include "review/settings_track_viewer.h"
#include "review/track_c_observations.h"
#include "support/file_bytes.h"
#include "support/manual_timers.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/scoped_env.h"
#include "support/scoped_report_catalog.h"
#include "support/test_paths.h"
#include "ui/draw_context.h"

namespace {

namespace fs = std::filesystem;

// The colour of the picture stored for slot i of a synthetic track.
SurfacePixel TrackViewerSlotColour(int slot) { return {static_cast<uint8_t>(10 + 15 * slot), 200, 40, 255}; }

// Fills the whole picture with one colour, so that a probe at one pixel tells which file was
// drawn, whatever the scaling. A failed ASSERT_TRUE here only leaves this helper; the calling test
// is marked as failed but runs on.
void WriteTrackViewerPng(const std::string& path, SurfacePixel colour) {
  fs::create_directories(fs::path(path).parent_path());
  ImageSurface picture(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) picture.SetPixel(x, y, colour);
  }
  ASSERT_TRUE(picture.WritePng(path));
}

// One observation of a track folder's file: trkSub, time and a place.
OBSERVATION_ENTRY TrackViewerEntry(const char* trkSub, double t, double ra, double dec) {
  OBSERVATION_ENTRY e;
  // Zeroing comes first, so the text fields that are not set below read as empty strings.
  std::memset(&e, 0, sizeof e);
  CopyTextBounded(e.trkSub, trkSub, sizeof e.trkSub);
  e.motionX0 = e.motionY0 = e.motionX1 = e.motionY1 = kNoMotion;
  e.exposureFirst = e.exposureLast = 30.0;
  e.timeFirst = e.timeLast = t;
  e.ra = ra;
  e.dec = dec;
  e.mag = 18.5;
  e.astrometryCount = 1;
  e.bandCode = 101;
  e.filterBandCode = -1;
  // The same code the fixture hands to its ScopedReportCatalog, so the two have to change
  // together.
  e.catalogCode = 103;
  return e;
}

// Supplies fixed observatory data in place of the report dialogs. It owns the observatory that
// GetObservatory points to, so it has to outlive whoever keeps that pointer.
class TrackViewerTestReportHost : public ReportHost {
 public:
  TrackViewerTestReportHost() {
    InitObservatoryInfo(observatory);
    CopyTextBounded(observatory.mpc_code, "K12", sizeof observatory.mpc_code);
    observatory.date_obs_reference = 1;
  }
  const OBSERVATORY_INFO* GetObservatory(bool* defined) override {
    *defined = true;
    return &observatory;
  }
  MID_EXPOSURE_RULE GetMidExposureRule() override {
    MID_EXPOSURE_RULE rule;
    rule.time_reference = 1;
    return rule;
  }
  void CopyReportParameters(OBS_PERSONS_INVOLVED&) override {}
  void ReloadReportParameters() override {}
  bool IsUnattended() override { return true; }
  void ShowReportParameters() override {}
  OBSERVATORY_INFO observatory;
};

// Plays the main window for the viewer: calls are recorded in public fields, and the answers come
// from fields that a test sets beforehand.
class TrackViewerFakeHost : public TrackViewerHost {
 public:
  ReportHost* GetReportHost() override { return &reports; }
  // Null until ShowObsListADES has run, after which the list stays open. listShows therefore tells
  // how often the viewer found no list and had to ask for one.
  CObsListADESDlg* GetObsListADES() override { return listOpen ? &list : nullptr; }
  void ShowObsListADES() override {
    ++listShows;
    listOpen = true;
  }
  bool RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool flag) override {
    // The three texts are copied before trkSub is overwritten, so labelIn holds what the viewer
    // proposed and not the scripted answer.
    labelIn = {permID, provID, trkSub};
    labelFlag = flag;
    // An empty labelTrkSub leaves the caller's text untouched, like a user who confirms without
    // typing.
    if (!labelTrkSub.empty()) CopyTextBounded(trkSub, labelTrkSub.c_str(), kObsTextSize);
    return labelAnswer;
  }
  CExistingObservationsDlg* ShowExistingObservations() override {
    ++existingShows;
    // The null result means the viewer gets no dialog to work on, so ViewOrbit is checked by the
    // files it writes and by this counter.
    return nullptr;
  }
  // Only the texts and times are copied out. The entries belong to the caller and need not exist
  // any more when the test looks at the record.
  void ShowIODReportForObs(ObservationList& entries) override {
    iodTrkSubs.clear();
    iodTimes.clear();
    for (const ObservationPtr& e : entries) {
      iodTrkSubs.push_back(e->trkSub);
      iodTimes.push_back(e->timeFirst);
    }
  }
  void RequestInitialTLE(bool fromFile, bool firstAndLast, bool generate) override {
    tleRequests.push_back({fromFile, firstAndLast, generate});
  }

  TrackViewerTestReportHost reports;
  std::vector<std::vector<bool>> tleRequests;  // fromFile, firstAndLast, generate
  CObsListADESDlg list;
  bool listOpen = false;
  int listShows = 0;
  int existingShows = 0;
  std::vector<std::string> labelIn;
  bool labelFlag = false;
  bool labelAnswer = true;
  std::string labelTrkSub;
  std::vector<std::string> iodTrkSubs;
  std::vector<double> iodTimes;
};

// Stands in for the navigator's current choices. A test can change a field while the dialog is
// open, but the table follows only after a refresh, as with minConfidence and RefreshTable.
class TrackViewerFakeNavigator : public TrackViewerNavigatorHost {
 public:
  int GetMinConfidence() override { return minConfidence; }
  bool HasCurrentDataset() override { return hasDataset; }
  bool UseTargetName() override { return useTargetName; }
  int minConfidence = 1;
  bool hasDataset = true;
  bool useTargetName = true;
};

class TrackViewerDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    // Track 1 ("t00000"): all sixteen pictures and an observation file with sets A, B and C;
    // track 2: no pictures and no observations.
    const std::string folder = DatasetTrackFolder(dataset_.str(), 1);
    const char* const partNames[] = {"s00", "s01", "s02", "full_stack"};
    for (int zoom = 0; zoom < 2; ++zoom) {
      for (int mode = 0; mode < 2; ++mode) {
        for (int part = 0; part < 4; ++part) {
          const std::string name = std::string(zoom ? "z04_" : "z02_") + partNames[part] + (mode ? "_mean" : "") + ".png";
          // The colour number is the picture's slot, mode + 2 * zoom + 4 * part. For example
          // z04_s01_mean.png has mode 1, zoom 1 and part 1, giving slot 7 and a red value of 10 +
          // 15 * 7 = 115. The highest slot, 15, gives 235 and still fits a byte.
          WriteTrackViewerPng(folder + "/" + name, TrackViewerSlotColour(mode + 2 * zoom + 4 * part));
        }
      }
    }
    ObservationList entries;
    const double t0 = 1.7e9;
    // Set A gets one entry, B two and C three. The different sizes reveal a reader that picks the
    // wrong set or mixes them.
    entries.emplace_back(NewObservationCopy(TrackViewerEntry("A0007", t0, 150.0, 10.0)));
    entries.emplace_back(NewObservationCopy(TrackViewerEntry("B0007", t0, 150.0, 10.0)));
    entries.emplace_back(NewObservationCopy(TrackViewerEntry("B0007", t0 + 600, 150.01, 10.01)));
    for (int i = 0; i < 3; ++i) {
      entries.emplace_back(NewObservationCopy(TrackViewerEntry("C0007", t0 + 300 * i, 150.0 + 0.005 * i, 10.0 + 0.004 * i)));
    }
    ASSERT_TRUE(WriteObservationsObs(entries, folder + "/observations.obs"));
    // Sized once, before the dialog sees the list: Open passes a pointer to this vector and table
    // items lead back to its elements, so resizing it later could leave them dangling.
    tracks_.resize(4);
    const struct {
      int no, conf;
      const char *number, *name;
    } rows[] = {{1, 4, "---", "---"}, {2, 3, "---", "---"}, {3, 2, "433", "Eros"}, {4, 1, "---", "---"}};
    for (size_t i = 0; i < tracks_.size(); ++i) {
      tracks_[i].trackNo = rows[i].no;
      tracks_[i].conf = rows[i].conf;
      tracks_[i].objNumber = rows[i].number;
      tracks_[i].objName = rows[i].name;
      // Known follows from the name, so of these rows only track 3, "Eros", passes as a known
      // object.
      tracks_[i].known = std::string(rows[i].name) != "---";
      tracks_[i].speed = 1.234 * rows[i].no;
      tracks_[i].pa = 45.67;
    }
    dlg_.SetImgDatasetTrack(&img_);
    dlg_.SetNavigatorHost(&navigator_);
    // The fresh application data folder holds no settings file, so each test starts from the
    // defaults: 250 ms, 2x zoom, known and unknown tracks both shown.
    dlg_.ReadSettings();
  }

  void Open(bool fast = false, const std::string& target = {}) { dlg_.SetDataset(dataset_.str(), fast, target, &tracks_); }

  // The order of these members matters. They are destroyed in reverse, so the dialog goes first,
  // while the host, navigator, tracks and image area it points to still exist; the data folder,
  // declared first, goes last.
  testsupport::ScopedAppData appData_;
  testsupport::TempDir dataset_;
  testsupport::ScopedReportCatalog catalog_{103};
  testsupport::RecordingMessageBox alerts_;
  testsupport::ManualTimers timers_;
  TrackViewerFakeHost host_;
  TrackViewerFakeNavigator navigator_;
  std::vector<DATASET_TRACK> tracks_;
  CImgDatasetTrack img_;
  CTrackViewerDlg dlg_{&host_};
};

TEST(SettingsTrackViewerTest, FileBytesFollowTheTable) {
  testsupport::ScopedAppData appData;
  SETTINGS_TRACK_VIEWER settings{};
  // False reports that no file was read, yet the settings are still filled with defaults, as the
  // next checks show.
  EXPECT_FALSE(LoadSettingsTrackViewer(settings));
  EXPECT_EQ(settings.showKnown, 1);
  EXPECT_EQ(settings.showUnknown, 1);
  EXPECT_EQ(settings.animationMs, 250);
  EXPECT_EQ(settings.zoom, 0);

  // Version word, show known 0, show unknown 1, interval 500, zoom 1, average, full stack on.
  std::string bytes = {0x00, 0x00, 0x02, 0x00, 0x00, 0x01, 0x00, 0x00, static_cast<char>(0xF4), 0x01, 0x00, 0x00,
                       0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
  // The flag byte sits at offset 20 + 32 = 52, and 20 + 32 + 1 + 15 + 8 gives the 76 bytes. The
  // interval before it is little-endian: F4 01 is 244 + 256 = 500.
  bytes += std::string(32, '\0') + '\x01' + std::string(15, '\0') + std::string(8, '\0');
  ASSERT_EQ(bytes.size(), 76u);
  const std::string path = appData.File(kSettingsTrackViewerFileName);
  std::ofstream(path, std::ios::binary) << bytes;
  ASSERT_TRUE(LoadSettingsTrackViewer(settings));
  EXPECT_EQ(settings.showKnown, 0);
  EXPECT_EQ(settings.showUnknown, 1);
  EXPECT_EQ(settings.animationMs, 500);
  EXPECT_EQ(settings.zoom, 1);
  EXPECT_EQ(settings.combineMode, 1);
  EXPECT_EQ(settings.fullStack, 1);
  // With the old file removed, the bytes compared below can only come from the save.
  fs::remove(path);
  ASSERT_TRUE(SaveSettingsTrackViewer(settings));
  EXPECT_EQ(testsupport::ReadBinaryFile(path), bytes);

  // Another version word keeps the defaults; a zoom with no pictures becomes 2x.
  std::string foreign = bytes;
  // Changes a byte inside the leading version word. The settings still hold 500 from the earlier
  // load, so reading 250 afterwards proves that a refused file resets them.
  foreign[2] = 0x03;
  std::ofstream(path, std::ios::binary) << foreign;
  EXPECT_FALSE(LoadSettingsTrackViewer(settings));
  EXPECT_EQ(settings.animationMs, 250);
  std::string badZoom = bytes;
  // Offset 12 is the low byte of the zoom. Unlike a foreign version, a bad zoom does not reject
  // the file: the load succeeds and only this value is replaced.
  badZoom[12] = 0x07;
  std::ofstream(path, std::ios::binary) << badZoom;
  ASSERT_TRUE(LoadSettingsTrackViewer(settings));
  EXPECT_EQ(settings.zoom, 0);
}

// Two numbering schemes are checked. A synthetic track uses mode + 2 * zoom + 4 * part, so zoom 1,
// mode 1, part 2 gives 1 + 2 + 8 = 11. In fast mode the slot is part + 5 * zoom and the combine
// mode plays no role, so zoom 1, part 0 gives 5. A part or zoom outside the range gives -1.
TEST(ImgDatasetTrackTest, SlotsFollowTheKindOfDataset) {
  CImgDatasetTrack img;
  const struct {
    bool fast;
    int zoom, mode, part, slot;
  } cases[] = {
      {false, 0, 0, 0, 0},  {false, 0, 1, 0, 1},  {false, 1, 0, 0, 2},  {false, 1, 1, 2, 11},
      {false, 0, 0, 3, 12}, {false, 1, 1, 3, 15}, {false, 0, 0, 4, -1}, {false, 2, 0, 0, -1},
      {true, 0, 0, 4, 4},   {true, 1, 1, 0, 5},   {true, 1, 0, 4, 9},   {true, 0, 0, 5, -1},
  };
  for (const auto& c : cases) {
    img.SetFastMode(c.fast);
    EXPECT_EQ(img.SlotOf(c.zoom, c.mode, c.part), c.slot) << c.fast << " " << c.zoom << c.mode << c.part;
  }
  // The last case left fast mode on, which has five frames.
  EXPECT_EQ(img.GetFrameCount(), 5);
}

TEST(ImgDatasetTrackTest, FramesStepWithinTheLoadedParts) {
  testsupport::TempDir dir;
  const std::string png = (dir / "p.png").string();
  WriteTrackViewerPng(png, {1, 2, 3, 255});
  CImgDatasetTrack img;
  img.ClearSlots();
  // With nothing loaded the count is 1, not 0; other tests use this value to recognise the empty
  // view.
  EXPECT_EQ(img.GetPartCount(), 1);

  // A synthetic track with its three parts and the full stack.
  for (int part = 0; part < 4; ++part) ASSERT_TRUE(img.LoadImage(0, 0, part, png));
  EXPECT_EQ(img.GetPartCount(), 4);
  // The full stack is frame 3, so a step forward from it has to wrap to 0, and a step back from it
  // goes to part 2.
  img.ShowFullStack();
  img.NextFrame();
  EXPECT_EQ(img.GetCurFrame(), 0);
  img.SetCurFrame(3);
  img.PrevFrame();
  EXPECT_EQ(img.GetCurFrame(), 2);
  img.SetCurFrame(2);
  img.NextFrame();
  EXPECT_EQ(img.GetCurFrame(), 0);  // the animation never reaches the full stack

  // Z.A.Z.O. with parts 0 and 1 only: 0, 1, 0 and back from 0 to 1.
  img.SetFastMode(true);
  // Slots are cleared once the mode has changed because their meaning changes with it: slot 4 held
  // part 1 of the synthetic track but stands for part 4 in fast mode, and a leftover would upset
  // the stepping.
  img.ClearSlots();
  ASSERT_TRUE(img.LoadImage(0, 0, 0, png));
  ASSERT_TRUE(img.LoadImage(0, 0, 1, png));
  // A file that cannot be opened is refused and its slot does not count, so the steps below wrap
  // after part 1.
  EXPECT_FALSE(img.LoadImage(0, 0, 2, (dir / "missing.png").string()));
  img.SetCurFrame(0);
  img.NextFrame();
  EXPECT_EQ(img.GetCurFrame(), 1);
  img.NextFrame();
  EXPECT_EQ(img.GetCurFrame(), 0);
  img.PrevFrame();
  EXPECT_EQ(img.GetCurFrame(), 1);
}

TEST(ImgDatasetTrackTest, NoticeIsBlackWithRedTextAndAnUndecodableFileDrawsNothing) {
  testsupport::TempDir dir;
  CImgDatasetTrack img;
  int labelled = 0;
  // Drawing reports the frame through this sink. The counter shows that the notice gives no frame
  // label while a loaded slot does.
  img.SetFrameTextSink([&](int) { ++labelled; });
  ImageSurface surface(320, 120);
  surface.Draw([&] { img.Draw(CurrentDrawContext(), 320, 120); });
  EXPECT_EQ(surface.PixelAt(2, 2), (SurfacePixel{0, 0, 0, 255}));
  // Together with the probe near the opposite corner, this shows that the black covers the whole
  // area and not only the text's surroundings.
  EXPECT_EQ(surface.PixelAt(317, 117), (SurfacePixel{0, 0, 0, 255}));
  int red = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 320; ++x) {
      const SurfacePixel p = surface.PixelAt(x, y);
      // The loose limits let blended edge pixels of the letters count, and the low total asked for
      // below does not tie the test to one font.
      if (p.red > 150 && p.green < 60 && p.blue < 60) ++red;
    }
  }
  EXPECT_GT(red, 50);
  EXPECT_EQ(labelled, 0);
  EXPECT_EQ(img.GetShownImage(), nullptr);

  // A file that opens but is no PNG: the slot counts as loaded, the label follows, no image.
  const std::string junk = (dir / "junk.png").string();
  std::ofstream(junk) << "not a picture";
  EXPECT_TRUE(img.LoadImage(0, 0, 0, junk));
  ImageSurface second(64, 64);
  // Blue is neither the notice's black nor its red, so finding it unchanged at the centre proves
  // that nothing was painted there.
  second.Clear(0, 0, 1, 1);
  second.Draw([&] { img.Draw(CurrentDrawContext(), 64, 64); });
  EXPECT_EQ(labelled, 1);
  EXPECT_EQ(second.PixelAt(32, 32), (SurfacePixel{0, 0, 255, 255}));
}

TEST_F(TrackViewerDlgTest, TableFiltersByConfidenceAndKind) {
  Open();
  ASSERT_EQ(dlg_.GetItems().size(), 4u);
  EXPECT_EQ(TrackViewerCellText(dlg_.GetItems()[0], "No"), "1");
  // Speed is 1.234 * 2 = 2.468, shown with two decimals; the angle 45.67 is shown with one.
  EXPECT_EQ(TrackViewerCellText(dlg_.GetItems()[1], "Speed"), "2.47");
  EXPECT_EQ(TrackViewerCellText(dlg_.GetItems()[1], "PA"), "45.7");
  EXPECT_EQ(TrackViewerCellText(dlg_.GetItems()[2], "Conf"), "Low");
  EXPECT_EQ(TrackViewerCellText(dlg_.GetItems()[3], "Conf"), "None");
  // The limit is inclusive: confidences 4 and 3 stay, 2 and 1 go. It is put back to 1 below, as
  // the known track has only confidence 2 and would be hidden otherwise.
  navigator_.minConfidence = 3;
  dlg_.RefreshTable();
  ASSERT_EQ(dlg_.GetItems().size(), 2u);
  navigator_.minConfidence = 1;
  dlg_.ToggleShowUnknown();
  ASSERT_EQ(dlg_.GetItems().size(), 1u);
  EXPECT_EQ(dlg_.GetItems()[0].getTrack()->trackNo, 3);
  // The dialog writes the table row back into the caller's track: the third track stands in row 0
  // once the unknown ones are hidden.
  EXPECT_EQ(tracks_[2].row, 0);

  // Only known tracks with "Known" unchecked: no rows, and the view shows the notice.
  dlg_.ToggleShowKnown();
  Open();
  EXPECT_TRUE(dlg_.GetItems().empty());
  EXPECT_EQ(img_.GetPartCount(), 1);
  EXPECT_FALSE(img_.Slot(0).loaded);

  // Forgetting the dataset empties the rows at once.
  dlg_.ToggleShowKnown();
  dlg_.ToggleShowUnknown();
  ASSERT_EQ(dlg_.GetItems().size(), 4u);
  dlg_.ForgetDataset();
  EXPECT_TRUE(dlg_.GetItems().empty());
}

TEST_F(TrackViewerDlgTest, FirstTrackShowsItsPicturesAndCObservations) {
  Open();
  EXPECT_EQ(img_.GetPartCount(), 4);
  EXPECT_EQ(img_.GetCurFrame(), 0);
  EXPECT_TRUE(dlg_.IsTimerActive());
  EXPECT_EQ(dlg_.GetTimerIntervalMs(), 250);
  // Just past one 250 ms interval, so the timer fires once and the view moves from frame 0 to
  // frame 1.
  timers_.Advance(0.26);
  EXPECT_EQ(img_.GetCurFrame(), 1);
  ImageSurface surface(64, 64);
  surface.Draw([&] { img_.Draw(CurrentDrawContext(), 64, 64); });
  // Read only after drawing, since the draw is what reports the frame. The text counts from 1, so
  // frame 1 reads as 2.
  EXPECT_EQ(dlg_.GetFrameText(), "Frame 2/4");
  EXPECT_EQ(surface.PixelAt(32, 32), TrackViewerSlotColour(4));
  // Zoom and combine mode pick another slot of the same frame.
  dlg_.SetZoom(1);
  dlg_.SetCombineMode(1);
  surface.Draw([&] { img_.Draw(CurrentDrawContext(), 64, 64); });
  // Slot 1 + 2 + 4 = 7: averaged, second zoom, still part 1. Changing the picture must not move
  // the animation.
  EXPECT_EQ(surface.PixelAt(32, 32), TrackViewerSlotColour(1 + 2 + 4));
  EXPECT_EQ(img_.GetCurFrame(), 1);

  const std::string& text = dlg_.GetOutputText();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
  EXPECT_NE(text.find("C00001"), std::string::npos) << text;
  // The file's own "C0007" must not appear: the entries are relabelled, which gives "C00001" for
  // track 1.
  EXPECT_EQ(text.find("0007"), std::string::npos) << text;

  // A named track: its normalised number and name; no file: false.
  DATASET_TRACK named = tracks_[0];
  named.objNumber = " 433";
  named.objName = "Eros!";
  ObservationList read;
  ASSERT_TRUE(ReadTrackCObservations(dataset_.str(), named, read));
  ASSERT_EQ(read.size(), 3u);
  for (const ObservationPtr& e : read) {
    EXPECT_STREQ(e->trkSub, "C00001");
    EXPECT_STREQ(e->permID, "433");
    EXPECT_STREQ(e->provID, "Eros");
    EXPECT_EQ(e->selected, 1);
  }
  EXPECT_FALSE(ReadTrackCObservations(dataset_.str(), tracks_[1], read));
  // A failed read leaves the caller's list as it was, so the false result must be checked before
  // the list is used.
  EXPECT_EQ(read.size(), 3u);

  // Track 2 has neither pictures nor observations.
  dlg_.OnSelectionChanged({1});
  EXPECT_EQ(dlg_.GetOutputText(), CTrackViewerDlg::kNoObservationsText);
  EXPECT_FALSE(img_.Slot(0).loaded);
}

TEST_F(TrackViewerDlgTest, PauseKeepsTheIntervalInTheFileAndResumeRestartsIt) {
  Open();
  dlg_.SetAnimation(500);
  EXPECT_EQ(dlg_.GetTimerIntervalMs(), 500);
  EXPECT_EQ(img_.GetCurFrame(), 1);  // one step at once
  dlg_.OnResumeButton();
  EXPECT_FALSE(dlg_.IsTimerActive());
  EXPECT_FALSE(dlg_.IsAnimating());
  // While paused, the interval in memory is 0 but the file keeps 500. That difference is what lets
  // both the resume button and a reopened window return to the former speed.
  EXPECT_EQ(dlg_.Settings().animationMs, 0);
  EXPECT_TRUE(dlg_.IsMenuChecked("onAnimationNone"));
  SETTINGS_TRACK_VIEWER stored{};
  LoadSettingsTrackViewer(stored);
  EXPECT_EQ(stored.animationMs, 500);
  dlg_.OnResumeButton();
  EXPECT_TRUE(dlg_.IsTimerActive());
  EXPECT_EQ(dlg_.GetTimerIntervalMs(), 500);
  EXPECT_TRUE(dlg_.IsMenuChecked("onAnimation500"));
  // A pause, and the window opened again: 500.
  dlg_.PauseOrResume(true);
  CTrackViewerDlg reopened(&host_);
  reopened.ReadSettings();
  EXPECT_EQ(reopened.Settings().animationMs, 500);

  // "View Full Stack" while animating: the timer stops, the check stays on the interval.
  dlg_.OnResumeButton();
  dlg_.ShowFullStack(true, false);
  EXPECT_FALSE(dlg_.IsTimerActive());
  EXPECT_EQ(img_.GetCurFrame(), 3);
  EXPECT_TRUE(dlg_.IsMenuChecked("onAnimation500"));
  dlg_.OnNextFrame();
  // Stepping on from the full stack leaves it for part 0 without starting the animation again.
  EXPECT_EQ(img_.GetCurFrame(), 0);
  EXPECT_FALSE(dlg_.IsAnimating());
  dlg_.OnPrevFrame();
  EXPECT_EQ(img_.GetCurFrame(), 2);  // back from 0 to the last part, never to the full stack
  // "Full Stack" stored: interval 0 with the flag, and the next track opens on the full stack.
  dlg_.PerformMenuAction("onAnimationFullStack");
  EXPECT_TRUE(dlg_.IsMenuChecked("onAnimationFullStack"));
  // Selecting a track loads its pictures anew; the stored flag must then choose frame 3 instead of
  // frame 0.
  dlg_.OnSelectionChanged({0});
  EXPECT_EQ(img_.GetCurFrame(), 3);
  EXPECT_FALSE(dlg_.IsTimerActive());
}

// The stand-in digest2 of the tests: the four arguments, one per line, into its output file.
void WriteDigest2StandIn(const fs::path& program, const std::string& body) {
  fs::create_directories(program.parent_path());
  std::ofstream(program) << "#!/bin/sh\n" << body;
  fs::permissions(program, fs::perms::owner_all);
}

TEST_F(TrackViewerDlgTest, Digest2GetsItsFourArgumentsAndItsOutputIsAppended) {
  // The space in the folder name checks that the paths reach the program as whole arguments and
  // are not split.
  const fs::path program = dataset_ / "digest two" / "digest2";
  // The script writes the argument count and the four arguments to its output file, then adds the
  // observation file's content. The "noise" on standard output must not turn up in the dialog.
  WriteDigest2StandIn(program,
                      "echo noise\nprintf '%s\\n' \"$#\" \"$1\" \"$2\" \"$3\" \"$4\" > \"$4\"\n"
                      "cat \"$3\" >> \"$4\"\n");
  testsupport::ScopedEnv env("NORVEX_DIGEST2", program.string());
  Open();
  dlg_.OnSelectionChanged({0});
  // Each run appends to the output text, so it is kept here to compare only what the run added.
  const std::string opened = dlg_.GetOutputText();

  // Before any download digest2 reads the observatory codes shipped with the program.
  dlg_.ViewDigest2();
  EXPECT_EQ(alerts_.Count(), 0u) << alerts_.LastAlert();
  const std::string shippedArguments =
      "4\n" + (program.parent_path() / "digest2.model.csv").string() + "\n" + GetShippedObsCodesFilePath() + "\n";
  // rfind with position 0 tests whether the added text begins with the expected arguments.
  EXPECT_EQ(dlg_.GetOutputText().substr(opened.size()).rfind(shippedArguments, 0), 0u) << dlg_.GetOutputText();
  const std::string before = dlg_.GetOutputText();

  // Once a codes file exists in the application data folder, it takes the place of the shipped one
  // as third argument.
  std::ofstream(GetObsCodesFilePath()) << "Code  Long.   cos      sin    Name\n";
  dlg_.ViewDigest2();
  const std::string obsFile = appData_.File(CTrackViewerDlg::kTrackObsFile);
  std::string lines;
  ASSERT_TRUE(ReadTextFile(obsFile, lines));
  const std::string expected = "4\n" + (program.parent_path() / "digest2.model.csv").string() + "\n" +
                               GetObsCodesFilePath() + "\n" + obsFile + "\n" +
                               appData_.File(CTrackViewerDlg::kDigest2OutFile) + "\n" + lines;
  EXPECT_EQ(dlg_.GetOutputText(), before + expected);
  EXPECT_NE(lines.find("C00001"), std::string::npos);

  // A failing program and one that sleeps past the limit: reported, nothing stale appended.
  WriteDigest2StandIn(program, "exit 3\n");
  dlg_.ViewDigest2();
  // The output file of the successful run could still be around; comparing the whole text shows
  // that its content is not appended a second time.
  EXPECT_EQ(dlg_.GetOutputText(), before + expected + "RunDigest2: the program ended with status 3.\r\n");
  WriteDigest2StandIn(program, "sleep 20\necho late > \"$4\"\n");
  // The limit of 0.5 s is far below the script's 20 s sleep, so the run has to be stopped and must
  // leave no output file behind.
  dlg_.SetDigest2TimeLimit(0.5);
  dlg_.ViewDigest2();
  EXPECT_NE(dlg_.GetOutputText().find("RunDigest2: stopped after"), std::string::npos);
  EXPECT_FALSE(fs::exists(appData_.File(CTrackViewerDlg::kDigest2OutFile)));
  fs::remove(program);
  dlg_.ViewDigest2();
  EXPECT_NE(dlg_.GetOutputText().find("RunDigest2: could not start"), std::string::npos);
}

TEST_F(TrackViewerDlgTest, ViewOrbitCombinesTheSavedAndTheTrackObservations) {
  // Written without a line end on purpose: the CRLF expected after it in the combined file has to
  // come from ViewOrbit.
  std::ofstream(dataset_ / "saved-obs-file.txt", std::ios::binary) << "SAVED LINE";
  Open();
  dlg_.ViewOrbit();  // no row selected: nothing
  EXPECT_EQ(host_.existingShows, 0);
  dlg_.OnSelectionChanged({0});
  dlg_.ViewOrbit();
  EXPECT_EQ(host_.existingShows, 1);
  std::string track;
  ASSERT_TRUE(ReadTextFile(appData_.File(CTrackViewerDlg::kTrackObsFile), track));
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File(CTrackViewerDlg::kCombinedObsFile)),
            "SAVED LINE\r\n" + track + "\r\n");
  // Without saved observations the combined file must be rewritten with the track alone, keeping
  // nothing from the previous run.
  fs::remove(dataset_ / "saved-obs-file.txt");
  dlg_.ViewOrbit();
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File(CTrackViewerDlg::kCombinedObsFile)), track + "\r\n");
}

TEST_F(TrackViewerDlgTest, AddObservationsLabelsTheCEntries) {
  // A packed provisional designation is unpacked into provID: K16 is 2016 and S99K becomes SK99. A
  // target that is no designation goes to trkSub, and only then is the flag set. With the target
  // name switched off the fields stay empty, and a known track without a target supplies its own
  // number and name.
  const struct {
    std::string target;
    bool useTarget;
    int row;
    std::vector<std::string> labelIn;
    bool flag;
  } cases[] = {
      {"K16S99K", true, 0, {"", "2016 SK99", ""}, false},
      {"ZTF0ABC", true, 0, {"", "", "ZTF0ABC"}, true},
      {"ZTF0ABC", false, 0, {"", "", ""}, false},
      {"", true, 2, {"433", "Eros", ""}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    host_.list.GetEntries().clear();
    navigator_.useTargetName = c.useTarget;
    Open(false, c.target);
    dlg_.OnSelectionChanged({c.row});
    host_.labelTrkSub = "TRK1";
    dlg_.AddObservations();
    EXPECT_EQ(host_.labelIn, c.labelIn);
    EXPECT_EQ(host_.labelFlag, c.flag);
  }
  // The list opened by the first case stays open for the others, so it is shown only once.
  EXPECT_EQ(host_.listShows, 1);
  // The first case's three "C" entries under the dialog's answer.
  host_.list.GetEntries().clear();
  navigator_.useTargetName = true;
  Open(false, "K16S99K");
  dlg_.OnSelectionChanged({0});
  dlg_.AddObservations();
  ASSERT_EQ(host_.list.GetEntries().size(), 3u);
  for (const ObservationPtr& e : host_.list.GetEntries()) {
    EXPECT_STREQ(e->provID, "2016 SK99");
    EXPECT_STREQ(e->trkSub, "TRK1");
  }
  // Cancelled: nothing added.
  host_.list.GetEntries().clear();
  host_.labelAnswer = false;
  dlg_.AddObservations();
  EXPECT_TRUE(host_.list.GetEntries().empty());
}

TEST_F(TrackViewerDlgTest, FastFollowSendsTheFirstAndLastObservationOfAZazoTrack) {
  // Opened as an ordinary dataset first, to see the command refused with nothing sent to the
  // report.
  Open();
  dlg_.FastFollow();
  EXPECT_EQ(alerts_.LastAlert(), "Error: This option applies only to tracks generated from Zodo Rudeviz.");
  EXPECT_TRUE(host_.iodTrkSubs.empty());
  Open(true);
  // The opposite restriction: a fast dataset has no stacked picture to show.
  dlg_.ShowFullStack(true, false);
  EXPECT_EQ(alerts_.LastAlert(), "Error: Stacked images are only available from synthetic tracker.");
  dlg_.FastFollow();
  ASSERT_EQ(host_.iodTrkSubs.size(), 2u);
  EXPECT_EQ(host_.iodTrkSubs[0], "C00001");
  // Of the three "C" entries at 0, 300 and 600 s the middle one is dropped, which leaves a span of
  // 600 s.
  EXPECT_DOUBLE_EQ(host_.iodTimes[1] - host_.iodTimes[0], 600.0);
  // The report's first and last observation give the initial TLE.
  ASSERT_EQ(host_.tleRequests.size(), 1u);
  EXPECT_EQ(host_.tleRequests[0], (std::vector<bool>{true, true, true}));
}

}  // namespace
