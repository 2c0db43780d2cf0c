// The node file browser's logic against a recording host: listings of the root and of a folder,
// the size texts, and what double-click, up, refresh, log and delete ask of the node.
#include "cluster/view_node_dlg.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cluster/node_protocol.h"
#include "core/message_codes.h"
#include "platform/main_thread.h"
#include "support/recording_message_box.h"

namespace {

// Drives a CViewNodeDlg with listing messages and user actions, then checks what it asks of its
// host and what it pushes to its view. The fixture attaches the view in SetUp, and List plays a
// node's answer: it sets the node and path, sends one opening message and then one message per
// entry. Requests are kept as strings in a single list, so their order is compared too. The host
// only records, so asking for a folder changes nothing on display until the test calls List again.
class RecordingViewHost : public ViewNodeHost {
 public:
  void ViewNodeFolder(const std::string& name, const std::string& hostname, int32_t port,
                      const std::optional<std::string>& folder) override {
    // A missing folder is written as a bare root and a given one in quotes, so an empty folder
    // name ('') could not pass for the root.
    calls.push_back("view " + name + "@" + hostname + ":" + std::to_string(port) + " " +
                    (folder ? "'" + *folder + "'" : "root"));
  }
  void ViewNodeLog(const std::string& name, const std::string&, int32_t) override { calls.push_back("log " + name); }
  void DeleteOnNode(const std::string& name, const std::string&, int32_t, const std::string& item,
                    bool isFolder) override {
    calls.push_back("delete " + name + " '" + item + "' " + std::to_string(isFolder));
  }
  std::vector<std::string> calls;
};

class RecordingView : public ViewNodeView {
 public:
  void SetRows(const std::vector<MyItemDiskElement>& r) override { rows = r; }
  void EnableNavUp(bool enable) override { navUp = enable; }
  std::vector<MyItemDiskElement> rows;
  // Starts true so that the check after a root listing proves that EnableNavUp(false) was really
  // called.
  bool navUp = true;
};

class ViewNodeDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::MarkMainThread();
    dlg.SetView(&view);
  }
  // A listing as the client delivers it.
  void List(bool isRoot, const std::string& path, const std::vector<std::pair<std::string, double>>& files,
            const std::vector<std::string>& folders = {}) {
    dlg.SetNode("node A", "127.0.0.1", 4500, path);
    // For a folder the opening message has 0 in both arguments, so only the payload in the last
    // argument tells an entry message from it.
    dlg.HandleMessage(MSG_NODE_LISTING, isRoot ? 1 : 0, 0);
    auto add = [&](const std::string& name, double size, bool folder) {
      auto entry = std::make_unique<NODE_FILE_ENTRY>();
      std::memset(entry.get(), 0, sizeof(NODE_FILE_ENTRY));
      SetNodeText(entry->name, name);
      entry->size = size;
      entry->isFolder = folder ? 1 : 0;
      // Ownership of the entry moves into the message argument here; the lambda must not use it
      // afterwards.
      dlg.HandleMessage(MSG_NODE_LISTING, 0, MessagePayload::Object(std::move(entry)).Release());
    };
    for (const std::string& f : folders) add(f, 4096, true);
    for (const auto& [name, size] : files) add(name, size, false);
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const MyItemDiskElement& r : view.rows) rows.push_back(r.Name + "|" + r.Type + "|" + r.Size);
    return rows;
  }

  testsupport::RecordingMessageBox boxes;
  RecordingViewHost host;
  RecordingView view;
  // Declared last: it is built on host, and it is destroyed before the host, view and message
  // boxes it works with.
  CViewNodeDlg dlg{host};
};

TEST(NodeFileSize, SizesTakeTheirUnitAtTheBinaryThresholds) {
  // The unit is chosen before rounding: 1048575 is below 1048576, so it stays in KB, and 1023.999
  // KB then rounds to "1024.0 KB".
  const struct {
    double bytes;
    const char* text;
  } cases[] = {{0, "0 B"},           {1023, "1023 B"},        {1024, "1.0 KB"},
               {1048575, "1024.0 KB"}, {1048576, "1.0 MB"}, {5.5 * 1048576, "5.5 MB"}};
  for (const auto& c : cases) EXPECT_EQ(FormatNodeFileSize(c.bytes), c.text) << c.bytes;
}

TEST_F(ViewNodeDlgTest, RootListingHasNoParentRowAndDisablesUp) {
  EXPECT_TRUE(dlg.IsRoot()) << "a new browser stands at the root";
  List(true, "", {{"log.txt", 1023}}, {"ds_20260101_000000"});
  EXPECT_EQ(Rows(), (std::vector<std::string>{"ds_20260101_000000|Folder|4.0 KB", "log.txt|File|1023 B"}));
  EXPECT_FALSE(view.navUp);

  List(false, "ds_20260101_000000", {{"a.fit", 1024}, {"b.fit", 1048576}});
  EXPECT_EQ(Rows(), (std::vector<std::string>{"..|Folder|---", "a.fit|File|1.0 KB", "b.fit|File|1.0 MB"}));
  EXPECT_TRUE(view.navUp);
  EXPECT_FALSE(dlg.IsRoot());
}

TEST_F(ViewNodeDlgTest, DoubleClickOpensFoldersOnlyAndUpGoesToTheRoot) {
  List(true, "", {{"log.txt", 10}}, {"ds_1"});
  dlg.OnDoubleClickTable(1);  // the file row
  dlg.OnDoubleClickTable(-1);
  EXPECT_TRUE(host.calls.empty());
  dlg.OnDoubleClickTable(0);
  // Asking for ds_1 has not moved the browser, so this refresh still asks for the root.
  dlg.OnRefresh();
  List(false, "ds_1", {{"a.fit", 10}});
  dlg.OnDoubleClickTable(0);  // ".."
  dlg.OnNavUp();
  // The two requests for the root brought no listing, so the browser still stands in ds_1 and
  // refreshes that.
  dlg.OnRefresh();
  dlg.OnViewLog();
  EXPECT_EQ(host.calls, (std::vector<std::string>{"view node A@127.0.0.1:4500 'ds_1'",
                                                  "view node A@127.0.0.1:4500 root",
                                                  "view node A@127.0.0.1:4500 root",
                                                  "view node A@127.0.0.1:4500 root",
                                                  "view node A@127.0.0.1:4500 'ds_1'", "log node A"}));
}

TEST_F(ViewNodeDlgTest, DeleteAsksAndNamesTheItemWithinItsFolder) {
  // The parent row takes index 0, which puts a.fit at row 1 and b.fit at row 2.
  List(false, "ds_1", {{"a.fit", 10}, {"b.fit", 20}});
  dlg.OnDelete(0);  // ".." is not offered
  EXPECT_EQ(boxes.Count(), 0u);
  boxes.QueueAnswers({1});  // "No"
  dlg.OnDelete(2);
  EXPECT_TRUE(host.calls.empty());
  // No answer is queued this time and the deletion goes through, as the first entry of the
  // expected calls shows.
  dlg.OnDelete(2);
  ASSERT_EQ(boxes.Count(), 2u);
  EXPECT_EQ(boxes.Alerts()[1].request.caption, "Warning");
  EXPECT_EQ(boxes.Alerts()[1].request.text, "Are you sure you wish to delete 'b.fit'?");
  EXPECT_EQ(boxes.Alerts()[1].request.style, MessageBoxStyle::kYesNo);
  List(true, "", {{"log.txt", 10}}, {"ds_1"});
  // At the root there is no parent row and no folder prefix: row 0 is ds_1 itself, sent as 'ds_1'
  // with the folder flag 1.
  dlg.OnDelete(0);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"delete node A 'ds_1/b.fit' 0", "delete node A 'ds_1' 1"}));
}

}  // namespace
