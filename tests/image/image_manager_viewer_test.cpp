// What the image list asks the viewer to show for its selection: one row as that frame, centred
// on a pending centre or on the followed target, several rows as their stack, the animation's
// steps at once, and which selections end the other window's track animation.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "image/image_context.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "platform/main_thread.h"
#include "support/list_entries.h"

namespace {

// Loaded images without pixels; the list reads their expected target positions.
class FakeImages : public ImageContext {
 public:
  explicit FakeImages(int count) {
    for (int i = 0; i < count; ++i) images.push_back(std::make_unique<CImgData>());
  }
  MID_EXPOSURE_RULE GetMidExposureRule() const override { return {}; }
  OBSERVATORY_INFO GetObservatoryCopy(bool* defined) const override {
    if (defined) *defined = false;
    OBSERVATORY_INFO none{};
    return none;
  }
  bool IsAbortRequested() const override { return false; }
  int GetComputePassOption() const override { return 1; }
  bool AreLowerOrderSolutionsAccepted() const override { return true; }
  CImgData* GetImage(int index) const override {
    return index >= 0 && index < GetImageCount() ? images[static_cast<size_t>(index)].get() : nullptr;
  }
  int GetImageCount() const override { return static_cast<int>(images.size()); }

  std::vector<std::unique_ptr<CImgData>> images;
};

// Records what the list asks of the viewer.
class ViewerRecordingHost : public ImageListHost {
 public:
  struct Shown {
    int index;
    std::optional<std::pair<double, double>> centre;
    bool operator==(const Shown&) const = default;
  };
  explicit ViewerRecordingHost(FakeImages* images) : images_(images) {}
  ImageContext* GetImageContext() override { return images_; }
  void SetAnyImageIsStack(bool) override {}
  void SetProgressText(const std::string&) override {}
  void PostFilesAdded(int) override {}
  bool IsUnattended() const override { return false; }
  bool GetViewerCenter(int*, int*) override { return false; }
  void DatasetEphemerisGenerated() override {}
  void DatasetEphemerisChanged() override { ++ephemerisChanges; }
  void ShowFrameInViewer(int index, const double* x, const double* y) override {
    frames.push_back({index, x != nullptr && y != nullptr ? std::optional(std::pair(*x, *y)) : std::nullopt});
  }
  void ShowStackInViewer(const std::vector<int>& indexes) override { stacks.push_back(indexes); }
  bool StackViewerAlongEphemeris() override { return false; }
  void StopTrackAnimation() override { ++trackAnimationStops; }

  std::vector<Shown> frames;
  std::vector<std::vector<int>> stacks;
  int trackAnimationStops = 0;
  int ephemerisChanges = 0;

 private:
  FakeImages* images_;
};

class ImageManagerViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    testsupport::AddListEntries(list_, {0, 60, 120, 180, 240});
    list_.SetHost(&host_);
  }
  // The user selects the rows; the window then hands the change on.
  void UserSelects(const std::vector<int>& rows) {
    list_.DeselectAll();
    list_.SelectRange(rows.front(), static_cast<int>(rows.size()), true);
    list_.OnSelectionChanged();
  }

  FakeImages images_{5};
  ViewerRecordingHost host_{&images_};
  CImageManagerDlg list_;
};

using Shown = ViewerRecordingHost::Shown;

TEST_F(ImageManagerViewerTest, OneRowIsItsFrameCentredOnAPendingCentreOrTheFollowedTarget) {
  for (int i = 0; i < 5; ++i) images_.images[static_cast<size_t>(i)]->SetEphemerisXY(100 + 10 * i, 50 + i);
  ASSERT_NE(list_.GetSettings().followObject, 0);
  UserSelects({2});
  list_.SetPendingCentre(7.5, 8.5);
  UserSelects({3});
  UserSelects({4});  // the pending centre served once
  list_.GetSettings().followObject = 0;
  UserSelects({1});
  const std::vector<Shown> expected = {{2, std::pair(120.0, 52.0)},
                                       {3, std::pair(7.5, 8.5)},
                                       {4, std::pair(140.0, 54.0)},
                                       {1, std::nullopt}};
  EXPECT_EQ(host_.frames, expected);
  EXPECT_TRUE(host_.stacks.empty());
}

TEST_F(ImageManagerViewerTest, SeveralRowsAreTheirStackWhileTheirImagesAreLoaded) {
  UserSelects({1, 2, 3});
  EXPECT_EQ(host_.stacks, (std::vector<std::vector<int>>{{1, 2, 3}}));
  images_.images.resize(1);  // only image 0 loaded: the first selected row has no image
  UserSelects({1, 2});
  EXPECT_EQ(host_.stacks.size(), 1u);
  EXPECT_TRUE(host_.frames.empty());
}

TEST_F(ImageManagerViewerTest, TheUsersSelectionEndsTheTrackAnimationAndTheListsOwnStepsDoNot) {
  UserSelects({0});
  EXPECT_EQ(host_.trackAnimationStops, 1);
  list_.SetSelectionByProgram(true);
  list_.SelectRange(2, 1, true);
  list_.OnSelectionChanged();
  EXPECT_EQ(host_.trackAnimationStops, 1);
  // Animation steps show each frame at once and leave the animation running.
  list_.StartAnimation(1000);
  list_.OnAnimationTimer();
  list_.OnAnimationTimer();
  EXPECT_TRUE(list_.IsAnimating());
  list_.StopAnimation();
  const std::vector<Shown> expected = {{0, std::nullopt}, {2, std::nullopt}, {0, std::nullopt}, {1, std::nullopt}};
  EXPECT_EQ(host_.frames, expected);
}

TEST_F(ImageManagerViewerTest, ANewDatasetEphemerisIsToldToTheViewer) {
  LINE_EPHEMERIS line{};
  line.time = 60;
  list_.SetDatasetEphemeris({line});
  EXPECT_EQ(host_.ephemerisChanges, 1);
}

}  // namespace
