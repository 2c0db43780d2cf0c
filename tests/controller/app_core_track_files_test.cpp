// The controller's track-file steps: the run metadata, loading a track file with its images (run
// type 10) with the checksum check, without its images into a placeholder, and refused files.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/crc32.h"
#include "core/run_types.h"
#include "image/img_data.h"
#include "run_fixture.h"
#include "tracking/load_track_file_into_image.h"
#include "tracking/track_file.h"

namespace {

using runtest::RunTest;

// Two tracks with the given numbers and scores.
TrackList SampleTracks() {
  // The tracks come out as numbers 7 and 8 with scores 100 and 101. ExpectTracksFromFile checks
  // the second one, so a change here has to be carried over there.
  TrackList tracks;
  for (int i = 0; i < 2; ++i) {
    auto track = std::make_unique<IMG_TRACK>();
    // Zeroes the whole record so that the fields not set below have a defined value when the track
    // is written to the file.
    std::memset(track.get(), 0, sizeof(IMG_TRACK));
    track->trackNumber = 7 + i;
    track->score = 100.0 + i;
    track->x = 3 + i;
    track->y = 4;
    tracks.push_back(std::move(track));
  }
  return tracks;
}

WCS_SOLUTION LinearWcs() {
  // WcsClear comes first because a local WCS_SOLUTION starts with indeterminate fields, and just a
  // few are assigned here. The reference pixel (6, 5) is half of the 12 x 10 frame size that
  // WriteTrackFile stores.
  WCS_SOLUTION wcs;
  WcsClear(&wcs);
  wcs.kind = WCS_KIND_LINEAR;
  wcs.CRPIX1 = 6;
  wcs.CRPIX2 = 5;
  wcs.CRVAL1 = 120;
  wcs.CRVAL2 = 20;
  wcs.CD1_1 = -1e-3;
  wcs.CD2_2 = 1e-3;
  return wcs;
}

// The CRC-32C of a frame whose every 16-bit pixel is `value` (little-endian in memory).
uint32_t FrameChecksum(int value, int width, int height) {
  // A 12 x 10 frame gives 120 pixels, so the checksum runs over 240 bytes. The cast keeps the low
  // 16 bits, so `value` should stay within 0 to 65535.
  std::vector<uint16_t> pixels(static_cast<size_t>(width * height), static_cast<uint16_t>(value));
  return Crc32C(reinterpret_cast<const unsigned char*>(pixels.data()), pixels.size() * 2);
}

// Writes real track files and frames below the test's folder and holds the common check of what a
// load must bring back. The numbers in WriteTrackFile, SampleTracks and ExpectTracksFromFile
// belong together and change together.
class TrackFileRunTest : public RunTest {
 protected:
  // A track file naming the images, with two tracks, thresholds 900/65, sensitivity 42.
  std::string WriteTrackFile(const std::string& path, const std::vector<std::string>& names, uint32_t checksum,
                             uint32_t imageCount) {
    // The caller may name a folder that does not exist yet, as "lonely" and "night2_o" do, so it
    // is made before saving.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    TrackFile file;
    // The count is passed separately from the names, so a file can claim 12 images while naming
    // one. The placeholder and mismatch tests rely on this.
    file.SetNumImages(imageCount);
    file.SetFileNames(names);
    file.SetChecksum(checksum);
    file.SetThreshold(900);
    file.SetMinThreshold(65);
    file.SetSensitivity(42);
    file.SetExposure(45);
    file.SetStartTime(1.7e9);
    file.SetWidth(12);
    file.SetHeight(10);
    file.SetWCS(LinearWcs());
    // The metadata is a local whose address goes to the file object. It stays in scope until
    // SaveSplit has returned.
    TRACKER_METADATA metadata;
    metadata.config = std::make_unique<TRACKER_CONFIG>();
    metadata.motionVectorCount = 36;
    file.SetMetadata(&metadata);
    std::string error;
    file.SetTracks(SampleTracks());
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed save is
    // recorded here and the path is returned all the same.
    EXPECT_TRUE(file.SaveSplit(path, "", "", error, -1, false)) << error;
    return path;
  }
  std::vector<std::string> WriteFrames(const std::string& folder, const std::vector<int>& values) {
    std::filesystem::create_directories(dir_ / folder);
    std::vector<std::string> names;
    for (int value : values) {
      // The returned name has no folder in it, while WriteFrame gets the folder as well. The track
      // file thus stores bare names, and the loader has to work out the image folder from where
      // the track file lies.
      const std::string name = "img" + std::to_string(names_) + ".fits";
      WriteFrame(folder + "/" + name, value);
      names.push_back(name);
    }
    return names;
  }
  void ExpectTracksFromFile(const CImgData& image) {
    const TrackList& tracks = core().GetTrackerResult().tracks;
    // Guards the tracks[1] accesses below. A failed ASSERT leaves just this helper, and the
    // calling test goes on with its own checks.
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[1]->trackNumber, 8);
    EXPECT_EQ(tracks[1]->score, 101.0);
    EXPECT_EQ(image.GetThreshold(), 900);
    EXPECT_EQ(image.GetMinThreshold(), 65);
    EXPECT_EQ(image.GetSensitivity(), 42);
    EXPECT_EQ(image.GetExposure(), 45);
    ASSERT_NE(core().GetTrackerMetadata(), nullptr);
    EXPECT_EQ(core().GetTrackerMetadata()->motionVectorCount, 36);
  }
};

TEST_F(TrackFileRunTest, LoadsTracksWithTheirImages) {
  struct Case {
    const char* trackFolder;
    const char* imageFolder;
    bool rightChecksum;
    bool loaded;
  };
  const Case cases[] = {
      {"night1", "night1", true, true},
      {"night2_o", "night2", true, true},  // a track file beside the "_o" output folder
      {"night3", "night3", false, false},  // pixels differ from the checksum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trackFolder);
    const std::vector<std::string> names = WriteFrames(c.imageFolder, {1000, 1100, 1200});
    // The matching checksum is that of the last frame, value 1200, not of all three. The wrong one
    // is computed for 1201, so a difference of one count per pixel must be enough to refuse the
    // images.
    const uint32_t checksum = c.rightChecksum ? FrameChecksum(1200, 12, 10) : FrameChecksum(1201, 12, 10);
    const std::string path =
        WriteTrackFile((dir_ / c.trackFolder / "tracks.trk").string(), names, checksum, 3);
    // The alerts add up over the cases, so the count is compared with the one before this load. A
    // checksum mismatch goes to the status log and must not raise an alert.
    const size_t alertsBefore = alerts_.Count();
    core().RunLoadTracks(path);
    WaitIdle();
    EXPECT_EQ(alerts_.Count(), alertsBefore);
    // Three entries are expected after the second and third load too, so a load replaces the
    // listed files instead of adding to them. The list is also filled when the checksum refuses
    // the images.
    EXPECT_EQ(core().GetImageManagerCount(), 3);
    EXPECT_EQ(core().GetRunType(), RUN_LOAD_TRACKS);
    if (!c.loaded) {
      EXPECT_TRUE(StatusLogged("Image checksum mismatch"));
      // The preceding case left three images loaded, so zero here also shows that a refused load
      // does not leave the earlier images in place.
      EXPECT_EQ(core().GetImageCount(), 0);
      continue;
    }
    ASSERT_EQ(core().GetImageCount(), 3);
    ExpectTracksFromFile(*core().GetImage(0));
    EXPECT_EQ(core().GetTrackFilePath(), path);
    // The pending path is used up by the load, while GetTrackFilePath keeps naming the file that
    // was loaded.
    EXPECT_TRUE(core().GetTrackFileToLoad().empty());
    EXPECT_TRUE(StatusLogged("2 tracks identified."));
  }
}

TEST_F(TrackFileRunTest, MissingImagesOrARefusedFileAreReported) {
  const std::string longText =
      "Unable to load images specified in track file.\r\nPlease ensure the track file is in the same directory as "
      "the images from which it was generated.\r\nAlternatively, you may first load the image files into the "
      "Image Manager.";
  // The track file itself is valid and its folder exists, but gone.fits is never written, so the
  // load fails at the images and not at reading the file.
  const std::string missing = WriteTrackFile((dir_ / "lonely" / "t.trk").string(), {"gone.fits"}, 0, 1);
  core().RunLoadTracks(missing);
  WaitIdle();
  ASSERT_GE(alerts_.Count(), 1u);
  EXPECT_EQ(alerts_.Alerts().back().request.text, longText);
  // The pending path is cleared after a failed load as well, so it cannot be picked up by a later
  // run.
  EXPECT_TRUE(core().GetTrackFileToLoad().empty());

  const std::string old = (dir_ / "old.trk").string();
  // The explicit length 4 is needed because the bytes include zeros: without it the string would
  // end after two bytes. Read as little-endian, 0x179B is 6043.
  testsupport::WriteBinaryFile(old, std::string("\x9b\x17\x00\x00", 4));  // version 6043
  const size_t before = alerts_.Count();
  // The refusal comes from choosing the file, before a run starts, so the alert is checked without
  // waiting for idle.
  EXPECT_FALSE(core().ChooseTrackFile(old));
  ASSERT_EQ(alerts_.Count(), before + 1);
  EXPECT_EQ(alerts_.Alerts().back().request.caption, "Error");
  EXPECT_EQ(alerts_.Alerts().back().request.text, "Unsupported track file version: '6043'");
}

TEST_F(TrackFileRunTest, ChoosesThroughTheFileChooser) {
  const std::string path = WriteTrackFile((dir_ / "c" / "t.trk").string(), {"a.fits"}, 0xABCD, 1);
  std::vector<std::pair<std::string, std::string>> asked;
  std::string answer;
  // The chooser captures by reference, so changing `answer` below changes its next reply. It also
  // means the chooser may be called only while this test's locals exist.
  core().SetFileChooser([&](const std::string& extension, const std::string& title) {
    asked.emplace_back(extension, title);
    return answer;
  });
  EXPECT_FALSE(core().ChooseTrackFile(""));  // cancelled
  answer = path;
  // Succeeds although a.fits does not exist: choosing stores the path and does not require the
  // images.
  EXPECT_TRUE(core().ChooseTrackFile(""));
  EXPECT_EQ(core().GetTrackFileToLoad(), path);
  // Two calls with an empty path lead to two questions, one for the cancelled choice and one for
  // the answered choice.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0], std::make_pair(std::string("trk"), std::string("Track Files")));
}

TEST_F(TrackFileRunTest, OpensATrackFileWithoutItsImages) {
  const std::string path = WriteTrackFile((dir_ / "only.trk").string(), {"a.fits"}, 0, 12);
  core().OpenTrackFileOnly(path);
  // The file claims 12 images, yet a single placeholder takes their place. The load is finished
  // when OpenTrackFileOnly returns, so there is no wait before the checks.
  ASSERT_EQ(core().GetImageCount(), 1);
  CImgData& placeholder = *core().GetImage(0);
  EXPECT_TRUE(placeholder.IsTrackFileOnly());
  ExpectTracksFromFile(placeholder);
  EXPECT_EQ(placeholder.GetWidth(), 12);
  EXPECT_EQ(placeholder.GetObsTime(), 1.7e9);
  EXPECT_TRUE(placeholder.HasWCS());
  EXPECT_EQ(placeholder.GetWCS()->CRVAL1, 120);
  EXPECT_EQ(core().GetTrackFilePath(), path);
  EXPECT_TRUE(StatusLogged("2 tracks identified."));
}

TEST_F(TrackFileRunTest, ImageCountMismatchChangesNothing) {
  // The file says 12 images and the loop below supplies 11, which is the mismatch under test.
  const std::string path = WriteTrackFile((dir_ / "twelve.trk").string(), {"a.fits"}, 0, 12);
  std::vector<CImgData*> images;
  for (int i = 0; i < 11; ++i) {
    images.push_back(new CImgData());
    images.back()->SetContext(&core());
  }
  core().SetImages(images);
  CImgData& reference = *images.front();
  // A marker that differs from the file's 900: if the refused load wrote its settings before
  // checking the count, the value would no longer be 5.
  reference.SetThreshold(5);
  // The loader hands metadata over through this callback, so a null GetTrackerMetadata afterwards
  // shows that it was not called with metadata before the refusal.
  const TrackerMetadataSink storeMetadata = [this](const TRACKER_METADATA* m) { core().SetTrackerMetadata(m); };
  TrackList& tracks = core().GetTrackerResult().tracks;
  EXPECT_FALSE(LoadTrackFileIntoImage(reference, tracks, path, core().GetImageCount(), &core().GetFastTracks(),
                                      storeMetadata, nullptr, false));
  EXPECT_TRUE(tracks.empty());
  EXPECT_EQ(reference.GetThreshold(), 5);
  EXPECT_EQ(core().GetTrackerMetadata(), nullptr);

  std::vector<std::string> names;
  // With the image marked as track-file-only and the names requested, the same 11 against 12 is no
  // longer refused. The call then fills `names` and leaves the tracks alone.
  reference.SetTrackFileOnly(true);
  EXPECT_TRUE(LoadTrackFileIntoImage(reference, tracks, path, core().GetImageCount(), &core().GetFastTracks(),
                                     storeMetadata, &names, true));
  EXPECT_EQ(names, std::vector<std::string>{"a.fits"});
  EXPECT_TRUE(tracks.empty());  // names only
}

TEST_F(TrackFileRunTest, FastTrackFilesFillTheControllersList) {
  TrackFile file;
  file.SetNumImages(1);
  // The list starts with three null pointers, which the loop fills. startX becomes 0, 10 and 20,
  // so the 20 read back at index 2 shows that the order survives the file.
  FastTrackList fast(3);
  for (size_t i = 0; i < fast.size(); ++i) {
    fast[i] = std::make_unique<FAST_TRACK>();
    std::memset(fast[i].get(), 0, sizeof(FAST_TRACK));
    fast[i]->startX = static_cast<int32_t>(10 * i);
  }
  std::string error;
  const std::string path = (dir_ / "fast.trk").string();
  file.SetFastTracks(fast);
  ASSERT_TRUE(file.SaveFastSplit(path, "", "", error, -1)) << error;
  core().OpenTrackFileOnly(path);
  ASSERT_EQ(core().GetFastTracks().size(), 3u);
  EXPECT_EQ(core().GetFastTracks()[2]->startX, 20);
  EXPECT_TRUE(StatusLogged("3 fast tracks loaded."));
  core().ResetAll();
  EXPECT_TRUE(core().GetFastTracks().empty());
}

TEST_F(TrackFileRunTest, MetadataOfAFixedSearch) {
  auto* image = new CImgData();
  image->SetContext(&core());
  image->SetSize(640, 480);
  image->SetThreshold(1500);
  image->SetMinThreshold(70);
  image->SetSensitivity(50);
  core().SetImages({image});
  // The configuration must be prepared before the metadata is built, because the metadata carries
  // its own copy, checked below as granularity 67 and crop 30.
  PrepareTrackerConfigForRun(core().GetTrackerConfig(), 1, 0.0, 5.0);
  core().BuildTrackerMetadata();
  TRACKER_METADATA* metadata = core().GetTrackerMetadata();
  ASSERT_NE(metadata, nullptr);
  EXPECT_EQ(metadata->motionVectorCount, 0);
  EXPECT_EQ(metadata->version, 6015);
  EXPECT_EQ(metadata->imageCount, 1);
  EXPECT_EQ(metadata->width, 640);
  EXPECT_EQ(metadata->height, 480);
  EXPECT_EQ(metadata->threshold, 1500);
  EXPECT_EQ(metadata->minThreshold, 70);
  EXPECT_EQ(metadata->sensitivity, 50);
  EXPECT_EQ(metadata->elapsedSeconds, 0);
  ASSERT_NE(metadata->config, nullptr);
  EXPECT_EQ(metadata->config->granularityPct, 67);
  EXPECT_EQ(metadata->config->cropPixels, 30);

  // The controller keeps a deep copy of what it is given.
  TRACKER_METADATA given = *metadata;
  // 99 is set before the hand-over and 1 after it. If the controller shared the config object, the
  // check would read 1.
  given.config->cropPixels = 99;
  core().SetTrackerMetadata(&given);
  given.config->cropPixels = 1;
  EXPECT_EQ(core().GetTrackerMetadata()->config->cropPixels, 99);
  // Passing null clears the stored metadata.
  core().SetTrackerMetadata(nullptr);
  EXPECT_EQ(core().GetTrackerMetadata(), nullptr);
}

TEST_F(TrackFileRunTest, PluginSearchTakesItsOptionsAndLeavesMetadata) {
  AddFrames({1000, 1010, 1020, 1030});
  TrackerRunOptions& options = core().GetTrackerRunOptions();
  options.sensitivityLevel = 30;
  options.autoTimeoutMinutes = 7.5;
  options.minMovement = 9.0;
  core().SetRunOptionsUnattended(true);
  // Flag 1 selects the fixed search, so there is no configuration step. The time limit and minimum
  // movement must still come from the run options.
  core().SetSkipTrackerConfig(1);
  core().SetRunType(RUN_SYNTHETIC_TRACKER);
  ASSERT_EQ(core().StartRun(false), nullptr);
  WaitIdle();
  // The metadata may appear after the first idle state, so the loop runs until it is there or the
  // limit of 30 is reached. The unchecked result is covered by the null check below.
  platform::DefaultPlainLoop().RunUntil([&] { return core().GetTrackerMetadata() != nullptr; }, 30);
  WaitIdle();
  EXPECT_EQ(core().GetTrackerConfig().timeLimitMinutes, 7.5);
  EXPECT_EQ(core().GetTrackerConfig().minMovement, 9.0);
  ASSERT_EQ(core().GetImageCount(), 4);
  const CImgData& reference = *core().GetImage(0);
  EXPECT_EQ(reference.GetSensitivity(), 30);
  const TRACKER_METADATA* metadata = core().GetTrackerMetadata();
  ASSERT_NE(metadata, nullptr);
  EXPECT_EQ(metadata->motionVectorCount, 0);  // a fixed search
  EXPECT_EQ(metadata->version, 6015);
  EXPECT_EQ(metadata->imageCount, 4);
  EXPECT_EQ(metadata->width, 12);
  EXPECT_EQ(metadata->height, 10);
  EXPECT_EQ(metadata->sensitivity, 30);
  // Compared with the actual track list because the number found depends on the search, so the two
  // must agree whatever it is.
  EXPECT_EQ(metadata->trackCount, static_cast<int32_t>(core().GetTrackerResult().tracks.size()));
  ASSERT_NE(metadata->config, nullptr);
  EXPECT_EQ(metadata->config->timeLimitMinutes, 7.5);
}

TEST_F(TrackFileRunTest, RunOptionsStartWithTheirDefaults) {
  const TrackerRunOptions& options = core().GetTrackerRunOptions();
  // The default granularity is 80, unlike the 67 of the fixed search, so the two sets of values
  // are not interchangeable.
  EXPECT_EQ(options.granularityPct, 80);
  EXPECT_EQ(options.cropAmount, 30);
  EXPECT_EQ(options.numThreads, 1);
  EXPECT_FALSE(options.limitSpeed);
  EXPECT_TRUE(options.syntheticRun);
}

}  // namespace
