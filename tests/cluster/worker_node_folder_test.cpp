// The worker_node folder: names from a peer stay inside it, datasets are found by their files'
// observation times, and the listing, sizes and deletions see only what lies directly inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "cluster/node_test_files.h"
#include "cluster/worker_node_folder.h"
#include "cluster/worker_node_upload.h"
#include "support/file_bytes.h"
#include "support/scoped_app_data.h"

namespace {

namespace fs = std::filesystem;

// gtest builds a new fixture for each test, so files put under appData_ by one test are not
// carried into the next.
class WorkerNodeFolderTest : public ::testing::Test {
 protected:
  // The stream is a temporary that closes at the end of its statement, so the full size is on disk
  // when Put returns. Parents that already exist are no error.
  void Put(const fs::path& path, size_t size) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
  }
  fs::path Root() const { return WorkerNodeDir(); }
  testsupport::ScopedAppData appData_;
};

TEST_F(WorkerNodeFolderTest, NamesThatCouldLeaveTheFolderAreRefused) {
  const fs::path outside = appData_.dir() / "outside";
  fs::create_directories(outside);
  // Creating a link makes no parent folders, so this relies on Root() existing already.
  fs::create_directory_symlink(outside, Root() / "link");
  fs::create_directories(Root() / "ds_1");
  struct Case {
    const char* name;
    int maxComponents;
    bool accepted;
  };
  // The accepted rows show what the limit and the checks leave alone: "ds_1/a.fits" has two
  // components and need not exist yet, and "..a" merely starts with two dots. "ds_1/a" is refused
  // for its limit of 1, and "link/f" because its first component is a link, though no f exists.
  const Case cases[] = {
      {"", 2, false},       {"/x", 2, false},     {"a/../b", 2, false}, {"..", 2, false},
      {".", 2, false},      {"a//b", 2, false},   {"a/", 2, false},     {"./a", 2, false},
      {"link", 2, false},   {"link/f", 2, false}, {"ds_1/a/b", 2, false}, {"ds_1/a", 1, false},
      {"ds_1", 1, true},    {"ds_1/a.fits", 2, true}, {"..a", 1, true},
  };
  for (const Case& c : cases) {
    const auto path = ResolveWorkerNodeName(c.name, c.maxComponents);
    EXPECT_EQ(path.has_value(), c.accepted) << "'" << c.name << "'";
    // rfind(prefix, 0) == 0 tests that the path starts with the prefix. The added slash keeps a
    // sibling folder whose name merely begins like the root from passing.
    if (path) {
      EXPECT_EQ(path->string().rfind(fs::canonical(Root()).string() + "/", 0), 0u) << *path;
    }
  }
}

TEST_F(WorkerNodeFolderTest, NothingOutsideIsDeletedListedOrWrittenThroughALink) {
  const fs::path outside = appData_.dir() / "outside";
  Put(outside / "keep.fits", 10);
  // Both targets exist, so a refusal below comes from the link and not from a missing file.
  fs::create_directory_symlink(outside, Root() / "link");
  fs::create_symlink(outside / "keep.fits", Root() / "file_link");
  // False means refused here: for a name inside the folder with no file behind it, the same call
  // returns true.
  EXPECT_FALSE(DeleteWorkerNodeFile("link/keep.fits"));
  EXPECT_FALSE(DeleteWorkerNodeFile("file_link"));
  EXPECT_FALSE(DeleteWorkerNodeSubfolder("link"));
  EXPECT_TRUE(ListWorkerNodeFolder(std::string("link")).empty());
  // A declared size of 0 keeps the free space out of the question, which leaves the name as the
  // reason.
  EXPECT_TRUE(WorkerNodeUpload("link", "new.fits", 0).Refused());
  DeleteWorkerNodeDatasets();
  EXPECT_TRUE(fs::exists(outside / "keep.fits"));
  EXPECT_FALSE(fs::exists(outside / "new.fits"));
  EXPECT_EQ(GetWorkerNodeDiskUsage(), 0) << "a link's target is not counted";
}

TEST_F(WorkerNodeFolderTest, DeletingDatasetsKeepsTheLogFolderAndPlainFiles) {
  Put(Root() / "ds_20241127_030405" / "a.fits", 5);
  Put(Root() / "node_00003" / "log.txt", 5);
  // The name begins like a dataset's, but it is a plain file, so the prefix alone must not decide
  // what is deleted.
  Put(Root() / "ds_note.txt", 5);
  DeleteWorkerNodeDatasets();
  EXPECT_FALSE(fs::exists(Root() / "ds_20241127_030405"));
  EXPECT_TRUE(fs::exists(Root() / "node_00003" / "log.txt"));
  EXPECT_TRUE(fs::exists(Root() / "ds_note.txt"));
}

TEST_F(WorkerNodeFolderTest, ListingsAndSizesCountOnlyFilesDirectlyInside) {
  Put(Root() / "top.txt", 100);
  Put(Root() / "ds_1" / "a.fits", 2000);
  Put(Root() / "ds_1" / "b.fits", 48);
  // These 5000 bytes lie one level too deep: they are missing from the size of ds_1 (2000 + 48 =
  // 2048) and from the total below (100 + 2048 = 2148).
  Put(Root() / "ds_1" / "sub" / "deep.fits", 5000);
  const auto root = ListWorkerNodeFolder(std::nullopt);
  // The sizes are asserted before the elements are read, as an index past the end would be
  // undefined.
  ASSERT_EQ(root.size(), 2u);
  EXPECT_STREQ(root[0].name, "ds_1");
  EXPECT_EQ(root[0].size, 2048);
  EXPECT_EQ(root[0].isFolder, 1);
  EXPECT_STREQ(root[1].name, "top.txt");
  EXPECT_EQ(root[1].size, 100);
  EXPECT_EQ(root[1].isFolder, 0);
  const auto folder = ListWorkerNodeFolder(std::string("ds_1"));
  ASSERT_EQ(folder.size(), 2u) << "the sub-folder is not listed";
  EXPECT_STREQ(folder[0].name, "a.fits");
  EXPECT_STREQ(folder[1].name, "b.fits");
  EXPECT_EQ(GetWorkerNodeDiskUsage(), 2148);
  EXPECT_TRUE(ListWorkerNodeFolder(std::string("missing")).empty());

  EXPECT_TRUE(DeleteWorkerNodeFile("ds_1/a.fits"));
  // True tells that no such file exists afterwards, not that one was removed. Deleting a
  // sub-folder differs: a missing one gives false, as the last check shows.
  EXPECT_TRUE(DeleteWorkerNodeFile("ds_1/never.fits")) << "no such file is left";
  EXPECT_FALSE(DeleteWorkerNodeFile("ds_1/sub")) << "a folder is no file";
  // The folder still holds b.fits and sub/deep.fits, so this removes a whole tree and not just an
  // empty folder.
  EXPECT_TRUE(DeleteWorkerNodeSubfolder("ds_1"));
  EXPECT_FALSE(fs::exists(Root() / "ds_1"));
  EXPECT_FALSE(DeleteWorkerNodeSubfolder("ds_1")) << "it is gone";
}

TEST_F(WorkerNodeFolderTest, ADatasetIsFoundByEveryRequestedTimeExactly) {
  Put(Root() / "aaa_plain.txt", 3);
  Put(Root() / "ds_a" / "notes.txt", 3);  // no time: skipped
  // The helper returns the time as a double, and the test asks for that same value, since the
  // match is exact to the last bit.
  const double t1 = clustertest::WriteNodeTestFits(Root() / "ds_a" / "1.fits", "2024-11-27T03:04:05.250");
  const double t2 = clustertest::WriteNodeTestFits(Root() / "ds_a" / "2.fits", "2024-11-27T03:05:05.250");
  const double t3 = clustertest::WriteNodeTestFits(Root() / "ds_a" / "3.fits", "2024-11-27T03:06:05.250");
  clustertest::WriteNodeTestFits(Root() / "ds_a" / "4.fits", "2024-11-27T03:07:05.250");
  std::vector<std::string> files;
  // The times are asked out of order and the file of 03:07:05.250 is not asked for: extra files do
  // not prevent a match, and the paths come back as 1, 2, 3.
  ASSERT_TRUE(FindWorkerNodeDataset({t3, t1, t2}, &files));
  const std::string dir = (Root() / "ds_a").string();
  EXPECT_EQ(files, (std::vector<std::string>{dir + "/1.fits", dir + "/2.fits", dir + "/3.fits"}));
  // nextafter gives the neighbouring double, here the one just below t2 and next the one just
  // above. The null pointer shows that a caller may ask without wanting the paths.
  EXPECT_FALSE(FindWorkerNodeDataset({t1, std::nextafter(t2, 0.0)}, nullptr)) << "one ulp off";
  EXPECT_FALSE(FindWorkerNodeDataset({t1, std::nextafter(t2, 1e300)}, nullptr));
  EXPECT_TRUE(FindWorkerNodeDataset({}, nullptr)) << "no times: the first folder";
}

// Stores bytes as one upload that declared `declared` bytes; false with the reason in *error.
bool StoreUpload(const std::string& dataset, const std::string& file, std::span<const uint8_t> bytes,
                 uint64_t declared, std::string* error, const FreeSpaceProbe& freeSpace = FreeSpaceOf) {
  WorkerNodeUpload upload(dataset, file, declared, freeSpace);
  // The result of Write is not looked at; a write that failed has to show in Finish and Error.
  if (!upload.Refused()) upload.Write(bytes);
  const bool stored = !upload.Refused() && upload.Finish();
  *error = upload.Error();
  // The upload object is destroyed on return, so callers look at the folder after it has cleaned
  // up.
  return stored;
}

TEST_F(WorkerNodeFolderTest, AnUploadReplacesItsFileWholeOrLeavesNothing) {
  const std::vector<uint8_t> first = {1, 2, 3};
  std::string error;
  ASSERT_TRUE(StoreUpload("ds_1", "a.fits", first, 3, &error)) << error;
  const std::vector<uint8_t> second = {9};
  ASSERT_TRUE(StoreUpload("ds_1", "a.fits", second, 1, &error)) << error;
  // One byte left proves a replacement: writing 9 over the start of the old file would have kept 3
  // bytes.
  EXPECT_EQ(fs::file_size(Root() / "ds_1" / "a.fits"), 1u);
  // A folder in the file's place: the write fails and leaves no temporary file behind.
  fs::create_directories(Root() / "ds_1" / "b.fits" / "x");
  // b.fits is a folder with something in it, so a file cannot be renamed over it.
  EXPECT_FALSE(StoreUpload("ds_1", "b.fits", first, 3, &error));
  EXPECT_FALSE(error.empty());
  fs::create_directories(Root() / "node_00003");
  std::ofstream(Root() / "node_00003" / "log.txt") << "the node's own";
  const auto noRoom = [](const fs::path&) { return std::optional<uint64_t>(2); };
  struct Case {
    const char* dataset;
    const char* file;
    uint64_t declared;
    FreeSpaceProbe freeSpace;
    const char* error;
  };
  // Three bytes are sent in each row. Declaring 4 leaves the file one short at Finish, declaring 2
  // makes the third byte too many, and 3 fails against the 2 bytes that noRoom reports.
  const Case refused[] = {
      {"ds_1", "../escape", 3, FreeSpaceOf, "refused name: a name outside the node's folder"},
      {"..", "x", 3, FreeSpaceOf, "refused name: a name outside the node's folder"},
      {"ds_1", "log.txt", 3, FreeSpaceOf, "refused name: one of the node's own files"},
      {"ds_1", "log_archived.txt", 3, FreeSpaceOf, "refused name: one of the node's own files"},
      {"node_00003", "log.txt", 3, FreeSpaceOf, "refused name: one of the node's own files"},
      {"node_00003", "a.fits", 3, FreeSpaceOf, "refused name: one of the node's own files"},
      {"ds_1", "c.fits", 3, noRoom, "3 bytes do not fit in the 2 bytes free"},
      {"ds_1", "c.fits", 4, FreeSpaceOf, "the file ended after 3 bytes"},
      {"ds_1", "c.fits", 2, FreeSpaceOf, "more bytes than declared"},
  };
  for (const Case& c : refused) {
    EXPECT_FALSE(StoreUpload(c.dataset, c.file, first, c.declared, &error, c.freeSpace)) << c.dataset << "/" << c.file;
    EXPECT_EQ(error, c.error) << c.dataset << "/" << c.file;
  }
  EXPECT_EQ(testsupport::ReadBinaryFile(Root() / "node_00003" / "log.txt"), "the node's own");
  // A directory iterator has no set order, hence the sort. The entry b.fits is the folder made
  // above, and c.fits must be absent after its three refusals.
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(Root() / "ds_1")) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"a.fits", "b.fits"})) << "no temporary or partial file";
  // The pair ".." and "x" would name a file one level above the node's folder.
  EXPECT_FALSE(fs::exists(appData_.dir() / "x"));
}

}  // namespace
