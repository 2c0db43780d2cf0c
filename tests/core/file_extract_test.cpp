/*
 * Compresses and extracts real files in a temporary folder through FileExtract. On success one
 * file replaces the other: compression leaves just the .gz and extraction just the plain file. A
 * failure returns false with a text in the error string, and a failed extraction must not leave an
 * older output that a caller could take for fresh data.
 */
#include "core/file_extract.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/file_utils.h"
#include "platform/child_process.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

using testsupport::WriteBinaryFile;

// The result of the read is ignored because a failed read leaves the text empty, which the
// callers' checks then catch.
std::string ReadViaTextFile(const fs::path& path) {
  std::string text;
  ReadTextFile(path.string(), text);
  return text;
}

TEST(FileExtract, CompressThenExtractRoundTrips) {
  testsupport::TempDir tmp;
  std::string content;
  for (int i = 0; i < 5000; ++i) content += "line " + std::to_string(i) + "\n";
  // A leading "-" must not be taken for an option of the tools.
  const fs::path plain = tmp / "-MPCORB.DAT";
  WriteBinaryFile(plain, content);

  std::string error;
  ASSERT_TRUE(FileExtract::CompressFile(plain.string(), &error)) << error;
  EXPECT_FALSE(fs::exists(plain));
  const fs::path packed = tmp / "-MPCORB.DAT.gz";
  ASSERT_TRUE(fs::exists(packed));
  const std::string gz = ReadViaTextFile(packed);
  ASSERT_GE(gz.size(), 2u);
  // The gzip magic bytes. Without the cast, 0x8B would compare as -117 where char is signed.
  EXPECT_EQ(static_cast<unsigned char>(gz[0]), 0x1F);
  EXPECT_EQ(static_cast<unsigned char>(gz[1]), 0x8B);
  EXPECT_LT(gz.size(), content.size());

  // Python's gzip module reads what gzip wrote.
  const auto check = platform::ChildProcess::Run(
      {"/usr/bin/python3", "-c", "import gzip,sys; sys.stdout.write(gzip.open(sys.argv[1]).read().decode())",
       packed.string()});
  ASSERT_TRUE(check.Succeeded()) << check.err;
  EXPECT_EQ(check.out, content);

  // The extraction has to recreate the plain file, since compression removed it.
  ASSERT_TRUE(FileExtract::ExtractFile(packed.string(), &error)) << error;
  EXPECT_FALSE(fs::exists(packed));
  EXPECT_EQ(ReadViaTextFile(plain), content);
}

TEST(FileExtract, MissingInputIsReported) {
  testsupport::TempDir tmp;
  std::string error;
  EXPECT_FALSE(FileExtract::ExtractFile((tmp / "none.gz").string(), &error));
  EXPECT_NE(error.find("none.gz"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(FileExtract::CompressFile((tmp / "none").string(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(FileExtract::ExtractFile((tmp / "notes.txt").string(), &error)) << "not a .gz name";
}

TEST(FileExtract, StaleOutputIsNotTakenForSuccess) {
  testsupport::TempDir tmp;
  WriteBinaryFile(tmp / "CometEls.txt", "stale elements from last week");
  // The input exists and has the right name, so the failure comes from its content.
  WriteBinaryFile(tmp / "CometEls.txt.gz", "this is not gzip data");
  std::string error;
  EXPECT_FALSE(FileExtract::ExtractFile((tmp / "CometEls.txt.gz").string(), &error));
  EXPECT_FALSE(error.empty());
  // The old text must be gone even though nothing new took its place.
  EXPECT_FALSE(fs::exists(tmp / "CometEls.txt"));
}

}  // namespace
