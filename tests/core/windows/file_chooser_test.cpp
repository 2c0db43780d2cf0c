// The program's open and save panels, run by a scripted panel runner: what each panel asks for,
// cancel giving no value, the exact-extension filter, and the folder listing.
#include "core/windows/file_chooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/test_paths.h"

namespace {

// Replaces the real panel with a runner that records each request in panels_ and replies with
// answer_, so a test sets answer_ before the call and reads panels_ after it.
class FileChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileChooser::setPanelRunner([this](const FileChooserPanel& panel) {
      panels_.push_back(panel);
      return answer_;
    });
  }
  // The runner holds a pointer to this fixture and is set on the FileChooser class, not on an
  // object, so it must be removed before the fixture is destroyed.
  void TearDown() override { FileChooser::setPanelRunner(nullptr); }

  std::vector<FileChooserPanel> panels_;
  // No value plays a cancelled panel; a list plays the chosen paths. Each test starts with a
  // cancelling panel until it sets an answer.
  std::optional<std::vector<std::string>> answer_;
};

TEST_F(FileChooserTest, CancelGivesNoValueNotAnEmptyList) {
  answer_ = std::nullopt;
  EXPECT_FALSE(FileChooser::handleAddImages().has_value());
  EXPECT_FALSE(FileChooser::openFileType("trk", "Track Files").has_value());
  answer_ = std::vector<std::string>{"/data/a.fits", "/data/b.cr2"};
  const auto images = FileChooser::handleAddImages();
  ASSERT_TRUE(images.has_value());
  EXPECT_EQ(*images, *answer_);
  // A call that returns a single path takes the first one, even though the runner replies with
  // two.
  EXPECT_EQ(FileChooser::browseForAnyFile(), std::optional<std::string>("/data/a.fits"));
}

TEST_F(FileChooserTest, EachPanelAsksForWhatItsCallerNeeds) {
  // The reply only has to be a choice; what counts is the request. The indexes into panels_ below
  // follow the order of these six calls, so a new call belongs at the end.
  answer_ = std::vector<std::string>{"/x"};
  FileChooser::handleAddImages();
  FileChooser::browseForFitsFile();
  FileChooser::browseForDirectory();
  FileChooser::browseForMultipleDirectories();
  FileChooser::openFileType("trk", "Track Files");
  FileChooser::saveFileType("csv", "Export");
  ASSERT_EQ(panels_.size(), 6u);

  const FileChooserPanel& images = panels_[0];
  EXPECT_TRUE(images.multiple && images.chooseFiles && !images.chooseDirectories && images.allowsOtherFileTypes);
  ASSERT_EQ(images.allowedExtensions.size(), 47u);
  EXPECT_EQ(images.allowedExtensions.front(), "fits");
  EXPECT_EQ(images.allowedExtensions[3], "fz");
  EXPECT_EQ(images.allowedExtensions.back(), "x3f");
  EXPECT_EQ(panels_[1].allowedExtensions, (std::vector<std::string>{"fits", "fit", "fts"}));
  EXPECT_FALSE(panels_[1].multiple);
  EXPECT_TRUE(panels_[2].chooseDirectories && !panels_[2].chooseFiles && !panels_[2].multiple);
  EXPECT_TRUE(panels_[2].canCreateDirectories);
  EXPECT_TRUE(panels_[3].chooseDirectories && panels_[3].multiple);
  EXPECT_EQ(panels_[3].title, "Choose Directories");
  EXPECT_EQ(panels_[4].title, "Track Files");
  EXPECT_EQ(panels_[4].allowedExtensions, std::vector<std::string>{"trk"});
  EXPECT_EQ(panels_[4].kind, FileChooserPanel::Kind::kOpen);
  EXPECT_EQ(panels_[5].kind, FileChooserPanel::Kind::kSave);
  EXPECT_EQ(panels_[5].allowedExtensions, std::vector<std::string>{"csv"});
}

TEST_F(FileChooserTest, TypeFilterEnablesFoldersAndExactExtensionsOnly) {
  FileChooser chooser;
  answer_ = std::vector<std::string>{"/data/list.obs"};
  EXPECT_EQ(chooser.browseForFileType({"obs", "psv"}), std::optional<std::string>("/data/list.obs"));
  ASSERT_EQ(panels_.size(), 1u);
  // The filter must be set before the loop below can call it.
  ASSERT_TRUE(panels_[0].shouldEnable);
  // Only the last extension of the file name counts, and case matters: "a.OBS" and "a.obs.txt" are
  // refused, as is "obs" without a dot. In "/data.obs/readme" the dot belongs to the folder.
  // Folders stay enabled whatever their name, so that the user can walk through them.
  const struct {
    const char* path;
    bool folder;
    bool enabled;
  } cases[] = {
      {"/data/a.obs", false, true},      {"/data/a.psv", false, true},  {"/data/a.OBS", false, false},
      {"/data/a.obs.txt", false, false}, {"/data/obs", false, false},  {"/data/folder.x", true, true},
      {"/data.obs/readme", false, false},
  };
  for (const auto& c : cases) EXPECT_EQ(panels_[0].shouldEnable(c.path, c.folder), c.enabled) << c.path;
}

}  // namespace
