#include "core/atomic_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
    AtomicFileWriter writer(path.string());
    ASSERT_TRUE(writer.IsOpen());
    ASSERT_TRUE(writer.Write("partial", 7));
    EXPECT_EQ(ReadBinaryFile(path), "previous") << "nothing replaces the file before Commit";
  }
  EXPECT_EQ(ReadBinaryFile(path), "previous");
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);

  std::string error;
  EXPECT_FALSE(WriteFileAtomic((tmp / "no_folder" / "x.dat").string(), {}, &error));
  EXPECT_FALSE(error.empty());

  const uint8_t bytes[] = {1, 2, 3};
  EXPECT_TRUE(WriteFileAtomic(path.string(), bytes));
  EXPECT_EQ(ReadBinaryFile(path), std::string("\x01\x02\x03"));
}

}  // namespace
