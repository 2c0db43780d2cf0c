// Upload series: payload bytes, progress after each stored file, and a file that cannot be read.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "cluster/node_protocol.h"
#include "cluster/node_upload_series.h"
#include "cluster/scripted_node.h"
#include "support/test_paths.h"

namespace {

class NodeUploadSeriesTest : public ::testing::Test {
 protected:
  NODE_UPLOAD_FILE Put(const std::string& name, const std::string& content) {
    const auto path = dir_ / name;
    // The stream is a temporary, so the content is on disk before the upload record is made from
    // the path.
    std::ofstream(path, std::ios::binary) << content;
    return MakeNodeUploadFile(path.string(), name, 2460000.5);
  }
  std::vector<NODE_UPLOAD_FILE> PutFiles(int count) {
    std::vector<NODE_UPLOAD_FILE> files;
    // File k holds k + 1 copies of the letter 'a' + k, so f0 is "a" and f2 is "ccc": no two files
    // share a size or content.
    for (int k = 0; k < count; ++k) files.push_back(Put("f" + std::to_string(k) + ".fits", std::string(k + 1, 'a' + k)));
    return files;
  }
  testsupport::TempDir dir_;
};

TEST_F(NodeUploadSeriesTest, PayloadIsHeaderThenTheFileBytes) {
  std::vector<NODE_UPLOAD_FILE> files{Put("a.fits", "first"), Put("b.fits", "second!")};
  NodeUploadSeries series("ds_20261217_071300", files);
  std::vector<uint8_t> payload;
  ASSERT_TRUE(series.PreparePayload(payload));
  ASSERT_EQ(payload.size(), sizeof(NODE_UPLOAD_HEADER) + 5);
  // Starts from zeros, so the comparison also covers the unused bytes after both names. The
  // dataset name lies at 0, the file name at 1024, the size at 2048 and the index at 2052.
  std::vector<uint8_t> expected(sizeof(NODE_UPLOAD_HEADER), 0);
  std::memcpy(expected.data(), "ds_20261217_071300", 18);
  std::memcpy(expected.data() + 1024, "a.fits", 6);
  expected[2048] = 5;  // size, little-endian int32
  // index 0 at 2052
  for (char c : std::string("first")) expected.push_back(static_cast<uint8_t>(c));
  EXPECT_EQ(payload, expected);

  // Acknowledge reports the current file as stored and puts the next file's payload into the same
  // vector, which from here on holds b.fits.
  ASSERT_EQ(series.Acknowledge(payload).kind, NodeUploadSeries::Step::kNext);
  const auto decoded = clustertest::DecodeUploadPayload(payload);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->request.dataset, "ds_20261217_071300");
  EXPECT_EQ(decoded->request.file, "b.fits");
  EXPECT_EQ(decoded->request.index, 1);
  EXPECT_EQ(std::string(decoded->bytes.begin(), decoded->bytes.end()), "second!");
}

TEST_F(NodeUploadSeriesTest, ProgressAfterEachStoredFile) {
  struct Case {
    int files;
    std::vector<int> percents;
  };
  // The percentage is files stored over files in total, cut to a whole number: 1 of 3 gives 33 and
  // 2 of 3 gives 66. The last file yields kDone instead of a further step, so a series of one has
  // no percentages.
  const Case cases[] = {{3, {33, 66}}, {5, {20, 40, 60, 80}}, {1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files);
    NodeUploadSeries series("ds", PutFiles(c.files));
    std::vector<uint8_t> payload;
    ASSERT_TRUE(series.PreparePayload(payload));
    for (int percent : c.percents) {
      const auto step = series.Acknowledge(payload);
      ASSERT_EQ(step.kind, NodeUploadSeries::Step::kNext);
      EXPECT_EQ(step.percent, percent);
      // Byte 2052 is the low byte of the index, which is enough for series this short.
      EXPECT_EQ(payload[2052], static_cast<uint8_t>(series.Index()));
    }
    EXPECT_EQ(series.Acknowledge(payload).kind, NodeUploadSeries::Step::kDone);
  }
}

TEST_F(NodeUploadSeriesTest, UnreadableFileFailsTheSeries) {
  std::vector<NODE_UPLOAD_FILE> files = PutFiles(3);
  // The gap is in the middle, so the first payload can be prepared and the failure shows only when
  // Acknowledge turns to the second file.
  files[1] = MakeNodeUploadFile((dir_ / "missing.fits").string(), "missing.fits", 0);
  NodeUploadSeries series("ds", files);
  std::vector<uint8_t> payload;
  ASSERT_TRUE(series.PreparePayload(payload));
  const std::vector<uint8_t> first = payload;
  EXPECT_EQ(series.Acknowledge(payload).kind, NodeUploadSeries::Step::kFailed);
  EXPECT_EQ(payload, first);  // nothing of the missing file was prepared

  // A folder's path stands where a file is expected, and the failure comes with the very first
  // payload.
  NodeUploadSeries firstMissing("ds", {MakeNodeUploadFile(dir_.str(), "folder", 0)});
  EXPECT_FALSE(firstMissing.PreparePayload(payload));
  NodeUploadSeries empty("ds", {});
  EXPECT_FALSE(empty.PreparePayload(payload));
  // With no files there is nothing to prepare, yet an acknowledgement counts as the end of the
  // series and not as a failure.
  EXPECT_EQ(empty.Acknowledge(payload).kind, NodeUploadSeries::Step::kDone);
}

}  // namespace
