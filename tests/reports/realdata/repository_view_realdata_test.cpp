// The repository view on the real observation files copied under ".txt" names: each file's count
// is the observation-file reader's, and the Eros file's arc and dates are those Python's datetime
// gives from its lines, also with the lines in reverse order.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "reports/obs_file_reader.h"
#include "reports/repository_view_dlg.h"
#include "support/file_bytes.h"
#include "support/python_reference.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;

namespace {

// Compares the repository view's rows with two independent answers. Every file of the shared
// folder is copied into a temporary repository, one more is added with the Eros lines reversed,
// and the view builds its rows from that folder. NumObs is then compared with the reader for each
// row, and arc and dates with the output of a Python script for the two Eros rows. The host
// ignores its one call, as only the rows matter here.
class NoViewHost : public RepositoryViewHost {
 public:
  void ShowInExistingObservations(const std::string&, bool) override {}
};

// The pointer leads into the caller's vector and is good only while that vector lives unchanged;
// null means that no row has the name.
const MyRepoItem* RowOf(const std::vector<MyRepoItem>& rows, const std::string& name) {
  const auto it = std::find_if(rows.begin(), rows.end(), [&](const MyRepoItem& r) {
    return fs::path(r.Filename).filename().string() == name;
  });
  return it == rows.end() ? nullptr : &*it;
}

TEST(RepositoryViewRealData, CountsArcAndDatesMatchTheReaderAndDatetime) {
  NORVEX_REQUIRE_SHARED_DATA();
  testsupport::TempDir repo;
  const fs::path source = testsupport::SharedDataDir() / "mpc80";
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(source)) {
    // The names are built from the stem alone, so two source files that differ only in extension
    // would collide, and copy_file throws when the target exists.
    fs::copy_file(entry.path(), repo / (entry.path().stem().string() + ".txt"));
    ++files;
  }
  // The Eros lines in reverse order.
  const std::string eros = testsupport::ReadBinaryFile(source / "00433_Eros_2016-2017.obs");
  std::vector<std::string> lines;
  std::istringstream in(eros);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::string reversed;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) reversed += *it + "\n";
  testsupport::WriteBinaryFile(repo / "eros_reversed.txt", reversed);
  ++files;

  NoViewHost host;
  CRepositoryViewDlg dlg(host);
  dlg.Open(1, repo.path().string());
  const std::vector<MyRepoItem> rows = dlg.BuildRows();
  ASSERT_EQ(rows.size(), files);
  for (const MyRepoItem& row : rows) {
    ObsFileLineList list;
    // A file the reader refuses is expected to show as a row with a count of 0, not to be missing.
    const int expected = ReadObservationFile(row.Filename, list) ? static_cast<int>(list.size()) : 0;
    EXPECT_EQ(row.NumObs, expected) << row.Filename;
  }

  const platform::ChildResult reference = testsupport::RunPythonScript(
      testsupport::FixtureDir() / "reports" / "obs_arc_dates.py", {(source / "00433_Eros_2016-2017.obs").string()});
  ASSERT_EQ(reference.exitStatus, 0) << reference.out;
  std::istringstream words(reference.out);
  int count = 0;
  std::string arc, first, last;
  words >> count >> arc >> first >> last;
  // Both orders are held to the same reference, so the arc and the dates must come from the
  // earliest and latest times and not from the first and last lines.
  for (const char* name : {"00433_Eros_2016-2017.txt", "eros_reversed.txt"}) {
    const MyRepoItem* row = RowOf(rows, name);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_EQ(row->NumObs, count) << name;
    EXPECT_EQ(row->Arc, arc) << name;
    EXPECT_EQ(row->DateFirst, first) << name;
    EXPECT_EQ(row->DateLast, last) << name;
  }
}

}  // namespace
