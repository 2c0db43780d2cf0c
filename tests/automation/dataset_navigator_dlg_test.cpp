// The dataset navigator's logic over hand-made trees of output folders, with a host that has no
// track viewer or sky chart: the walk (depth, a link loop, undated folders), marking, the persisted
// settings against hand-written bytes, deleting and archiving (links, include-parent refusals,
// failed copies) and the nearest-dataset selection at the 4° limit.
#include "automation/dataset_navigator_dlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/no_windows_navigator_host.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using testsupport::NoWindowsNavigatorHost;
using testsupport::ReadBytes;
using testsupport::WriteBinaryFile;
using testsupport::WriteBytes;

// Holds what a dialog needs to run without windows: private settings files, message boxes answered
// from a queue, a temporary root and a host. Tests build a tree below root_, load it, select rows
// by index and then look at the disk, the dialog's list and the last message.
class DatasetNavigatorTest : public ::testing::Test {
 protected:
  // An output folder with a done file holding the given lines.
  fs::path MakeOutput(const fs::path& folder, const std::string& done) {
    fs::create_directories(folder);
    WriteBinaryFile(folder / "done.txt", done);
    return folder;
  }
  // Names come in the dialog's own order and relative to the root, so one comparison checks both
  // what was found and how it was sorted.
  std::vector<std::string> LoadedNames() const {
    std::vector<std::string> names;
    for (const auto& d : dlg_.GetDatasetList()) names.push_back(fs::path(d->path).lexically_relative(root_.path()).string());
    return names;
  }
  // Lays the second settings file out by hand: a 4-byte version word, then a record of 8256 bytes.
  // The archive path starts the record, the override flag is at 4096, the target-name flag at 4097
  // and the include-parent flag at 8232.
  void WriteDN2(bool overrideObservatory, bool includeParent, const std::string& archive) {
    std::vector<uint8_t> bytes(4 + 8256, 0);
    testsupport::PutBytesAt<uint32_t>(bytes, 0, 0x1FFFF);
    // No terminator is copied, as the zeros already in the buffer end the path.
    std::copy(archive.begin(), archive.end(), bytes.begin() + 4);
    bytes[4 + 4096] = overrideObservatory;
    bytes[4 + 4097] = 1;
    bytes[4 + 8232] = includeParent;
    WriteBytes(appData_.dir() / "settings_dn2.dat", bytes);
  }

  // Members are built from top to bottom and destroyed in reverse. The dialog stays last because
  // it holds a pointer to host_ and must go before it.
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox boxes_;
  testsupport::TempDir root_;
  NoWindowsNavigatorHost host_;
  CDatasetNavigatorDlg dlg_{&host_};
};

// The dated folders are expected by falling date, 3000, 2000, 1000, followed by the two undated
// ones.
TEST_F(DatasetNavigatorTest, WalkFindsOutputFoldersAtDepthNewestFirstWithoutFollowingLinks) {
  const fs::path r = root_.path();
  MakeOutput(r / "a" / "undated1_o", "");
  MakeOutput(r / "a" / "b" / "c" / "old_o", "DATE_OBS=1000\n");
  MakeOutput(r / "new_o", "DATE_OBS=3000\n");
  MakeOutput(r / "new_o" / "inner_o", "DATE_OBS=9000\n");  // inside an output folder: never searched
  MakeOutput(r / "_o" / "mid_o", "DATE_OBS=2000\n");       // "_o" alone is walked into
  MakeOutput(r / "z" / "undated2_o", "");
  // Following this link would lead the walk round in circles and list the same folders under ever
  // longer paths.
  fs::create_directory_symlink(r, r / "a" / "loop");          // a link back to the root
  // Its name ends like an output folder's, so a walk that followed links would list new_o twice.
  fs::create_directory_symlink(r / "new_o", r / "linked_o");  // a link to an output folder
  dlg_.LoadDatasets(r.string());
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"new_o", "_o/mid_o", "a/b/c/old_o", "a/undated1_o", "z/undated2_o"}));
  EXPECT_EQ(boxes_.Count(), 0u);
  ASSERT_EQ(dlg_.GetItems().size(), 5u);
  // 3000 seconds after the start of 1970 is 50 minutes past midnight, in UTC.
  EXPECT_EQ(dlg_.GetItems()[0].Date, "1970-01-01 00:50");
  EXPECT_EQ(dlg_.GetItems()[3].Date, "---");
  // Rows are numbered from 0, so the fifth item has number 4.
  EXPECT_EQ(dlg_.GetItems()[4].No, 4);
}

TEST_F(DatasetNavigatorTest, LoadErrors) {
  dlg_.LoadDatasets("");
  EXPECT_EQ(boxes_.LastAlert(), "Error: Please specify a root path.");
  // The path is not empty but leads nowhere, which has a message of its own. After both failures
  // the list must still be empty.
  dlg_.LoadDatasets((root_.path() / "missing").string());
  EXPECT_EQ(boxes_.LastAlert(), "Error: Unable to load the requested path.");
  EXPECT_TRUE(dlg_.GetDatasetList().empty());
}

TEST_F(DatasetNavigatorTest, MarkAsReviewedWritesEachSelectedStatusFile) {
  for (const char* name : {"A_o", "B_o", "C_o", "D_o"}) MakeOutput(root_.path() / name, "");
  dlg_.LoadDatasets(root_.str());
  // Row 2 is left out on purpose. C_o between two marked neighbours shows that the selection is
  // used and not a range from first to last.
  dlg_.OnSelectionChanged({0, 1, 3});
  // Status 2 ends up in each file as the code 24.
  dlg_.MarkSelected(2);
  for (const char* name : {"A_o", "B_o", "D_o"}) {
    EXPECT_EQ(testsupport::ReadBinaryFile(root_.path() / name / "status.txt"), "24\r\n") << name;
  }
  EXPECT_FALSE(fs::exists(root_.path() / "C_o" / "status.txt"));
  // The table row changes together with the file, without loading the datasets again. The row of
  // C_o still reads "Ready", from its done file.
  EXPECT_EQ(dlg_.GetItems()[1].Status, "Reviewed");
  EXPECT_EQ(dlg_.GetItems()[2].Status, "Ready");
}

TEST_F(DatasetNavigatorTest, MinimumConfidenceAndRootPersistAsHandWrittenBytes) {
  // The file is a 4-byte version word and a record of 4160 bytes, with the root path at its start
  // and the minimum confidence as a 32-bit integer at 4096.
  std::vector<uint8_t> bytes(4 + 4160, 0);
  testsupport::PutBytesAt<uint32_t>(bytes, 0, 0x20003);
  const std::string stored = "/data/night1";
  std::copy(stored.begin(), stored.end(), bytes.begin() + 4);
  testsupport::PutBytesAt<int32_t>(bytes, 4 + 4096, 4);
  WriteBytes(appData_.dir() / "settings_dataset_navigator.dat", bytes);
  dlg_.Init();
  EXPECT_STREQ(dlg_.Settings().rootPath, "/data/night1");
  EXPECT_EQ(dlg_.GetMinConfidence(), 4);

  dlg_.LoadDatasets(root_.str());
  // No save is called here: loading a root and setting the confidence must themselves leave the
  // file up to date.
  dlg_.SetMinConfidence(3);
  // Built from zeros, so the comparison also demands that nothing of the earlier path is left
  // behind the new one.
  std::vector<uint8_t> expected(4 + 4160, 0);
  testsupport::PutBytesAt<uint32_t>(expected, 0, 0x20003);
  const std::string root = root_.str();
  std::copy(root.begin(), root.end(), expected.begin() + 4);
  testsupport::PutBytesAt<int32_t>(expected, 4 + 4096, 3);
  EXPECT_EQ(ReadBytes(appData_.dir() / "settings_dataset_navigator.dat"), expected);

  // Another version word: defaults.
  testsupport::PutBytesAt<uint32_t>(bytes, 0, 0x20002);
  WriteBytes(appData_.dir() / "settings_dataset_navigator.dat", bytes);
  // A new dialog, since dlg_ already holds a root and a confidence that could pass for loaded
  // values.
  CDatasetNavigatorDlg fresh(&host_);
  fresh.Init();
  EXPECT_STREQ(fresh.Settings().rootPath, "");
  // The confidence falls back to 2, not to 0 and not to the 4 that is still in the refused file.
  EXPECT_EQ(fresh.GetMinConfidence(), 2);
}

TEST_F(DatasetNavigatorTest, SecondSettingsRecordReadFromHandWrittenBytes) {
  WriteDN2(true, true, "/archive/here");
  SETTINGS_DN2 s;
  LoadDN2Settings(&s);
  EXPECT_STREQ(s.archivePath, "/archive/here");
  EXPECT_TRUE(s.overrideObservatory);
  EXPECT_TRUE(s.useTargetName);
  EXPECT_TRUE(s.includeParent);
  EXPECT_FALSE(s.displayButtons);
  // Writing back the record just read must give the same bytes, zeros included.
  SaveDN2Settings(s);
  std::vector<uint8_t> expected(4 + 8256, 0);
  testsupport::PutBytesAt<uint32_t>(expected, 0, 0x1FFFF);
  const std::string archive = "/archive/here";
  std::copy(archive.begin(), archive.end(), expected.begin() + 4);
  expected[4 + 4096] = expected[4 + 4097] = expected[4 + 8232] = 1;
  EXPECT_EQ(ReadBytes(appData_.dir() / "settings_dn2.dat"), expected);
  // Another version: all defaults, target names used.
  testsupport::PutBytesAt<uint32_t>(expected, 0, 0x20000);
  // Apart from its version the file still holds a valid path and set flags, so defaults can come
  // only from refusing the version.
  WriteBytes(appData_.dir() / "settings_dn2.dat", expected);
  // The structure is still filled from the first load. Loading must overwrite it with defaults and
  // not leave the old values standing.
  LoadDN2Settings(&s);
  EXPECT_STREQ(s.archivePath, "");
  EXPECT_FALSE(s.overrideObservatory || s.includeParent || s.displayButtons);
  EXPECT_TRUE(s.useTargetName);
}

TEST_F(DatasetNavigatorTest, ObservatoryOfTheChosenDataset) {
  // The dates 3, 2 and 1 fix the order of the rows: A_o, B_o, C_o.
  MakeOutput(root_.path() / "A_o", "DATE_OBS=3\nT_OBS_ID=1234\n");
  MakeOutput(root_.path() / "B_o", "DATE_OBS=2\nT_OBS_ID=999\n");
  MakeOutput(root_.path() / "C_o", "DATE_OBS=1\n");
  WriteDN2(true, false, "");
  dlg_.LoadDatasets(root_.str());
  for (int row : {0, 1, 2}) dlg_.OnSelectionChanged({row});
  // One call to the host per selection. The id 1234 is passed on, while 999 and a missing id both
  // give -1, so an override from the row before does not stay in force.
  EXPECT_EQ(host_.overrides, (std::vector<int>{1234, -1, -1}));
  EXPECT_EQ(dlg_.GetCurrentDataset(), dlg_.GetDatasetList()[2].get());
  // Each selection replaces the last one, so just the third dataset is still flagged.
  EXPECT_TRUE(dlg_.GetDatasetList()[2]->selected);
  EXPECT_FALSE(dlg_.GetDatasetList()[0]->selected);
}

TEST_F(DatasetNavigatorTest, DeleteRemovesTheDatasetsFoldersAndLinksButNotWhatLinksPointTo) {
  const fs::path p = root_.path() / "night";
  MakeOutput(p / "X_o", "");
  fs::create_directories(p / "X");
  // X, X_1 and the link X_2 share the base name of X_o, so they belong to the dataset and go with
  // it. Y and Y_o have another base name and stay.
  fs::create_directories(p / "X_1");
  MakeOutput(p / "Y_o", "");
  fs::create_directories(p / "Y");
  fs::create_directories(root_.path() / "elsewhere");
  WriteBinaryFile(root_.path() / "elsewhere" / "keep.fit", "SIMPLE");
  // One link stands beside the folders and one lies inside a folder that is removed. In both
  // places the link must go and its target must keep its file.
  fs::create_directory_symlink(root_.path() / "elsewhere", p / "X_2");
  fs::create_directory_symlink(root_.path() / "elsewhere", p / "X" / "frames");
  dlg_.LoadDatasets(root_.str());
  ASSERT_EQ(dlg_.GetDatasetList().size(), 2u);
  dlg_.OnSelectionChanged({0});  // X_o (the walk's order)
  boxes_.QueueAnswers({0});      // "Yes"
  dlg_.Delete();
  EXPECT_EQ(testsupport::FolderEntries(p), (std::vector<std::string>{"Y", "Y_o"}));
  EXPECT_TRUE(fs::exists(root_.path() / "elsewhere" / "keep.fit"));
  ASSERT_EQ(dlg_.GetDatasetList().size(), 1u);
  EXPECT_EQ(fs::path(dlg_.GetDatasetList()[0]->path).filename(), "Y_o");
  // The deleted dataset was the current one. The pointer has to be cleared because its entry has
  // left the list.
  EXPECT_EQ(dlg_.GetCurrentDataset(), nullptr);

  // "No" leaves everything.
  dlg_.OnSelectionChanged({0});
  // Answers are button indexes: 0 is "Yes" and 1 is "No".
  boxes_.QueueAnswers({1});
  dlg_.Delete();
  EXPECT_EQ(testsupport::FolderEntries(p), (std::vector<std::string>{"Y", "Y_o"}));
}

TEST_F(DatasetNavigatorTest, IncludeParentIsRefusedForTheRootHomeAndSlash) {
  // This dataset lies directly in the root, so with include-parent on, the folder to remove would
  // be the root itself.
  MakeOutput(root_.path() / "X_o", "");
  WriteDN2(false, true, "");
  dlg_.LoadDatasets(root_.str());
  dlg_.OnSelectionChanged({0});
  // The question is answered "Yes" and the folder is kept all the same: the refusal does not
  // depend on the user.
  boxes_.QueueAnswers({0});
  dlg_.Delete();
  EXPECT_TRUE(fs::exists(root_.path() / "X_o"));
  EXPECT_EQ(dlg_.GetDatasetList().size(), 1u);
  EXPECT_NE(boxes_.LastAlert().find("was not removed"), std::string::npos) << boxes_.LastAlert();

  // The folder holding the dataset below the root goes with all of it.
  MakeOutput(root_.path() / "night" / "A_o", "");
  MakeOutput(root_.path() / "night" / "B_o", "");
  dlg_.LoadDatasets(root_.str());
  ASSERT_EQ(dlg_.GetDatasetList().size(), 3u);
  // Removing the parent for one dataset also takes the other one's folder away. Both must still
  // leave the list, without the second being treated as a failure.
  dlg_.OnSelectionChanged({1, 2});  // A_o and B_o share their folder
  boxes_.QueueAnswers({0});
  dlg_.Delete();
  EXPECT_FALSE(fs::exists(root_.path() / "night"));
  EXPECT_EQ(dlg_.GetDatasetList().size(), 1u);
}

TEST_F(DatasetNavigatorTest, ArchiveCopiesTheTreeAndKeepsAFolderWhoseCopyFailed) {
  const fs::path p = root_.path() / "night";
  MakeOutput(p / "X_o", "DATE_OBS=2\n");
  fs::create_directories(p / "X" / "deep");
  WriteBinaryFile(p / "X" / "deep" / "f1.fit", "one");
  MakeOutput(p / "Y_o", "DATE_OBS=1\n");
  fs::create_directories(p / "Y");
  // A named pipe is neither a file, a folder nor a link, so the library's copy reports an error
  // for it. This makes the copy of Y fail reliably.
  ASSERT_EQ(::mkfifo((p / "Y" / "pipe").c_str(), 0600), 0);  // cannot be copied
  testsupport::TempDir archive;
  dlg_.LoadDatasets(root_.str());

  dlg_.OnSelectionChanged({0});
  // No settings file exists yet, so the archive path is empty and the action ends with a message
  // before any folder is touched.
  dlg_.Archive();
  EXPECT_EQ(boxes_.LastAlert(), "Error: Please specify a valid archive path.\r\nFiles->Settings");
  EXPECT_TRUE(fs::exists(p / "X_o"));

  // Written after the datasets were loaded, and it still takes effect: the archive action uses the
  // settings as they are now on disk.
  WriteDN2(false, false, archive.str());
  dlg_.OnSelectionChanged({0, 1});
  boxes_.QueueAnswers({0});
  dlg_.Archive();
  // The nested file must arrive with its path below X intact, before the originals of X and X_o
  // may go.
  EXPECT_EQ(testsupport::ReadBinaryFile(archive / "X" / "deep" / "f1.fit"), "one");
  EXPECT_TRUE(fs::exists(archive / "X_o" / "done.txt"));
  EXPECT_FALSE(fs::exists(p / "X"));
  EXPECT_FALSE(fs::exists(p / "X_o"));
  EXPECT_TRUE(fs::exists(p / "Y" / "pipe"));  // its copy failed: the whole dataset kept
  EXPECT_TRUE(fs::exists(p / "Y_o" / "done.txt"));
  EXPECT_NE(boxes_.LastAlert().find("the folder was kept"), std::string::npos) << boxes_.LastAlert();
  // The archived dataset leaves the list and the failed one stays, so the list keeps matching the
  // disk.
  ASSERT_EQ(dlg_.GetDatasetList().size(), 1u);
  EXPECT_EQ(fs::path(dlg_.GetDatasetList()[0]->path).filename(), "Y_o");
}

TEST_F(DatasetNavigatorTest, ArchiveIntoTheFolderBeingArchivedIsRefused) {
  const fs::path p = root_.path() / "night";
  MakeOutput(p / "X_o", "");
  // The target lies inside the source. The copy would run into itself, and removing the source
  // afterwards would take the archive along.
  fs::create_directories(p / "X_o" / "archive");
  WriteDN2(false, false, (p / "X_o" / "archive").string());
  dlg_.LoadDatasets(root_.str());
  dlg_.OnSelectionChanged({0});
  boxes_.QueueAnswers({0});
  dlg_.Archive();
  EXPECT_TRUE(fs::exists(p / "X_o" / "done.txt"));
  EXPECT_NE(boxes_.LastAlert().find("the folder was kept"), std::string::npos);
}

TEST_F(DatasetNavigatorTest, BaseNames) {
  // The cases fit one rule: while the name ends in an underscore and one more character, drop
  // both. "field_2_o" loses "_o" and then "_2". "my_data" has a longer ending and stays whole.
  // "a__b" loses "_b" and stops at "a_", while "a__" loses both underscores. "_o" leaves nothing.
  const std::pair<const char*, const char*> cases[] = {{"X_o", "X"},         {"M31_A", "M31"}, {"field_2_o", "field"},
                                                       {"my_data", "my_data"}, {"a__", "a"},     {"a__b", "a_"},
                                                       {"_o", ""},            {"plain", "plain"}};
  for (const auto& [name, base] : cases) EXPECT_EQ(CDatasetNavigatorDlg::DatasetNavBaseName(name), base) << name;
}

TEST_F(DatasetNavigatorTest, SelectNearestAtExactlyFourDegrees) {
  MakeOutput(root_.path() / "A_o", "DATE_OBS=2\nCTR_RA=100\nCTR_DE=10\n");
  MakeOutput(root_.path() / "B_o", "DATE_OBS=1\nCTR_RA=200\nCTR_DE=-30\n");
  dlg_.LoadDatasets(root_.str());
  // The right ascension equals that of A_o, so the distance is just the difference in declination,
  // 14 - 10 = 4. The limit itself still counts as near.
  dlg_.SelectNearest(100, 14);  // along the meridian, exactly 4°
  EXPECT_EQ(dlg_.GetSelectedRows(), std::vector<int>{0});
  EXPECT_TRUE(dlg_.GetDatasetList()[0]->selected);
  EXPECT_EQ(dlg_.GetCurrentDataset(), dlg_.GetDatasetList()[0].get());

  // B_o lies at -30, so this point is one arc second beyond the limit and no dataset qualifies.
  dlg_.SelectNearest(200, -34.0 - 1.0 / 3600);  // 4° + 1″
  // The flags are cleared even though the table keeps its row, so the two may differ after a
  // search that finds nothing.
  EXPECT_FALSE(dlg_.GetDatasetList()[0]->selected);
  EXPECT_FALSE(dlg_.GetDatasetList()[1]->selected);
  EXPECT_EQ(dlg_.GetSelectedRows(), std::vector<int>{0});  // the table's selection stays
  const auto points = dlg_.GetSkyCoverageDatasets();
  // Both datasets have a centre and both appear, whether or not they are selected.
  ASSERT_EQ(points.size(), 2u);
  EXPECT_DOUBLE_EQ(points[1].dec, -30);
}

}  // namespace
