/*
 * Checks that a destination file changes only when a write is committed, that failed writes are
 * reported, and that leftover temporary files can be recognised by name. The tests compare file
 * contents and count directory entries, so a stray temporary file shows up as a wrong count. The
 * failure observer and the injected fault are set through free functions and stay in force across
 * calls, so the test that sets them also clears them with null.
 */
#include "core/atomic_file_writer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ReadBinaryFile;
using testsupport::WriteBinaryFile;

TEST(AtomicFileWriter, FailedOrAbandonedWriteKeepsThePreviousFile) {
  testsupport::TempDir tmp;
  const fs::path path = tmp / "settings.dat";
  WriteBinaryFile(path, "previous");
  {
    // The writer leaves scope without a Commit, so its destructor must discard the seven bytes and
    // remove its temporary file.
    AtomicFileWriter writer(path.string());
    ASSERT_TRUE(writer.IsOpen());
    ASSERT_TRUE(writer.Write("partial", 7));
    EXPECT_EQ(ReadBinaryFile(path), "previous") << "nothing replaces the file before Commit";
  }
  EXPECT_EQ(ReadBinaryFile(path), "previous");
  // One entry means only settings.dat is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);

  std::string error;
  EXPECT_FALSE(WriteFileAtomic((tmp / "no_folder" / "x.dat").string(), {}, &error));
  EXPECT_FALSE(error.empty());

  const uint8_t bytes[] = {1, 2, 3};
  EXPECT_TRUE(WriteFileAtomic(path.string(), bytes));
  EXPECT_EQ(ReadBinaryFile(path), std::string("\x01\x02\x03"));
}

// Every failed write reaches the observer once, with the destination and the system's reason; a
// fault injected for one destination fails only its commit, leaving the previous file whole.
TEST(AtomicFileWriter, FailedWritesReachTheObserver) {
  testsupport::TempDir tmp;
  const fs::path full = tmp / "full.dat";
  const fs::path fine = tmp / "fine.dat";
  WriteBinaryFile(full, "previous");
  std::vector<std::pair<std::string, std::string>> told;
  // The lambda holds a reference to the local told, so the observer has to be removed before this
  // test returns.
  SetWriteFailureObserver([&told](const std::string& path, const std::string& error) { told.emplace_back(path, error); });
  // The hook returns an errno value to fail the commit with, or 0 to let it proceed.
  SetWriteFaultForTesting([&full](const std::string& path) { return path == full.string() ? ENOSPC : 0; });
  const std::string bytes = "new";
  const std::span<const uint8_t> span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(full.string(), span, &error));
  EXPECT_TRUE(WriteFileAtomic(fine.string(), span));
  EXPECT_FALSE(WriteFileAtomic((tmp / "no" / "such.dat").string(), span));
  SetWriteFaultForTesting(nullptr);
  EXPECT_TRUE(WriteFileAtomic(full.string(), span));
  SetWriteFailureObserver(nullptr);
  // With no observer set, this failure is not recorded, and told keeps its two entries.
  EXPECT_FALSE(WriteFileAtomic((tmp / "no" / "such.dat").string(), span));

  EXPECT_EQ(error, "cannot write " + full.string() + ": No space left on device");
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0], std::make_pair(full.string(), error));
  EXPECT_EQ(told[1].first, (tmp / "no" / "such.dat").string());
  EXPECT_NE(told[1].second.find("No such file or directory"), std::string::npos) << told[1].second;
  EXPECT_EQ(ReadBinaryFile(full), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 2);
}

// Only the temporary file of a writer that has ended is left over for good; its destination's
// name comes with it.
TEST(AtomicFileWriter, TellsTheTemporaryFilesOfEndedWriters) {
  // A child that exits at once and is reaped by waitpid supplies the id of an ended process;
  // unreaped, it would still exist as a zombie.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  const std::string dead = std::to_string(child);
  const std::string self = std::to_string(getpid());
  // The name is split at the last ".tmp-", so the third row gives a.tmp-b and not a. An empty
  // destination, a missing counter or a non-numeric id is not accepted.
  const struct {
    std::string name;
    bool stale;
    std::string target;
  } cases[] = {
      {"done.txt.tmp-" + dead + "-0", true, "done.txt"},
      {".night_o.tmp-" + dead + "-12", true, ".night_o"},
      {"a.tmp-b.tmp-" + dead + "-3", true, "a.tmp-b"},
      {"done.txt.tmp-" + self + "-0", false, ""},  // this process is still writing it
      {"done.txt.tmp-1-0", false, ""},            // process 1 always runs
      {"done.txt.tmp-" + dead, false, ""},
      {"done.txt.tmp-" + dead + "-", false, ""},
      {"done.txt.tmp-x-0", false, ""},
      {".tmp-" + dead + "-0", false, ""},
      {"done.txt", false, ""},
  };
  for (const auto& c : cases) {
    std::string target;
    EXPECT_EQ(IsStaleWriteTemp(c.name, &target), c.stale) << c.name;
    EXPECT_EQ(target, c.target) << c.name;
  }
}

}  // namespace
