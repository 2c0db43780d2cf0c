// Removing the outputs of earlier runs beside a dataset: the name rules and the folder walk.
#include "automation/dataset_cleanup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/output_dir_guard.h"
#include "platform/file_lock.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

TEST(DatasetCleanup, SuffixCharacterRule) {
  struct Case {
    const char* entry;
    bool suffix;
  };
  const Case cases[] = {{"M31_o", true},   {"m31_o", true},   {"M31_c_d_o", true}, {"M31__", true},
                        {"M31_old", false}, {"M31-o", false},  {"XM31_o", false},   {"M31", false},
                        {"M31_", true},     {"M31_2", true},   {"M3", false}};
  for (const Case& c : cases) EXPECT_EQ(IsOutputFolderSuffix("M31", c.entry), c.suffix) << c.entry;
}

TEST(DatasetCleanup, WhichSiblingNamesAreOutputNames) {
  struct Case {
    const char* entry;
    bool output;
  };
  const Case cases[] = {
      {"M31_o", true},     {"M31_c_d_o", true}, {"M31_c", true},   {"M31_a_o", true},
      {"M31_t_s_z_m", true},
      // Another dataset's name is not this one's, whatever the case.
      {"m31_o", false},    {"m31_c_o", false}, {"M31_old", false},  {"M31-o", false},   {"XM31_o", false},   {"M31", false},    {"M31_2", false},
      {"M31_x", false},    {"M31__", false},   {"M31_", false},     {"M31_O", false},  {"NGC1_o", false},
      {"M31_c_2", false},  {"M31_p", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsEarlierRunOutputName("M31", c.entry), c.output) << c.entry;
}

struct SiblingFile {
  std::string path;  // below the parent folder
  std::string bytes;
};

void WriteSiblingFiles(const fs::path& parent, const std::vector<SiblingFile>& files) {
  for (const SiblingFile& file : files) {
    fs::create_directories((parent / file.path).parent_path());
    std::ofstream(parent / file.path, std::ios::binary) << file.bytes;
  }
}

bool Logged(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

// Only a sibling whose marker names the dataset is cleaned, and of it only what the program
// writes; a sibling without the marker (a user's folder), with another dataset's, with an older
// marker that names none where another dataset's run could have made it, or that a running run
// holds as its dataset keeps every byte, and the log says why. Each deletion is logged.
TEST(DatasetCleanup, OnlyTheDatasetsOwnSiblingsAreCleaned) {
  struct Case {
    const char* folder;
    const char* marker;  // the marker's text; null: no marker
    std::vector<const char*> files;     // written with their own name as content
    std::vector<const char*> removed;   // of those, the ones that go
    bool folderGoes;
    const char* kept;  // why the folder is kept whole, as logged; null: not logged
  };
  const char* const night = "Made by Norvex for its outputs.\nDataset: night\n";
  const char* const older = "Made by Norvex for its outputs.\n";
  const char* const noMarker = "', so Norvex did not make it)";
  const Case cases[] = {
      {"night_c", nullptr, {"f.fit", "notes.txt"}, {}, false, noMarker},
      {"night_a", nullptr, {"f.fits"}, {}, false, noMarker},
      {"NIGHT_c", nullptr, {"f.fit"}, {}, false, nullptr},
      {"night_s_d", nullptr, {"f.fit"}, {}, false, noMarker},
      // The results of runs on the datasets "night_a", "night_s" and "NIGHT".
      {"night_a_o", "Made by Norvex for its outputs.\nDataset: night_a\n",
       {"done.txt", "track_list_all.trk", "tracks/t00000/observations.obs"}, {}, false,
       " whole (Norvex made it for the dataset 'night_a')"},
      {"night_s_o", older, {"done.txt", "generated_obs_all.txt"}, {}, false,
       " whole (its marker names no dataset, and a run on another dataset beside it may have made it)"},
      {"NIGHT_o", "Made by Norvex for its outputs.\nDataset: NIGHT\n", {"done.txt"}, {}, false, nullptr},
      {"night_c_d", night, {"f.fit", "g.fits"}, {"f.fit", "g.fits"}, true, nullptr},
      {"night_z", older, {"f.fit", "notes.txt"}, {"f.fit"}, false, nullptr},
      {"night_c_o", night, {"done.txt", "tracks/t00000/observations.obs"}, {"done.txt", "tracks/t00000/observations.obs"},
       true, nullptr},
      {"night_t", older, {"frame.fit"}, {"frame.fit"}, true, nullptr},
      // Made by this dataset's run, and now another run's dataset.
      {"night_m", night, {"frame.fit"}, {}, false, " whole (another run is working on it as its dataset)"},
  };
  testsupport::TempDir dir;
  fs::create_directories(dir / "night");
  std::ofstream(dir / "night" / "f.fit") << "the dataset";
  fs::create_directories(dir / "night_old");
  std::ofstream(dir / "night_old" / "f.fit") << "another set";
  for (const Case& c : cases) {
    fs::create_directories(dir / c.folder);
    if (c.marker) std::ofstream(dir / c.folder / kOutputDirMarker) << c.marker;
    for (const char* file : c.files) WriteSiblingFiles(dir.path(), {{std::string(c.folder) + "/" + file, file}});
  }
  int holder = 0;
  std::string lockError;
  const auto lock = platform::FileLock::TryAcquire(DatasetLockFile((dir / "night_m").string()), &holder, &lockError);
  ASSERT_NE(lock, nullptr) << lockError;
  // The dataset's own output folder is emptied but stays, keeping its permissions.
  fs::create_directories(dir / "night_o");
  std::ofstream(dir / "night_o" / kOutputDirMarker) << older;
  std::ofstream(dir / "night_o" / "zero-motion.fits") << "stack";

  std::vector<std::string> log;
  ASSERT_TRUE(CleanEnvironment((dir / "night").string(), [&](const std::string& t) { log.push_back(t); }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const fs::path folder = dir / c.folder;
    EXPECT_EQ(!fs::exists(folder), c.folderGoes);
    for (const char* file : c.files) {
      const bool goes = std::find(c.removed.begin(), c.removed.end(), std::string_view(file)) != c.removed.end();
      EXPECT_EQ(fs::exists(folder / file), !goes) << file;
      if (!goes) { EXPECT_EQ(testsupport::ReadBinaryFile(folder / file), file); }
      if (goes) {
        EXPECT_TRUE(Logged(log, "CleanEnvironment: Deleted '" + (folder / file).string() + "'")) << file;
      }
    }
    if (c.kept == noMarker) {
      EXPECT_TRUE(Logged(log, "CleanEnvironment: Kept '" + folder.string() + "' whole (it holds no '" +
                                  kOutputDirMarker + noMarker));
    } else if (c.kept) {
      EXPECT_TRUE(Logged(log, "CleanEnvironment: Kept '" + folder.string() + "'" + c.kept));
    }
    if (c.folderGoes) { EXPECT_TRUE(Logged(log, "CleanEnvironment: Deleted '" + folder.string() + "'")); }
  }
  EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return line.find("NIGHT_") != std::string::npos;
  }));
  EXPECT_EQ(testsupport::ReadBinaryFile(dir / "night" / "f.fit"), "the dataset");
  EXPECT_EQ(testsupport::ReadBinaryFile(dir / "night_old" / "f.fit"), "another set");
  EXPECT_FALSE(fs::exists(dir / "night_o" / "zero-motion.fits"));
  EXPECT_TRUE(fs::is_regular_file(dir / "night_o" / kOutputDirMarker));
}

// What a run writes into its output folder, found in a folder of the user's before anything is
// written there.
TEST(DatasetCleanup, FindsTheFirstFileARunWouldReplace) {
  struct Case {
    std::vector<const char*> files;
    std::string found;  // empty: none
  };
  const Case cases[] = {
      {{"notes.txt", "tracks/notes.txt", "tracks/t1/observations.obs", "done.txt.bak", "frame.fits"}, ""},
      {{"notes.txt", "generated_obs_all.txt"}, "generated_obs_all.txt"},
      {{"tracks/t00000/observations.obs"}, "tracks/t00000/observations.obs"},
      {{"tracks-cm/t00012/z02_s00.png"}, "tracks-cm/t00012/z02_s00.png"},
      {{"done.txt"}, "done.txt"},
      {{".norvex-write-check"}, ".norvex-write-check"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    for (const char* file : c.files) WriteSiblingFiles(dir.path(), {{file, "mine"}});
    EXPECT_EQ(FirstRunOutputIn(dir.path()), c.found) << c.files.back();
  }
  // A folder in a file's place is not a file the run replaces.
  testsupport::TempDir dir;
  fs::create_directories(dir / "done.txt");
  EXPECT_EQ(FirstRunOutputIn(dir.path()), "");
}

TEST(DatasetCleanup, UnlistableParentFails) {
  testsupport::TempDir dir;
  std::vector<std::string> log;
  EXPECT_FALSE(CleanEnvironment((dir / "missing" / "M31").string(), [&](const std::string& t) { log.push_back(t); }));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "CleanEnvironment: Failed to get contents of parent directory.");
}

}  // namespace

namespace {

// In a folder of an earlier run only what the program writes goes; a user's notes, folders and
// look-alike names stay, each named in the log, and so does the folder that holds them.
// The process id of a process that has ended.
std::string EndedProcessId() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return std::to_string(child);
}

TEST(DatasetCleanup, OnlyWhatTheProgramWroteGoesFromAnOutputFolder) {
  testsupport::TempDir dir;
  const fs::path out = dir / "M31_o";
  const std::string dead = EndedProcessId();
  const std::string self = std::to_string(getpid());
  const std::vector<std::string> written = {
      // What runs killed while writing left: temporary files of outputs and the write check.
      "done.txt.tmp-" + dead + "-1", "tracks/t00007/observations.obs.tmp-" + dead + "-2",
      "tracks/t00008/z02_s00.png.tmp-" + dead + "-3", ".norvex-write-check",
      "done.txt", "done-cm.txt", "track_list_all.trk", "track_list_only_known-cm.trk", "tracks_ascii_all.csv",
      "generated_obs_all.txt", "generated_obs_only_known_with_designations.txt", "zero-motion.fits",
      "saved-dataset-ephem.dat", "saved-obs-file.txt", "tracks/t00000/observations.obs",
      "tracks/t00000/z02_full_stack.png", "tracks/t00000/z04_s02_mean.png", "tracks-cm/t00012/z02_s00.png"};
  const std::vector<std::string> users = {
      "my_notes.txt", "sub/keep.txt", "done.txt.bak", "generated_obs_only_known_with_designations-cm.txt",
      "track_list_all.trk2", "tracks/t00000/my.png", "tracks/t1/observations.obs", "tracks/notes.txt", "frame.fits",
      "my_notes.txt.tmp-" + dead + "-4", "done.txt.tmp-" + self + "-5"};
  for (const std::string& name : written) {
    fs::create_directories((out / name).parent_path());
    std::ofstream(out / name) << "x";
  }
  for (const std::string& name : users) {
    fs::create_directories((out / name).parent_path());
    std::ofstream(out / name) << "mine";
  }
  std::vector<std::string> log;
  EXPECT_FALSE(RemoveRunOutputs(out, false, "CleanOutputDirectory", [&](const std::string& t) { log.push_back(t); }));
  for (const std::string& name : written) EXPECT_FALSE(fs::exists(out / name)) << name;
  for (const std::string& name : users) EXPECT_TRUE(fs::exists(out / name)) << name;
  EXPECT_FALSE(fs::exists(out / "tracks-cm"));
  for (const char* kept : {"my_notes.txt", "sub", "frame.fits", "my.png", "notes.txt", "t1"}) {
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
      return line.rfind("CleanOutputDirectory: Kept '", 0) == 0 && line.find(kept) != std::string::npos;
    })) << kept;
  }

  // Beside the dataset the same folder stays with the user's files; a step's folder loses its
  // images, and goes when nothing else was in it; a file in the output folder's place stays.
  fs::create_directories(dir / "M31_c");
  std::ofstream(dir / "M31_c" / kOutputDirMarker) << "";
  std::ofstream(dir / "M31_c" / "frame001.fits") << "x";
  std::ofstream(out / kOutputDirMarker) << "";
  std::ofstream(dir / "M31_a") << "a file of the user's";
  log.clear();
  ASSERT_TRUE(CleanEnvironment((dir / "M31").string(), [&](const std::string& t) { log.push_back(t); }));
  EXPECT_TRUE(fs::exists(out / "my_notes.txt"));
  EXPECT_TRUE(fs::exists(out / "frame.fits"));
  EXPECT_FALSE(fs::exists(dir / "M31_c"));
  EXPECT_TRUE(fs::is_regular_file(dir / "M31_a"));
  EXPECT_NE(std::find(log.begin(), log.end(), "CleanEnvironment: Kept '" + (dir / "M31_a").string() +
                                                  "' (not a folder Norvex wrote)"),
            log.end());
}

}  // namespace
