// A step's output folder is emptied only when this program made it for a step, never through a
// symbolic link and never when it is or holds the input images' folder, the root or home.
#include "core/output_dir_guard.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "support/file_bytes.h"
#include "support/fits_bytes.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

using testsupport::WriteBinaryFile;

// Sets HOME for the object's lifetime.
class ScopedHome {
 public:
  explicit ScopedHome(const std::string& home) {
    if (const char* old = std::getenv("HOME")) previous_ = old;
    setenv("HOME", home.c_str(), 1);
  }
  ~ScopedHome() {
    if (previous_) {
      setenv("HOME", previous_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
  }

 private:
  std::optional<std::string> previous_;
};

class OutputDirGuard : public ::testing::Test {
 protected:
  void SetUp() override {
    input_ = tmp_ / "night1";
    fs::create_directories(input_);
    WriteBinaryFile(input_ / "m42_001.fit", "source image");
  }

  // A folder holding one file.
  fs::path FolderWithFile(const std::string& name, const std::string& file = "notes.txt") {
    const fs::path dir = tmp_ / name;
    fs::create_directories(dir);
    WriteBinaryFile(dir / file, "keep me");
    return dir;
  }

  testsupport::TempDir tmp_;
  fs::path input_;
};

TEST_F(OutputDirGuard, RefusesFoldersItDidNotMake) {
  const fs::path marked = FolderWithFile("marked");
  WriteBinaryFile(marked / kOutputDirMarker, "");
  fs::create_directory_symlink(marked, tmp_ / "link_to_marked");
  const fs::path foreign = FolderWithFile("results");
  ScopedHome home(FolderWithFile("home").string());

  const struct {
    const char* what;
    fs::path dir;
    fs::path survivor;  // a file that must still be there afterwards
  } cases[] = {
      {"the input folder", input_, input_ / "m42_001.fit"},
      {"a folder holding the input folder", tmp_.path(), input_ / "m42_001.fit"},
      {"a folder holding other files", foreign, foreign / "notes.txt"},
      {"a symbolic link to a marked folder", tmp_ / "link_to_marked", marked / "notes.txt"},
      {"the home folder", tmp_ / "home", tmp_ / "home" / "notes.txt"},
  };
  std::string rootReason;
  EXPECT_FALSE(MayEmptyOutputDir("/", input_.string(), &rootReason));
  EXPECT_NE(rootReason.find("root"), std::string::npos) << rootReason;
  for (const auto& c : cases) {
    std::string reason;
    // Only a refused folder is handed on to be prepared, so a broken check deletes nothing here.
    ASSERT_FALSE(MayEmptyOutputDir(c.dir.string(), input_.string(), &reason)) << c.what;
    EXPECT_NE(reason.find(c.dir.string()), std::string::npos) << c.what << ": " << reason;
    std::string error;
    EXPECT_FALSE(PrepareOutputDir(c.dir.string(), input_.string(), true, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(fs::exists(c.survivor)) << c.what;
  }
  EXPECT_TRUE(fs::is_symlink(tmp_ / "link_to_marked"));
}

TEST_F(OutputDirGuard, EmptiesFoldersMadeForAStep) {
  const fs::path marked = FolderWithFile("elsewhere_a", "old.fit");
  WriteBinaryFile(marked / kOutputDirMarker, "");
  fs::create_directories(marked / "sub");
  WriteBinaryFile(marked / "sub" / "old.fit", "x");
  const fs::path empty = tmp_ / "empty";
  fs::create_directory(empty);
  for (const fs::path& dir : {marked, empty}) {
    std::string error;
    ASSERT_TRUE(PrepareOutputDir(dir.string(), input_.string(), true, &error)) << dir << ": " << error;
    EXPECT_FALSE(fs::exists(dir / "old.fit")) << dir;
    EXPECT_FALSE(fs::exists(dir / "sub")) << dir;
    EXPECT_TRUE(fs::is_regular_file(dir / kOutputDirMarker)) << dir;
  }
}

// A folder named as a step would name its output is still the user's when the program did not
// mark it: it is refused with its name and the way out, and keeps every file, subfolders too.
TEST_F(OutputDirGuard, RefusesAnUnmarkedFolderWhateverItsName) {
  for (const char* suffix : {"_c", "_a", "_d", "_m", "_z", "_t", "_s", "_o", "_backup"}) {
    SCOPED_TRACE(suffix);
    const fs::path dir = FolderWithFile(std::string("night1") + suffix, "old.fit");
    fs::create_directories(dir / "sub");
    WriteBinaryFile(dir / "sub" / "keep.txt", "k");
    std::string reason;
    EXPECT_FALSE(MayEmptyOutputDir(dir.string(), input_.string(), &reason));
    EXPECT_EQ(reason, "The output folder " + dir.string() +
                          " holds files that Norvex did not write; it was not emptied. Choose another output "
                          "folder, or empty this one by hand.");
    std::string error;
    EXPECT_FALSE(PrepareOutputDir(dir.string(), input_.string(), true, &error));
    EXPECT_EQ(error, reason);
    EXPECT_TRUE(fs::exists(dir / "old.fit"));
    EXPECT_TRUE(fs::exists(dir / "sub" / "keep.txt"));
    EXPECT_FALSE(fs::exists(dir / kOutputDirMarker));
  }
}

// While a run works on a dataset, the folders it makes name that dataset; a folder made for
// another dataset is not emptied by it, and older markers, naming none, still are.
TEST_F(OutputDirGuard, AFolderMadeForAnotherDatasetIsNotEmptied) {
  struct ResetOwner {
    ~ResetOwner() { SetOutputFolderOwner(""); }
  } reset;
  SetOutputFolderOwner("night1_a");
  const fs::path theirs = tmp_ / "night1_a_o";
  std::string error;
  ASSERT_TRUE(CreateOutputFolder(theirs.string(), &error)) << error;
  EXPECT_EQ(OutputFolderOwner(theirs.string()), "night1_a");
  WriteBinaryFile(theirs / "done.txt", "their results");
  const fs::path older = FolderWithFile("night1_c", "old.fit");
  WriteBinaryFile(older / kOutputDirMarker, "");
  EXPECT_EQ(OutputFolderOwner(older.string()), "");
  EXPECT_EQ(OutputFolderOwner(input_.string()), "");

  SetOutputFolderOwner("night1");
  std::string reason;
  EXPECT_FALSE(MayEmptyOutputDir(theirs.string(), input_.string(), &reason));
  EXPECT_EQ(reason, "The output folder " + theirs.string() +
                        " holds the outputs of a run on the dataset 'night1_a'; it was not emptied. Choose another "
                        "output folder, or empty this one by hand.");
  EXPECT_FALSE(PrepareOutputDir(theirs.string(), input_.string(), true, &error));
  EXPECT_EQ(testsupport::ReadBinaryFile(theirs / "done.txt"), "their results");
  EXPECT_TRUE(PrepareOutputDir(older.string(), input_.string(), true, &error)) << error;
  EXPECT_FALSE(fs::exists(older / "old.fit"));
  // Marking a folder claims it for the run's dataset.
  ASSERT_TRUE(MarkOutputFolder(older.string(), &error)) << error;
  EXPECT_EQ(OutputFolderOwner(older.string()), "night1");
  // Outside an unattended run nothing is refused for its dataset.
  SetOutputFolderOwner("");
  EXPECT_TRUE(MayEmptyOutputDir(theirs.string(), input_.string(), &reason));
}

// The process id of a process that has ended.
int EndedProcessId() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return static_cast<int>(child);
}

// A run killed while it made or marked a folder leaves nothing a later run cannot clean: the folder
// it was made in goes, a marker half written counts as the marker.
TEST_F(OutputDirGuard, AFolderIsNeverLeftUnmarkedByAKill) {
  const std::string dead = std::to_string(EndedProcessId());
  // Killed before the rename: a folder with the marker, and one with the marker's temporary.
  const fs::path stale1 = tmp_ / ("night1_o_.tmp-" + dead + "-0");
  const fs::path stale2 = tmp_ / ("night1_o_.tmp-" + dead + "-1");
  fs::create_directory(stale1);
  WriteBinaryFile(stale1 / kOutputDirMarker, "");
  fs::create_directory(stale2);
  WriteBinaryFile(stale2 / (std::string(kOutputDirMarker) + ".tmp-" + dead + "-3"), "Made");
  // A creation of this very process under way, and a folder of the user's of that name, stay.
  const fs::path live = tmp_ / ("night1_o_.tmp-" + std::to_string(getpid()) + "-99");
  fs::create_directory(live);
  const fs::path users = tmp_ / ("night1_o_.tmp-" + dead + "-2");
  fs::create_directory(users);
  WriteBinaryFile(users / "notes.txt", "keep");

  const fs::path out = tmp_ / "night1_o";
  std::string error;
  ASSERT_TRUE(CreateOutputFolder(out.string(), &error)) << error;
  EXPECT_TRUE(fs::is_regular_file(out / kOutputDirMarker));
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(tmp_.path())) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"night1", "night1_o", live.filename().string(), users.filename().string()}));

  // Killed while the marker was written into a folder made before: it counts, and is finished.
  const fs::path half = FolderWithFile("half_marked", "old.fit");
  WriteBinaryFile(half / (std::string(kOutputDirMarker) + ".tmp-" + dead + "-7"), "Ma");
  EXPECT_TRUE(HasOutputDirMarker(half.string()));
  EXPECT_TRUE(fs::is_regular_file(half / kOutputDirMarker));
  ASSERT_TRUE(PrepareOutputDir(half.string(), input_.string(), true, &error)) << error;
  EXPECT_FALSE(fs::exists(half / "old.fit"));
  // The temporary file of a writer still at work is no marker.
  const fs::path busy = FolderWithFile("busy", "old.fit");
  WriteBinaryFile(busy / (std::string(kOutputDirMarker) + ".tmp-" + std::to_string(getpid()) + "-7"), "Ma");
  EXPECT_FALSE(HasOutputDirMarker(busy.string()));
  EXPECT_FALSE(PrepareOutputDir(busy.string(), input_.string(), true, &error));
  EXPECT_TRUE(fs::exists(busy / "old.fit"));
}

TEST_F(OutputDirGuard, EmptyingRemovesLinksButNotWhatTheyPointAt) {
  const fs::path outside = FolderWithFile("outside", "precious.fit");
  const fs::path out = tmp_ / "night1_c";
  fs::create_directory(out);
  WriteBinaryFile(out / kOutputDirMarker, "");
  fs::create_directory_symlink(outside, out / "link_dir");
  fs::create_symlink(outside / "precious.fit", out / "link_file.fit");
  std::string error;
  ASSERT_TRUE(PrepareOutputDir(out.string(), input_.string(), true, &error)) << error;
  EXPECT_FALSE(fs::exists(fs::symlink_status(out / "link_dir")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(out / "link_file.fit")));
  EXPECT_TRUE(fs::exists(outside / "precious.fit"));
}

// A step that would write where it reads is refused whether or not the folder is to be emptied
// first, also when the folder is named through a link or in another spelling.
TEST_F(OutputDirGuard, NeverPreparesTheInputFolderForWriting) {
  fs::create_directory_symlink(input_, tmp_ / "link_to_input");
  const fs::path other = tmp_ / "night1_c";
  const struct {
    std::string dir;
    bool same;
  } cases[] = {
      {input_.string(), true},
      {input_.string() + "/", true},
      {(input_ / ".").string(), true},
      {(tmp_ / "night1" / ".." / "night1").string(), true},
      {(tmp_ / "link_to_input").string(), true},
      {(tmp_ / "link_to_input").string() + "/", true},
      {other.string(), false},
      {tmp_.path().string(), false},
      {"", false},
  };
  const std::string before = testsupport::ReadBinaryFile(input_ / "m42_001.fit");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir);
    EXPECT_EQ(IsSameFolder(c.dir, input_.string()), c.same);
    std::string error;
    EXPECT_EQ(CheckOutputIsNotInput(c.dir, input_.string(), &error), !c.same);
    if (!c.same) continue;
    EXPECT_EQ(error, "The output folder '" + c.dir + "' is the input folder '" + input_.string() +
                         "'; nothing is written there.");
    for (const bool emptyFirst : {false, true}) {
      std::string prepareError;
      EXPECT_FALSE(PrepareOutputDir(c.dir, input_.string(), emptyFirst, &prepareError));
      EXPECT_EQ(prepareError, error);
    }
    EXPECT_FALSE(fs::exists(input_ / kOutputDirMarker));
    EXPECT_EQ(testsupport::ReadBinaryFile(input_ / "m42_001.fit"), before);
  }
}

TEST_F(OutputDirGuard, CreatesAMissingFolderAndKeepsFilesAfterTheFirstImage) {
  const fs::path out = tmp_ / "night1_a";
  std::string error;
  ASSERT_TRUE(PrepareOutputDir(out.string(), input_.string(), true, &error)) << error;
  EXPECT_TRUE(fs::is_regular_file(out / kOutputDirMarker));
  WriteBinaryFile(out / "m42_001.fit", "first image");
  ASSERT_TRUE(PrepareOutputDir(out.string(), input_.string(), false, &error)) << error;
  EXPECT_TRUE(fs::exists(out / "m42_001.fit"));
  // A folder whose parent is missing cannot be made.
  EXPECT_FALSE(PrepareOutputDir((tmp_ / "no" / "such").string(), input_.string(), true, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
