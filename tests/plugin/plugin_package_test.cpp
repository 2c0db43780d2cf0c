// Unpacking plug-in packages written by Python's zipfile: the entry-name rule, a good package with
// its modes, the replacement of an installed version, and damaged packages that must leave every
// folder as it was (hostile packages go through the download window's test).
#include <gtest/gtest.h>

#include <functional>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/main_thread.h"
#include "plugin/plugin_package.h"
#include "plugin/plugin_package_fixture.h"
#include "support/recording_status_sink.h"
#include "support/test_paths.h"

namespace plugintest {
namespace {

namespace fs = std::filesystem;

// Checks the rule that turns an entry name into a path below the top folder, then runs ExtractZip
// on archives built in a temporary tree. The fixture puts other files beside the target folder
// "pf" and a sibling folder outside, so comparing snapshots of the whole tree shows a change
// anywhere. Tests that need a broken archive write a good one first and then alter its bytes.
// After both success and refusal, no dot-named entry may remain in the plug-ins folder.
TEST(PackageEntryPathTest, OnlyEntriesBelowTheTopFolderAreInstalled) {
  struct Case {
    const char* name;
    bool folder;
    std::optional<std::string> expected;
  };
  // nullopt means refused, whereas the empty string is a valid answer: it is the top folder
  // itself. Backslashes count as separators and come back as "/", and the top folder's name is
  // compared with its letter case, so "PF/x" is refused.
  const Case cases[] = {
      {"pf/manifest.txt", false, "manifest.txt"},
      {"pf\\run\\scripts\\main.lua", false, "run/scripts/main.lua"},
      {"pf/run/", true, "run"},
      {"pf/", true, ""},
      {"pf", false, std::nullopt},  // a file in place of the top folder
      {"../x", false, std::nullopt},
      {"/x", false, std::nullopt},
      {"\\x", false, std::nullopt},
      {"..\\x", false, std::nullopt},
      {"pf/../../x", false, std::nullopt},
      {"pf/../other/x", false, std::nullopt},
      {"pf\\..\\other\\x", false, std::nullopt},
      {"pf/./x", false, std::nullopt},
      {"pf//x", false, std::nullopt},
      {"other/x", false, std::nullopt},
      {"PF/x", false, std::nullopt},
      {"pfx/x", false, std::nullopt},
      {"map_local_plugins.txt", false, std::nullopt},
      {"", false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PackageEntryPath(c.name, "pf", c.folder), c.expected) << c.name;
  }
}

class PackageExtractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    fs::create_directories(plugins_);
    // These neighbours of "pf" must survive any install, and the sibling file would show a write
    // that climbed out of the plug-ins folder.
    WriteFile(plugins_ / "map_local_plugins.txt", "<version>131071</version>\r\n");
    WriteFile(plugins_ / "kvp_notes.txt", "<a>1</a>\r\n");
    WriteFile(plugins_ / "other" / "manifest.txt", Manifest("Other", 7));
    WriteFile(sibling_ / "keep.txt", "outside the plug-in folder\n");
  }
  // Installs the package `entries` as "pf"; whether ExtractZip said so.
  bool Extract(const std::vector<ZipPackageEntry>& entries) {
    testsupport::WriteZipPackage(zip_, entries);
    return ExtractZip(zip_.string(), plugins_.string(), "pf");
  }
  std::vector<std::string> HiddenEntries() const {
    std::vector<std::string> hidden;
    for (const std::string& name : testsupport::FolderEntries(plugins_)) {
      if (name[0] == '.') hidden.push_back(name);
    }
    return hidden;
  }

  // Has to stay the first member, because the initializers of the three paths below use it.
  testsupport::TempDir root_;
  fs::path plugins_ = root_ / "plugins";
  fs::path sibling_ = root_ / "sibling";
  fs::path zip_ = root_ / "package.zip";
};

TEST_F(PackageExtractTest, AGoodPackageLandsInItsFolderWithoutExecuteBits) {
  ASSERT_TRUE(Extract(GoodPackage("pf", "Probe", "1.2", "host.log('ran')\n")));
  const auto tree = TreeSnapshot(plugins_ / "pf");
  // The five entries are manifest.txt, run, run/component.txt, run/scripts and
  // run/scripts/main.lua. The package has no entry for either subfolder, so both are created from
  // the file names.
  ASSERT_EQ(tree.size(), 5u);
  EXPECT_EQ(tree.at("manifest.txt").substr(0, 10), "file 0644 ");
  // Every entry is stored with mode 0755, so 0644 here shows that the stored mode is not simply
  // applied to files.
  EXPECT_EQ(tree.at("run/scripts/main.lua"), "file 0644 host.log('ran')\n");
  EXPECT_EQ(tree.at("run"), "dir 0755");
  EXPECT_EQ(tree.at("run/scripts"), "dir 0755");
  struct stat st {};
  // The snapshot lists only what lies below its root, so the mode of "pf" itself needs its own
  // check.
  ASSERT_EQ(::stat((plugins_ / "pf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  EXPECT_TRUE(HiddenEntries().empty());
}

TEST_F(PackageExtractTest, ANewVersionReplacesTheInstalledFolderWhole) {
  WriteFile(plugins_ / "pf" / "manifest.txt", Manifest("Probe", 4242));
  // The new package has no file of this name, so its absence afterwards shows that the folder is
  // replaced and not merged.
  WriteFile(plugins_ / "pf" / "old_only.lua", "-- dropped with the old version\n");
  ASSERT_TRUE(Extract(GoodPackage("pf", "Probe", "2.0", "-- new\n")));
  EXPECT_FALSE(fs::exists(plugins_ / "pf" / "old_only.lua"));
  EXPECT_NE(testsupport::ReadBinaryFile(plugins_ / "pf" / "manifest.txt").find("<plugin_version>2.0<"), std::string::npos);
  EXPECT_TRUE(HiddenEntries().empty());
}

TEST_F(PackageExtractTest, ADamagedEntryLeavesTheInstalledVersion) {
  WriteFile(plugins_ / "pf" / "manifest.txt", Manifest("Probe", 4242));
  std::vector<ZipPackageEntry> entries = GoodPackage("pf", "Probe", "3.0", "-- new\n");
  // Added last, so the damage comes after entries that unpack well; those must not reach the
  // installed folder either.
  entries.push_back({.name = "pf/data.bin", .data = std::string(4000, 'Q') + "tail"});
  testsupport::WriteZipPackage(zip_, entries);
  std::string bytes = testsupport::ReadBinaryFile(zip_);
  const size_t name = bytes.find("pf/data.bin");  // the local header's name, then the data
  ASSERT_NE(name, std::string::npos);
  // "pf/data.bin" has 11 characters, so this is the third byte after the name. XOR with a non-zero
  // value always changes it, and the headers stay intact, so the archive still opens and only this
  // entry's data is bad.
  bytes[name + 11 + 2] = static_cast<char>(bytes[name + 11 + 2] ^ 0x5A);
  testsupport::WriteBinaryFile(zip_, bytes);
  // Taken after the archive was altered, because package.zip lies in the same tree and would
  // otherwise count as a change.
  const auto before = TreeSnapshot(root_.path());
  testsupport::RecordingStatusSink status;
  EXPECT_FALSE(ExtractZip(zip_.string(), plugins_.string(), "pf"));
  EXPECT_EQ(TreeSnapshot(root_.path()), before);
  ASSERT_EQ(status.Count(), 1u);
  // The message names the place where the file would have ended up in the installed folder.
  EXPECT_EQ(status.Lines()[0].text, "Failed to extract [" + (plugins_ / "pf" / "data.bin").string() + "]");
  EXPECT_TRUE(HiddenEntries().empty());
}

TEST_F(PackageExtractTest, AFileThatIsNoArchiveFails) {
  testsupport::WriteBinaryFile(zip_, "<html>not a zip</html>");
  const auto before = TreeSnapshot(root_.path());
  EXPECT_FALSE(ExtractZip(zip_.string(), plugins_.string(), "pf"));
  EXPECT_EQ(TreeSnapshot(root_.path()), before);
}

TEST_F(PackageExtractTest, APackagePastItsEntryOrSizeLimitIsRefusedWhole) {
  WriteFile(plugins_ / "pf" / "manifest.txt", Manifest("Probe", 4242));
  std::vector<ZipPackageEntry> many = GoodPackage("pf", "Probe", "4.0", "-- new\n");
  // Stops at one entry over the limit. The current size goes into each file name, so no two names
  // are the same.
  while (static_cast<int64_t>(many.size()) <= kMaxPackageEntries) {
    many.push_back({.name = "pf/many/" + std::to_string(many.size()) + ".txt", .data = "x"});
  }
  // A small archive that says it unpacks to 2 GB: its central directory's size of the entry.
  std::vector<ZipPackageEntry> large = GoodPackage("pf", "Probe", "4.0", "-- new\n");
  large.push_back({.name = "pf/large.bin", .data = "small"});
  testsupport::WriteZipPackage(zip_, large);
  std::string largeBytes = testsupport::ReadBinaryFile(zip_);
  // The name occurs in the local header and again in the central directory, so the last occurrence
  // is the central one. Its fixed header takes 46 bytes before the name, and starting 60 bytes
  // back is enough to meet the signature.
  const size_t central = largeBytes.find("PK\x01\x02", largeBytes.rfind("pf/large.bin") - 60);
  ASSERT_NE(central, std::string::npos);
  // Offset 24 of a central header holds the unpacked size, low byte first. FF FF FF 7F gives
  // 0x7FFFFFFF, or 2,147,483,647 bytes, far over the 64 MB limit although the data is only
  // "small".
  for (int i = 0; i < 4; ++i) largeBytes[central + 24 + i] = static_cast<char>(i == 3 ? 0x7F : 0xFF);

  struct Case {
    const char* what;
    // Both cases use the same archive path, so each writes its package only when its turn comes.
    std::function<void()> write;
    std::string reason;
  } cases[] = {
      {"entries", [&] { testsupport::WriteZipPackage(zip_, many); },
       "The package holds " + std::to_string(many.size()) + " entries, more than 2000"},
      {"size", [&] { testsupport::WriteBinaryFile(zip_, largeBytes); }, "The package unpacks to more than 64 MB"},
  };
  for (const Case& c : cases) {
    c.write();
    const auto before = TreeSnapshot(root_.path());
    testsupport::RecordingStatusSink status;
    EXPECT_FALSE(ExtractZip(zip_.string(), plugins_.string(), "pf")) << c.what;
    EXPECT_EQ(TreeSnapshot(root_.path()), before) << c.what;
    ASSERT_GE(status.Count(), 1u) << c.what;
    EXPECT_EQ(status.Lines()[0].text, c.reason) << c.what;
    EXPECT_TRUE(HiddenEntries().empty()) << c.what;
  }
}

}  // namespace
}  // namespace plugintest
