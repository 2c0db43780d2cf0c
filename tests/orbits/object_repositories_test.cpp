// Observation repositories: the list file against bytes written by hand, the built-in list, object
// counting, object file names and the list operations of the repositories window's logic.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/message_codes.h"
#include "orbits/object_repositories.h"
#include "orbits/object_repositories_dlg.h"
#include "orbits/object_repositories_host.h"
#include "orbits/settings_find_orb.h"
#include "support/file_bytes.h"
#include "support/recording_message_box.h"
#include "support/scoped_app_data.h"

namespace fs = std::filesystem;

namespace {

// Exercises the logic of the repositories window without a window: a fake host records the calls
// it gets, message boxes are recorded and answered by the test, and the list file lies in a scoped
// application data folder. The expected file contents are assembled byte by byte by the helpers
// below, not by the code under test, so a changed layout shows up as a mismatch. The dialog tests
// call Load before they use the list, then check the list in memory, the file, the folders and the
// recorded calls.
constexpr int kAnswerNo = 1;

// Puts the lowest byte first whatever the machine's own byte order: 0x1FFFF becomes FF FF 01 00.
std::string Word(uint32_t value) {
  std::string bytes(4, '\0');
  for (int k = 0; k < 4; ++k) bytes[k] = static_cast<char>((value >> (8 * k)) & 0xFF);
  return bytes;
}

// A record has a fixed 4352 bytes: the name from byte 0, the path from byte 256 and zeros
// elsewhere. Each replace swaps equal lengths, so the size stays fixed; a name must stay under 256
// bytes to keep a terminating zero before the path.
std::string RecordBytes(const std::string& name, const std::string& path) {
  std::string bytes(4352, '\0');
  bytes.replace(0, name.size(), name);
  bytes.replace(256, path.size(), path);
  return bytes;
}

// Writes a file, creating its folder.
void Put(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  testsupport::WriteBinaryFile(path, bytes);
}

// Each name is read up to its first zero byte, so the padding of the field does not take part in
// comparisons.
std::vector<std::string> Names(const std::vector<REPOSITORY_RECORD>& list) {
  std::vector<std::string> names;
  for (const auto& r : list) names.emplace_back(r.name);
  return names;
}

// The order matters: rows are compared by index, and the records in the file are expected in this
// sequence.
const std::vector<std::string> kBuiltIns = {"mpc_neocp_pccp", "mpc_recently_confirmed", "archived", "recent",
                                            "interesting"};

// Implements both interfaces, which is why the tests pass the same object twice to the dialog.
// Calls are logged or counted, and the answers come from public fields that a test sets
// beforehand.
class FakeRepositoriesHost : public ObjectRepositoriesHost, public ObjectRepositoriesView {
 public:
  // The choice is handed out even when viewCode is 0, so only the returned code tells the caller
  // whether the view was confirmed.
  int RunRepositoryView(int mode, const std::string& folder, std::string* chosen) override {
    views.push_back({mode, folder});
    *chosen = viewChoice;
    return viewCode;
  }
  bool RunAddRepository(std::string* name, std::string* path) override {
    *name = addName;
    *path = addPath;
    return addConfirmed;
  }
  void ShowFolder(const std::string& folder) override { shown.push_back(folder); }
  void OpenInTextEditor(const std::string& path) override { edited.push_back(path); }
  void ApplyModeTitles() override {}
  void StartConfirmationDownload() override { ++downloads; }
  void StartElementUpdate() override { ++updates; }

  std::vector<std::pair<int, std::string>> views;
  std::string viewChoice;
  std::string addName, addPath;
  bool addConfirmed = true;
  int viewCode = 1;
  std::vector<std::string> shown, edited;
  int downloads = 0, updates = 0;
};

// GoogleTest builds a new fixture for each test, so list files, recorded alerts and host counters
// do not carry over from one test to the next.
class ObjectRepositoriesTest : public ::testing::Test {
 protected:
  std::string Dir() const { return appData_.dir().path().string(); }
  testsupport::ScopedAppData appData_;
  testsupport::RecordingMessageBox box_;
  FakeRepositoriesHost host_;
};

// With no list file, Load fills the list in memory only; neither the file nor a repository folder
// appears.
TEST_F(ObjectRepositoriesTest, FirstStartListsTheBuiltInsAndWritesNothing) {
  CObjectRepositoriesDlg dlg(host_, host_);
  dlg.Load();
  const auto rows = dlg.BuildRows();
  ASSERT_EQ(rows.size(), 5u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Item, static_cast<int>(i));
    EXPECT_EQ(rows[i].Name, kBuiltIns[i]);
    EXPECT_EQ(rows[i].Path, Dir() + "/repo_" + kBuiltIns[i]);
    EXPECT_EQ(rows[i].NumObjects, 0);
    EXPECT_FALSE(fs::exists(rows[i].Path)) << "counting creates no folder";
  }
  EXPECT_FALSE(fs::exists(appData_.File("repositories_conf.dat")));
}

TEST_F(ObjectRepositoriesTest, AddingWritesTheWholeListAndRefusesADuplicate) {
  CObjectRepositoriesDlg dlg(host_, host_);
  dlg.Load();
  int changes = 0;
  dlg.SetOnChanged([&] { ++changes; });
  ASSERT_TRUE(dlg.AddRepository("Comets", RepositoryFolder("Comets")));
  EXPECT_EQ(changes, 1);
  // The file is a version word, a count word and the records: 8 + 6 * 4352 = 26120 bytes. Adding
  // one entry writes the built-ins too, since a file that is accepted replaces them as a whole.
  std::string expected = Word(0x1FFFF) + Word(6);
  for (const auto& name : kBuiltIns) expected += RecordBytes(name, Dir() + "/repo_" + name);
  expected += RecordBytes("Comets", Dir() + "/repo_Comets");
  const std::string written = testsupport::ReadBinaryFile(appData_.File("repositories_conf.dat"));
  EXPECT_EQ(written.size(), 4u + 4u + 6u * 4352u);
  // Comparing inside EXPECT_TRUE keeps a failure from printing both binary strings.
  EXPECT_TRUE(written == expected);
  EXPECT_FALSE(fs::exists(Dir() + "/repo_Comets")) << "the folder is not created";

  // The name alone makes a duplicate, as the path differs here. The refusal must leave both the
  // list and the file as they were.
  EXPECT_FALSE(dlg.AddRepository("Comets", "/elsewhere"));
  ASSERT_EQ(box_.Count(), 1u);
  EXPECT_EQ(box_.Alerts()[0].request.caption, "Error");
  EXPECT_EQ(box_.Alerts()[0].request.text, "A repository with that name already exists");
  EXPECT_EQ(box_.Alerts()[0].request.style, MessageBoxStyle::kCritical);
  EXPECT_EQ(dlg.GetList().size(), 6u);
  EXPECT_TRUE(testsupport::ReadBinaryFile(appData_.File("repositories_conf.dat")) == expected);

  // A second dialog has only the file to go by, so this shows that the entry survives a restart.
  CObjectRepositoriesDlg again(host_, host_);
  again.Load();
  EXPECT_EQ(Names(again.GetList()).back(), "Comets");
  EXPECT_STREQ(again.GetList().back().path, (Dir() + "/repo_Comets").c_str());
}

TEST_F(ObjectRepositoriesTest, FilesAreTakenOnlyWhenVersionAndCountFit) {
  const std::string one = RecordBytes("mine", "/data/mine");
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> names;
  };
  // A count of 0 or less is a valid, empty list and does not bring back the built-ins; 0xFFFFFFFF
  // is read as -1. The built-ins return when the header or the length does not fit: a count of 2
  // needs 8 + 2 * 4352 = 8712 bytes, but the file has 4360.
  const std::vector<Case> cases = {
      {"one record", Word(0x1FFFF) + Word(1) + one, {"mine"}},
      {"count 0", Word(0x1FFFF) + Word(0), {}},
      {"negative count", Word(0x1FFFF) + Word(0xFFFFFFFF) + one, {}},
      {"count over 50000", Word(0x1FFFF) + Word(50001) + one, kBuiltIns},
      {"count longer than the file", Word(0x1FFFF) + Word(2) + one, kBuiltIns},
      {"record cut short", Word(0x1FFFF) + Word(1) + one.substr(0, 4000), kBuiltIns},
      {"other version", Word(0x20000) + Word(1) + one, kBuiltIns},
      {"no count", Word(0x1FFFF), kBuiltIns},
  };
  for (const Case& c : cases) {
    testsupport::WriteBinaryFile(appData_.File("repositories_conf.dat"), c.bytes);
    CObjectRepositoriesDlg dlg(host_, host_);
    dlg.Load();
    EXPECT_EQ(Names(dlg.GetList()), c.names) << c.what;
  }
  // A name filling its whole field is cut at the field's end, not read into the path.
  std::string full = RecordBytes("", "/p");
  // This leaves no zero between the name and the path that starts at byte 256. The loaded name
  // keeps 255 characters, as the last byte of the field goes to the terminator.
  full.replace(0, 256, std::string(256, 'n'));
  testsupport::WriteBinaryFile(appData_.File("repositories_conf.dat"), Word(0x1FFFF) + Word(1) + full);
  CObjectRepositoriesDlg dlg(host_, host_);
  dlg.Load();
  ASSERT_EQ(dlg.GetList().size(), 1u);
  EXPECT_EQ(std::string(dlg.GetList()[0].name), std::string(255, 'n'));
}

TEST_F(ObjectRepositoriesTest, CountsTxtFilesInAnyCaseButNoFolders) {
  const fs::path repo = appData_.dir() / "count";
  // This also creates the parent folder for the files below. Its own name ends in .txt, so a count
  // by name alone would give 3.
  fs::create_directories(repo / "d.txt");
  for (const char* name : {"a.TXT", "b.txt", "c.dat"}) testsupport::WriteBinaryFile(repo / name, "x");
  EXPECT_EQ(CountRepositoryObjects(repo.string()), 2);
  EXPECT_EQ(CountRepositoryObjects((appData_.dir() / "missing").string()), 0);
}

// Outer spaces are trimmed, and each byte outside the accepted set becomes an underscore before
// .txt is added. An empty result means that the designation gives no usable file name, so callers
// must check for it.
TEST(RepositoryFileNameTest, KeepsOnlySafeCharacters) {
  struct Case {
    const char* designation;
    const char* file;
  };
  // Dots are replaced like slashes, so "../x" cannot lead out of the folder. The accented letter
  // takes two bytes in UTF-8 and gives two underscores. Names of nothing but dots give an empty
  // result, not underscores.
  const Case cases[] = {
      {"  2024 AB1 ", "2024 AB1.txt"},
      {"P/2019 LD2", "P_2019 LD2.txt"},
      {"C\\2020 F3", "C_2020 F3.txt"},
      {"../x", "___x.txt"},
      {"(433) Eros-b_1", "(433) Eros-b_1.txt"},
      {"a:b*c?\"<>|", "a_b_c_____.txt"},
      {"\xc3\xa9t\xc3\xa9", "__t__.txt"},
      {"", ""},
      {"   ", ""},
      {".", ""},
      {"..", ""},
      {"...", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RepositoryFileName(c.designation), c.file) << c.designation;
}

// The three operations differ in reach: deleting contents empties the folder but keeps it and its
// list entry, removing drops the entry but keeps the files, and restoring resets the list without
// touching files.
TEST_F(ObjectRepositoriesTest, RemoveDeleteContentsAndRestoreTouchOnlyWhatTheySay) {
  CObjectRepositoriesDlg dlg(host_, host_);
  dlg.Load();
  ASSERT_TRUE(dlg.AddRepository("Comets", RepositoryFolder("Comets")));
  const fs::path comets = Dir() + "/repo_Comets";
  const fs::path archived = Dir() + "/repo_archived";
  fs::create_directories(comets / "sub");
  Put(comets / "c1.txt", "x");
  Put(archived / "a1.txt", "x");
  // Index 5 is the added entry, after the five built-ins. The subfolder is not counted.
  EXPECT_EQ(dlg.BuildRows()[5].NumObjects, 1);

  // Only the first question gets a queued answer; the later ones fall to the recorder's default,
  // which lets the operation go ahead.
  box_.QueueAnswers({kAnswerNo});
  EXPECT_FALSE(dlg.DeleteContents({"Comets"}));
  EXPECT_TRUE(fs::exists(comets / "c1.txt")) << "No keeps the files";
  ASSERT_TRUE(dlg.DeleteContents({"Comets"}));
  EXPECT_EQ(box_.Alerts().back().request.text,
            "Are you sure you wish to delete the contents of the selected repositories?");
  EXPECT_TRUE(fs::is_directory(comets));
  // An empty folder means that the subfolder went as well, not just the .txt files.
  EXPECT_TRUE(fs::is_empty(comets));

  // The folder was just emptied, so it needs a new file to show that removal keeps files.
  testsupport::WriteBinaryFile(comets / "c2.txt", "x");
  ASSERT_TRUE(dlg.RemoveRepositories({"Comets"}));
  EXPECT_EQ(box_.Alerts().back().request.text, "Are you sure you wish to remove the selected repositories from the list?");
  EXPECT_EQ(Names(dlg.GetList()), kBuiltIns);
  EXPECT_TRUE(fs::exists(comets / "c2.txt"));

  ASSERT_TRUE(dlg.AddRepository("Comets", comets.string()));
  ASSERT_TRUE(dlg.RestoreDefaults());
  EXPECT_EQ(Names(dlg.GetList()), kBuiltIns);
  EXPECT_TRUE(fs::exists(comets / "c2.txt"));
  EXPECT_TRUE(fs::exists(archived / "a1.txt"));
  CObjectRepositoriesDlg reread(host_, host_);
  reread.Load();
  EXPECT_EQ(Names(reread.GetList()), kBuiltIns) << "restoring writes the file";
  EXPECT_EQ(testsupport::ReadBinaryFile(appData_.File("repositories_conf.dat")).size(), 8u + 5u * 4352u);
}

// Mode 0 accepts the whole selection without a view, mode 1 has the user pick a file in one
// repository, and mode 2 only browses.
TEST_F(ObjectRepositoriesTest, OkInEachMode) {
  CObjectRepositoriesDlg dlg(host_, host_);
  dlg.Load();
  ASSERT_TRUE(dlg.AddRepository("Comets", "/data/comets"));
  dlg.SetMode(0);
  EXPECT_TRUE(dlg.Confirm({"archived", "Comets"}));
  ASSERT_EQ(dlg.GetSelection().size(), 2u);
  EXPECT_STREQ(dlg.GetSelection()[1].path, "/data/comets");
  EXPECT_TRUE(host_.views.empty());

  dlg.SetMode(1);
  EXPECT_FALSE(dlg.Confirm({})) << "nothing selected: nothing happens";
  EXPECT_TRUE(host_.views.empty());
  host_.viewChoice = "/data/comets/c.txt";
  // Only the first selected name is opened. "archived" stands earlier in the list, so the order of
  // the selection decides, not that of the list.
  EXPECT_TRUE(dlg.Confirm({"Comets", "archived"}));
  ASSERT_EQ(host_.views.size(), 1u);
  EXPECT_EQ(host_.views[0], (std::pair<int, std::string>{1, "/data/comets"}));
  EXPECT_EQ(dlg.GetChosenFile(), "/data/comets/c.txt");

  host_.viewCode = 0;
  EXPECT_FALSE(dlg.Confirm({"Comets"})) << "the view cancelled";

  dlg.SetMode(2);
  // The view confirms again, so the false below comes from the mode and not from a cancelled view.
  host_.viewCode = 1;
  EXPECT_FALSE(dlg.Confirm({"Comets"})) << "browsing keeps the window open";
  EXPECT_EQ(host_.views.back(), (std::pair<int, std::string>{0, "/data/comets"}));
}

TEST_F(ObjectRepositoriesTest, OpenInBrowserSaysWhenTheFolderIsMissing) {
  CObjectRepositoriesDlg dlg(host_, host_);
  dlg.Load();
  // Load creates no folders, so "archived" stays missing. The folder made here holds no files and
  // is still shown: existence decides, whatever the alert's wording suggests.
  fs::create_directories(Dir() + "/repo_recent");
  dlg.OpenInBrowser({"recent", "archived"});
  EXPECT_EQ(host_.shown, std::vector<std::string>{Dir() + "/repo_recent"});
  ASSERT_EQ(box_.Count(), 1u);
  EXPECT_EQ(box_.Alerts()[0].request.caption, "Info");
  EXPECT_EQ(box_.Alerts()[0].request.text, "The selected repository is empty");
}

TEST_F(ObjectRepositoriesTest, DownloadStartsTheJobAndEmptiesNoFolder) {
  CObjectRepositoriesDlg dlg(host_, host_);
  // A list whose "mpc_neocp_pccp" entry points at a folder of the user's.
  const fs::path users = appData_.dir() / "my_observations";
  Put(users / "keep.txt", "x");
  // The file must be in place before Load reads it. The entry shares its name with a built-in but
  // not its folder, so a download that went by the listed path would reach the user's files.
  testsupport::WriteBinaryFile(appData_.File("repositories_conf.dat"),
                               Word(0x1FFFF) + Word(1) + RecordBytes("mpc_neocp_pccp", users.string()));
  dlg.Load();
  Put(Dir() + "/repo_mpc_neocp_pccp/old.txt", "x");
  Put(Dir() + "/repo_mpc_recently_confirmed/old.txt", "x");
  int changes = 0;
  dlg.SetOnChanged([&] { ++changes; });
  dlg.DownloadConfirmationPages();
  // The job replaces the fixed folders' files once it has new ones; until then all stay.
  EXPECT_TRUE(fs::exists(users / "keep.txt"));
  EXPECT_EQ(CountRepositoryObjects(Dir() + "/repo_mpc_neocp_pccp"), 1);
  EXPECT_EQ(CountRepositoryObjects(Dir() + "/repo_mpc_recently_confirmed"), 1);
  EXPECT_EQ(host_.downloads, 1);
  EXPECT_EQ(changes, 1);
  // The table is rebuilt twice: once when the download is started and again when its message
  // arrives.
  dlg.HandleMessage(MSG_OBS_DOWNLOADED, 0, 0);
  EXPECT_EQ(changes, 2) << "a finished download rebuilds the table";
  EXPECT_EQ(box_.Count(), 0u);
}

TEST_F(ObjectRepositoriesTest, ElementUpdateNeedsALocalOrbitProgram) {
  CObjectRepositoriesDlg dlg(host_, host_);
  const fs::path program = appData_.dir() / "find_orb";
  struct Case {
    const char* what;
    int32_t mode;
    std::string path;
    const char* alert;  // null: the update starts
  };
  // The first case names a program that exists, so only the mode can cause the refusal.
  const Case cases[] = {
      {"online service", kFindOrbModeOnline, program.string(),
       "This operation require a local Find_Orb binary to be configured.\r\nGo to Settings->Find_Orb"},
      {"missing program", kFindOrbModeLocal, (appData_.dir() / "nothing").string(),
       "The specified path to the local Find_Orb binary does not appear to be valid."},
      {"local program", kFindOrbModeLocal, program.string(), nullptr},
  };
  Put(program, "#!/bin/sh\n");
  for (const Case& c : cases) {
    SETTINGS_FIND_ORB settings;
    SetFindOrbDefaults(&settings);
    settings.mode = c.mode;
    std::snprintf(settings.path, sizeof settings.path, "%s", c.path.c_str());
    // The dialog outlives all the cases and is not given the settings, so each update has to read
    // them from storage again.
    ASSERT_TRUE(WriteFindOrbSettings(settings));
    // Alerts and updates add up over the cases, so each case compares with the counts taken just
    // before its call.
    const size_t alerts = box_.Count();
    const int updates = host_.updates;
    dlg.UpdateOrbitalElements();
    if (c.alert) {
      ASSERT_EQ(box_.Count(), alerts + 1) << c.what;
      EXPECT_EQ(box_.Alerts().back().request.text, c.alert) << c.what;
      EXPECT_EQ(box_.Alerts().back().request.caption, "Error") << c.what;
      EXPECT_EQ(host_.updates, updates) << c.what;
    } else {
      EXPECT_EQ(box_.Count(), alerts) << c.what;
      EXPECT_EQ(host_.updates, updates + 1) << c.what;
    }
  }
  // The flag picks the element file: true opens the NEOCP one, false the RECENT one.
  dlg.EditElements(true);
  dlg.EditElements(false);
  EXPECT_EQ(host_.edited, (std::vector<std::string>{Dir() + "/MPCORB.NEOCP", Dir() + "/MPCORB.RECENT"}));
}

}  // namespace
