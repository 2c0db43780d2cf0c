// The photometry repository's files: which files are entries (headers written by hand), the next
// entry number, the folder names, and a rename that touches only the name bytes.
#include "lightcurve/photo_repo_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace {

using testsupport::TempDir;

// Version word, set count, 256-byte name, then `tail` further bytes.
std::vector<uint8_t> RepoHeaderBytes(int32_t version, uint32_t sets, const std::string& name, size_t tail = 0) {
  std::vector<uint8_t> bytes(8 + 256 + tail, 0);
  testsupport::PutBytesAt(bytes, 0, version);
  testsupport::PutBytesAt(bytes, 4, sets);
  for (size_t i = 0; i < name.size(); ++i) bytes[8 + i] = static_cast<uint8_t>(name[i]);
  for (size_t i = 0; i < tail; ++i) bytes[264 + i] = static_cast<uint8_t>(0xA0 + i % 16);
  return bytes;
}

TEST(PhotoRepoFilesTest, OnlyEntryFilesAreListedInNumberOrder) {
  TempDir dir;
  EXPECT_TRUE(ListPhotoRepoEntries(dir.str()).empty());
  EXPECT_EQ(NextPhotoRepoNumber(dir.str()), 300);
  EXPECT_EQ(NextPhotoRepoNumber((dir / "missing").string()), 300);

  testsupport::WriteBytes(dir / "305.pho", RepoHeaderBytes(0x20002, 4, "Eros night 2"));
  testsupport::WriteBytes(dir / "300.pho", RepoHeaderBytes(0x1FFFF, 1, "Eros night 1"));
  // Not entries: a number below 300, an unknown version, a text file, a short header, too many
  // sets, and a directory named like an entry.
  testsupport::WriteBytes(dir / "12.pho", RepoHeaderBytes(0x20002, 1, "too low"));
  testsupport::WriteBytes(dir / "400.pho", RepoHeaderBytes(0x20003, 1, "newer"));
  testsupport::WriteBinaryFile(dir / "notes.txt", "300 Eros\n");
  std::vector<uint8_t> shortHeader = RepoHeaderBytes(0x20000, 1, "short");
  shortHeader.resize(100);
  testsupport::WriteBytes(dir / "401.pho", shortHeader);
  testsupport::WriteBytes(dir / "402.pho", RepoHeaderBytes(0x20000, 1000000, "huge"));
  std::filesystem::create_directory(dir / "500.pho");

  const std::vector<PHOTO_REPO> entries = ListPhotoRepoEntries(dir.str());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].ident, 300);
  EXPECT_STREQ(entries[0].name, "Eros night 1");
  EXPECT_EQ(entries[0].numSets, 1);
  EXPECT_EQ(entries[1].ident, 305);
  EXPECT_EQ(entries[1].numSets, 4);
  EXPECT_FALSE(entries[1].selected);
  EXPECT_EQ(entries[1].num, -1);
  EXPECT_EQ(NextPhotoRepoNumber(dir.str()), 306);
}

TEST(PhotoRepoFilesTest, RenameRewritesOnlyTheNameBytes) {
  TempDir dir;
  const std::string path = (dir / "301.pho").string();
  const std::vector<uint8_t> before = RepoHeaderBytes(0x20000, 3, "An old and rather long entry name", 40);
  testsupport::WriteBytes(path, before);
  // The header's set count differs from what a listing made earlier may hold: it stays.
  ASSERT_TRUE(RewritePhotoRepoName(path, "New"));
  std::vector<uint8_t> expected = before;
  for (size_t i = 8; i < 264; ++i) expected[i] = 0;
  expected[8] = 'N';
  expected[9] = 'e';
  expected[10] = 'w';
  EXPECT_EQ(testsupport::ReadBytes(path), expected);

  // A name of more than 255 bytes keeps its terminating NUL.
  ASSERT_TRUE(RewritePhotoRepoName(path, std::string(300, 'x')));
  const std::vector<uint8_t> after = testsupport::ReadBytes(path);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after[8 + 254], 'x');
  EXPECT_EQ(after[8 + 255], 0);
  EXPECT_EQ(std::vector<uint8_t>(after.begin() + 264, after.end()), std::vector<uint8_t>(before.begin() + 264, before.end()));

  EXPECT_FALSE(RewritePhotoRepoName((dir / "302.pho").string(), "missing"));
  testsupport::WriteBinaryFile(dir / "303.pho", "plain text, not a dataset");
  EXPECT_FALSE(RewritePhotoRepoName((dir / "303.pho").string(), "x"));
  EXPECT_EQ(testsupport::ReadBinaryFile(dir / "303.pho"), "plain text, not a dataset");
}

TEST(PhotoRepoFilesTest, FolderNamesAndNameComparison) {
  const struct {
    const char* name;
    bool valid;
  } cases[] = {{"Eros 2019", true}, {"a_b-c", true}, {".", false}, {"/", false}, {"a/b", false},
               {"<main>", false}, {"caf\xc3\xa9", false}, {"tab\there", false}};
  for (const auto& c : cases) EXPECT_EQ(IsValidPhotoRepoFolderName(c.name), c.valid) << c.name;
  EXPECT_TRUE(IsPhotoRepoMainName(""));
  EXPECT_TRUE(IsPhotoRepoMainName("<main>"));
  EXPECT_FALSE(IsPhotoRepoMainName("main"));
  EXPECT_TRUE(PhotoRepoNamesEqual("EROS Night", "eros night"));
  EXPECT_FALSE(PhotoRepoNamesEqual("Eros", "Eros "));

  TempDir dir;
  EXPECT_EQ(ListPhotoRepoFolders((dir / "missing").string()), std::vector<std::string>{"<main>"});
  std::filesystem::create_directory(dir / "Night 1");
  testsupport::WriteBinaryFile(dir / "300.pho", "x");
  std::filesystem::create_directories(dir / "Night 1" / "deeper");
  EXPECT_EQ(ListPhotoRepoFolders(dir.str()), (std::vector<std::string>{"<main>", "Night 1"}));
}

}  // namespace
