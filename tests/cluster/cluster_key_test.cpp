// The cluster key file: created once, private to its owner, shared by nodes that start together,
// and refused when it is not a whole key.
#include "cluster/cluster_key.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "support/scoped_app_data.h"

namespace {

namespace fs = std::filesystem;

// Follows one key through its life: a plain read fails while there is no file, four threads race
// to create it, and a later read returns what they agreed on.
TEST(ClusterKey, CreatedOnceWithOwnerOnlyAccessAndReadBackTheSame) {
  testsupport::ScopedAppData appData;
  ClusterKey missing;
  std::string error;
  EXPECT_FALSE(ReadClusterKey(missing, &error)) << "the controlling side never creates it";
  EXPECT_NE(error.find(ClusterKeyPath()), std::string::npos) << error;

  // Nodes starting together all end with one key.
  std::vector<ClusterKey> keys(4);
  // The vector has its four elements before the threads start, so the references stay valid and
  // each thread writes to its own key. The keys are compared only after all are joined.
  std::vector<std::thread> threads;
  for (ClusterKey& key : keys) threads.emplace_back([&key] { ASSERT_TRUE(LoadOrCreateClusterKey(key, nullptr)); });
  for (std::thread& t : threads) t.join();
  for (const ClusterKey& key : keys) EXPECT_EQ(key, keys[0]);
  EXPECT_NE(keys[0], ClusterKey{}) << "random bytes, not zeros";

  struct stat info {};
  ASSERT_EQ(stat(ClusterKeyPath().c_str(), &info), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 32);
  EXPECT_EQ(std::distance(fs::directory_iterator(appData.dir().path()), fs::directory_iterator()), 1)
      << "no temporary file left";
  ClusterKey again;
  ASSERT_TRUE(ReadClusterKey(again, nullptr));
  EXPECT_EQ(again, keys[0]);
}

TEST(ClusterKey, AFileThatIsNoWholeKeyIsRefusedAndKept) {
  testsupport::ScopedAppData appData;
  // Lengths 0, 31 and 33 surround the valid 32. The empty file matters because it exists: it must
  // be refused, not taken as a missing key and filled.
  for (const std::string& bytes : {std::string(), std::string(31, 'a'), std::string(33, 'a')}) {
    std::ofstream(ClusterKeyPath(), std::ios::binary | std::ios::trunc) << bytes;
    ClusterKey key;
    std::string error;
    EXPECT_FALSE(LoadOrCreateClusterKey(key, &error)) << bytes.size();
    EXPECT_NE(error.find("is not a key of 32 bytes"), std::string::npos) << error;
    EXPECT_EQ(fs::file_size(ClusterKeyPath()), bytes.size()) << "a user's file is never replaced";
  }
}

}  // namespace
