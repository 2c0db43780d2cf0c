/*
 * Exercises the file helpers against real folders, links, pipes and permissions, and the line
 * helpers against small buffers. Each file-system test works in its own temporary folder, so
 * leftovers from one cannot affect another. Much of the checking is about failure: which inputs
 * are refused, what the outputs hold afterwards, and that existing files stay as they were.
 */
#include "core/file_utils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

using testsupport::WriteBinaryFile;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
// read the caller compares an empty string.
std::string ReadTextChecked(const fs::path& path) {
  std::string text;
  EXPECT_TRUE(ReadTextFile(path.string(), text)) << path;
  return text;
}

TEST(FileUtils, CreateDirOnlyMakesOneMissingLevel) {
  testsupport::TempDir tmp;
  const std::string file = (tmp / "file").string();
  WriteBinaryFile(file, "keep");
  // A folder that already exists counts as success, but a file with that name is a failure and
  // keeps its content.
  EXPECT_TRUE(CreateDir(tmp.str()));
  EXPECT_FALSE(CreateDir(file));
  EXPECT_EQ(ReadTextChecked(file), "keep");
  // With the parent missing the call fails, and it must not create the parent on the way.
  EXPECT_FALSE(CreateDir((tmp / "missing" / "child").string()));
  EXPECT_FALSE(DirExists((tmp / "missing").string()));
  EXPECT_TRUE(CreateDir((tmp / "new").string()));
  EXPECT_TRUE(DirExists((tmp / "new").string()));
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(DirExists(file));
  EXPECT_FALSE(FileExists((tmp / "none").string()));
}

TEST(FileUtils, DirectoryContentsListsNamesAndCanLeaveFoldersOut) {
  testsupport::TempDir dir;
  std::ofstream(dir / "a.fits") << "x";
  std::ofstream(dir / ".hidden") << "x";
  fs::create_directory(dir / "sub");
  fs::create_directory_symlink(dir / "sub", dir / "link_to_sub");
  fs::create_symlink(dir / "gone", dir / "dangling");
  // The file system gives names in no fixed order, so both sides are compared sorted.
  auto sorted = [](std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  };
  // The flag tells an empty folder from one that could not be listed, as both return an empty
  // vector.
  bool listed = false;
  EXPECT_EQ(sorted(GetDirectoryContents(dir.str(), false, &listed)),
            (std::vector<std::string>{".hidden", "a.fits", "dangling", "link_to_sub", "sub"}));
  EXPECT_TRUE(listed);
  // A link to a folder counts as a folder; a dangling link does not.
  EXPECT_EQ(sorted(GetDirectoryContents(dir.str(), true)), (std::vector<std::string>{".hidden", "a.fits", "dangling"}));
  fs::create_directory(dir / "empty");
  EXPECT_TRUE(GetDirectoryContents((dir / "empty").string(), false, &listed).empty());
  EXPECT_TRUE(listed);
  // Nothing to list: empty, and not listed.
  for (const std::string& path : {std::string(), (dir / "missing").string(), (dir / "a.fits").string()}) {
    // Set to true first, so the call has to clear it itself.
    listed = true;
    EXPECT_TRUE(GetDirectoryContents(path, false, &listed).empty()) << path;
    EXPECT_FALSE(listed) << path;
  }
}

// The auto-run and the linker read what they list: only regular files (or links to them) qualify.
TEST(FileUtils, OnlyRegularFilesAndLinksToThemAreRegularFiles) {
  testsupport::TempDir dir;
  std::ofstream(dir / "a.fits") << "x";
  fs::create_directory(dir / "sub");
  fs::create_symlink(dir / "a.fits", dir / "link_to_file");
  fs::create_symlink(dir / "gone", dir / "dangling");
  // Opening a pipe for reading can block until something writes to it, so a pipe must not pass as
  // a readable file although it exists.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  const std::pair<const char*, bool> cases[] = {{"a.fits", true},  {"link_to_file", true}, {"sub", false},
                                                {"dangling", false}, {"pipe", false},       {"missing", false}};
  for (const auto& [name, regular] : cases) EXPECT_EQ(IsRegularFile((dir / name).string()), regular) << name;
  EXPECT_FALSE(IsRegularFile(""));
}

TEST(FileUtils, DeleteDirEmptiesAndOptionallyRemoves) {
  testsupport::TempDir tmp;
  const fs::path dir = tmp / "work";
  fs::create_directories(dir / "sub" / "deeper");
  WriteBinaryFile(dir / "a.txt", "a");
  WriteBinaryFile(dir / "sub" / "deeper" / "b.txt", "b");
  WriteBinaryFile(tmp / "outside.txt", "stays");
  // The link points outside the folder, so following it during the deletion would destroy a file
  // that must stay.
  fs::create_symlink(tmp / "outside.txt", dir / "link");

  // With false the folder itself survives, empty; with true it goes as well.
  EXPECT_TRUE(DeleteDir(dir.string(), false));
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_EQ(ReadTextChecked(tmp / "outside.txt"), "stays") << "a link's target is not removed";

  EXPECT_TRUE(DeleteDir(dir.string(), true));
  EXPECT_FALSE(fs::exists(dir));
  // A folder that is already gone is reported as a failure, and so is a path that names a file.
  EXPECT_FALSE(DeleteDir(dir.string(), true));
  EXPECT_FALSE(DeleteDir((tmp / "outside.txt").string(), true));
  EXPECT_TRUE(fs::exists(tmp / "outside.txt"));
}

TEST(FileUtils, CanAccessPathChecksTypeAndPermission) {
  testsupport::TempDir tmp;
  const fs::path plain = tmp / "notes.txt";
  const fs::path tool = tmp / "orbit_tool";
  WriteBinaryFile(plain, "text");
  WriteBinaryFile(tool, "#!/bin/sh\n");
  // Permissions are set explicitly so that the outcome does not depend on the umask.
  fs::permissions(plain, fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(tool, fs::perms::owner_all);
  struct Case {
    fs::path path;
    bool wantDir;
    bool ok;
    int code;
    const char* description;
  };
  // The type is judged before the permission: a folder where a file is wanted gives 4, as a
  // missing path does, and 513 is left for an existing file without execute permission.
  const Case cases[] = {
      {tmp.path(), true, true, 0, ""},
      {tool, false, true, 0, ""},
      {tmp.path(), false, false, 4, "Path not found (or wrong type)."},
      {tool, true, false, 4, "Path not found (or wrong type)."},
      {tmp / "missing", false, false, 4, "Path not found (or wrong type)."},
      {plain, false, false, 513, "File is not executable (or not permitted)."},
  };
  for (const Case& c : cases) {
    PathAccessError error;
    EXPECT_EQ(CanAccessPath(c.path.string(), c.wantDir, &error), c.ok) << c.path;
    EXPECT_EQ(error.code, c.code) << c.path;
    EXPECT_EQ(error.description, c.description) << c.path;
    // The error argument is optional and must not change the answer.
    EXPECT_EQ(CanAccessPath(c.path.string(), c.wantDir, nullptr), c.ok) << "no place for the error";
  }
}

TEST(FileUtils, CopyFileOverwriteReplacesOnlyOnSuccess) {
  testsupport::TempDir tmp;
  const fs::path src = tmp / "src.bin";
  const fs::path dst = tmp / "dst.bin";
  std::string payload(200000, '\0');
  // As 7 is odd, the pattern runs through all 256 byte values, zeros and line ends included, so a
  // copy that treated the data as text would show.
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7);
  WriteBinaryFile(src, payload);
  WriteBinaryFile(dst, "old");
  EXPECT_TRUE(CopyFileOverwrite(src.string(), dst.string()));
  EXPECT_EQ(ReadTextChecked(dst), payload);

  WriteBinaryFile(dst, "old");
  // A failed copy must leave the old destination intact, so it cannot be emptied before the source
  // is known to be readable.
  EXPECT_FALSE(CopyFileOverwrite((tmp / "missing").string(), dst.string()));
  EXPECT_EQ(ReadTextChecked(dst), "old");
  // The two entries are the source and the destination.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 2)
      << "no temporary file is left behind";
}

TEST(FileUtils, ReadTextFileFailsWithEmptyOutput) {
  testsupport::TempDir tmp;
  // Starts with old text to show that a failed read clears the output.
  std::string out = "stale";
  EXPECT_FALSE(ReadTextFile((tmp / "missing").string(), out));
  EXPECT_EQ(out, "");
  out = "stale";
  EXPECT_FALSE(ReadTextFile(tmp.str(), out));
  EXPECT_EQ(out, "");
  // The explicit length is needed because a plain literal would end at the zero byte. The carriage
  // return must come back untranslated.
  WriteBinaryFile(tmp / "t.txt", std::string("a\0b\r\n", 5));
  EXPECT_TRUE(ReadTextFile((tmp / "t.txt").string(), out));
  EXPECT_EQ(out, std::string("a\0b\r\n", 5));
}

TEST(FileUtils, ReadLineFromMemoryActsLikeAFileLineReader) {
  const char* text = "a\nb";
  const char* cursor = text;
  char buf[16];
  // Each call moves the cursor past what it returned. The line end stays in the text, the last
  // line may lack one, and null marks the end.
  ASSERT_NE(ReadLineFromMemory(buf, sizeof buf, &cursor), nullptr);
  EXPECT_STREQ(buf, "a\n");
  ASSERT_NE(ReadLineFromMemory(buf, sizeof buf, &cursor), nullptr);
  EXPECT_STREQ(buf, "b");
  EXPECT_EQ(ReadLineFromMemory(buf, sizeof buf, &cursor), nullptr);

  const char* longLine = "abcdefgh\n";
  cursor = longLine;
  // Four bytes hold three characters and the terminator, so a long line arrives in pieces, abc and
  // then def, with nothing lost between calls.
  char small[4];
  ASSERT_NE(ReadLineFromMemory(small, sizeof small, &cursor), nullptr);
  EXPECT_STREQ(small, "abc");
  ASSERT_NE(ReadLineFromMemory(small, sizeof small, &cursor), nullptr);
  EXPECT_STREQ(small, "def");
  cursor = longLine;
  // One byte has room for the terminator alone, so the call returns null and leaves the cursor
  // where it was.
  EXPECT_EQ(ReadLineFromMemory(small, 1, &cursor), nullptr);
  EXPECT_EQ(cursor, longLine);
}

TEST(FileUtils, LineEndsAndBoundedCopies) {
  // At most one line end is removed, with \r\n counted as one: x\n\n keeps its first \n, and x\n\r
  // loses just the \r.
  const struct {
    const char* in;
    const char* out;
  } ends[] = {{"x\r\n", "x"}, {"x\n", "x"}, {"x\r", "x"}, {"x\n\n", "x\n"}, {"x\n\r", "x\n"}, {"", ""}};
  for (const auto& c : ends) {
    char buf[8];
    std::strcpy(buf, c.in);
    StripLineEnd(buf);
    EXPECT_STREQ(buf, c.out) << "input length " << std::strlen(c.in);
  }
  // Filled without a terminator, so the copy has to write its own. Six bytes keep five characters
  // of the long word.
  char dst[6] = {'z', 'z', 'z', 'z', 'z', 'z'};
  CopyTextBounded(dst, "observatory", sizeof dst);
  EXPECT_STREQ(dst, "obser");
  CopyTextBounded(dst, "ab", sizeof dst);
  EXPECT_STREQ(dst, "ab");
  CopyTextBounded(dst, "ab", 1);
  EXPECT_STREQ(dst, "");
  dst[0] = 'q';
  CopyTextBounded(dst, "ab", 0);
  EXPECT_EQ(dst[0], 'q') << "a zero-size buffer is not written";
}

}  // namespace
