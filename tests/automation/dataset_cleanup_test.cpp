// Removing the outputs of earlier runs beside a dataset: the name rules and the folder walk.
#include "automation/dataset_cleanup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

TEST(DatasetCleanup, WhichSiblingsGo) {
  testsupport::TempDir dir;
  struct Case {
    const char* entry;
    bool removed;
  };
  const Case cases[] = {
      {"M31_o", true},     {"m31_o", true},    {"M31_c_d_o", true}, {"M31_c", true},   {"M31_a_o", true},
      {"M31_t_s_z_m", true},
      {"M31_old", false},  {"M31-o", false},   {"XM31_o", false},   {"M31", false},    {"M31_2", false},
      {"M31_x", false},    {"M31__", false},   {"M31_", false},     {"M31_O", false},  {"NGC1_o", false},
      {"M31_c_2", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsEarlierRunOutput("M31", dir.path(), c.entry), c.removed) << c.entry;
}

TEST(DatasetCleanup, FolderWithTheProgramsDoneFileGoes) {
  testsupport::TempDir dir;
  fs::create_directories(dir / "M31_p");
  std::ofstream(dir / "M31_p" / "done.txt", std::ios::binary) << "Autorun complete.\r\nTrack time: Not applicable.\r\n";
  fs::create_directories(dir / "M31_q");
  std::ofstream(dir / "M31_q" / "done.txt", std::ios::binary) << "my own notes\r\n";
  fs::create_directories(dir / "M31_2");
  std::ofstream(dir / "M31_2" / "done.txt", std::ios::binary) << "my own notes\r\n";
  EXPECT_TRUE(IsEarlierRunOutput("M31", dir.path(), "M31_p"));
  EXPECT_FALSE(IsEarlierRunOutput("M31", dir.path(), "M31_q"));
  EXPECT_FALSE(IsEarlierRunOutput("M31", dir.path(), "M31_2"));
}

TEST(DatasetCleanup, CleanEnvironmentDeletesOnlyEarlierOutputs) {
  testsupport::TempDir dir;
  const std::vector<std::string> removed = {"M31_o", "M31_c_d_o", "M31_c"};
  const std::vector<std::string> kept = {"M31", "M31_old", "M31-o", "XM31_o", "M31_2", "M32_o"};
  for (const auto& name : removed) {
    fs::create_directories(dir / name / "tracks" / "t00001");
    std::ofstream(dir / name / "tracks" / "t00001" / "observations.obs") << "x";
  }
  for (const auto& name : kept) {
    fs::create_directories(dir / name);
    std::ofstream(dir / name / "frame.fit") << "x";
  }
  std::ofstream(dir / "M31_o.txt") << "a file that only starts like an output";
  std::vector<std::string> log;
  ASSERT_TRUE(CleanEnvironment((dir / "M31").string(), [&](const std::string& t) { log.push_back(t); }));
  for (const auto& name : removed) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir / name / "frame.fit")) << name;
  EXPECT_TRUE(fs::exists(dir / "M31_o.txt"));
  EXPECT_TRUE(log.empty());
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
TEST(DatasetCleanup, OnlyWhatTheProgramWroteGoesFromAnOutputFolder) {
  testsupport::TempDir dir;
  const fs::path out = dir / "M31_o";
  const std::vector<std::string> written = {
      "done.txt", "done-cm.txt", "track_list_all.trk", "track_list_only_known-cm.trk", "tracks_ascii_all.csv",
      "generated_obs_all.txt", "generated_obs_only_known_with_designations.txt", "zero-motion.fits",
      "saved-dataset-ephem.dat", "saved-obs-file.txt", "tracks/t00000/observations.obs",
      "tracks/t00000/z02_full_stack.png", "tracks/t00000/z04_s02_mean.png", "tracks-cm/t00012/z02_s00.png"};
  const std::vector<std::string> users = {
      "my_notes.txt", "sub/keep.txt", "done.txt.bak", "generated_obs_only_known_with_designations-cm.txt",
      "track_list_all.trk2", "tracks/t00000/my.png", "tracks/t1/observations.obs", "tracks/notes.txt", "frame.fits"};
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
  std::ofstream(dir / "M31_c" / "frame001.fits") << "x";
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
