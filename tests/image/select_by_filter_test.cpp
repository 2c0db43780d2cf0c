// Selecting the list's images by filter and feeding the viewer's display into colour channels.
#include "image/select_by_filter_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "image/filter_name_order.h"
#include "support/list_entries.h"
#include "image/image_manager_dlg.h"
#include "platform/main_thread.h"

namespace {

// A channel-select window and a viewer whose display is one pixel: the first selected row of the
// list plus 1000 (0 with nothing selected), so a stored channel tells which images were shown.
class FakeChannelHost : public SelectByFilterHost, public ChannelComposer {
 public:
  // Keeps a reference, so the list must outlive the host.
  explicit FakeChannelHost(CImageManagerDlg& list) : list_(list) {}

  CImageManagerDlg* GetImageList() override { return &list_; }
  ChannelComposer* GetChannelComposer() override { return hasComposer ? this : nullptr; }
  // Without a viewer it returns false before touching the outputs. Otherwise the pixel is worked
  // out at call time, so a filter's images must be selected before the display is read: rows {2,
  // 5} give 1002.
  bool GetViewerDisplay(std::vector<uint16_t>* pixels, int* width, int* height) override {
    if (!hasViewer) return false;
    const std::vector<int> rows = list_.GetSelectedRows();
    *pixels = {static_cast<uint16_t>(rows.empty() ? 0 : 1000 + rows.front())};
    *width = 1;
    *height = 1;
    return true;
  }
  void SetCurrentChannel(ColorChannel channel) override { current.push_back(static_cast<int>(channel)); }
  // Records one entry per call in call order, so tests can check the sequence as well as the
  // values. at(0) throws if an empty image is passed.
  void StoreChannelImage(ColorChannel channel, const std::vector<uint16_t>& pixels, int, int) override {
    stored.emplace_back(static_cast<int>(channel), pixels.at(0));
  }
  void RefreshChannelTable() override { ++tableRefreshes; }

  bool hasComposer = true;
  bool hasViewer = true;
  std::vector<int> current;
  std::vector<std::pair<int, uint16_t>> stored;  // channel, pixel
  int tableRefreshes = 0;

 private:
  CImageManagerDlg& list_;
};

class SelectByFilterTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::MarkMainThread(); }
  // Adds one entry per filter, 60 apart in time, so an entry's row is its position in `filters`.
  void Fill(const std::vector<std::string>& filters) {
    std::vector<double> times;
    for (size_t i = 0; i < filters.size(); ++i) times.push_back(60.0 * static_cast<double>(i));
    testsupport::AddListEntries(list, times, filters);
  }
  // The declaration order matters: members are constructed from top to bottom, and `host` and
  // `dlg` are both built from the ones above them.
  CImageManagerDlg list;
  FakeChannelHost host{list};
  CSelectByFilterDlg dlg{list, &host};
};

TEST(FilterNameOrderTest, StandardBandsFirstThenByteOrder) {
  struct Case {
    std::vector<std::string> names, ordered;
  };
  const Case cases[] = {
      {{"V", "b", "Ha", "u"}, {"u", "b", "V", "Ha"}},
      {{"I", "R", "V", "B", "U"}, {"U", "B", "V", "R", "I"}},
      {{"Red", "OIII", "clear", "Ha", "V", "V"}, {"V", "Ha", "OIII", "Red", "clear"}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(OrderFilterNames(c.names), c.ordered);
}

TEST_F(SelectByFilterTest, PopUpListsTheFiltersAndSelectsTheirImages) {
  Fill({"V", "b", "Ha", "u", "V", "Ha"});
  dlg.RefreshFilters();
  EXPECT_EQ(dlg.GetFilters(), (std::vector<std::string>{"u", "b", "V", "Ha"}));
  EXPECT_EQ(dlg.GetSelectedIndex(), 0);
  // Index 3 is "Ha" in the ordered list, not in the order of adding; it stands at rows 2 and 5.
  dlg.SetSelectedIndex(3);
  dlg.SelectFilter();
  EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{2, 5}));
  dlg.SetSelectedIndex(2);
  dlg.SelectFilter();
  EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{0, 4}));

  // A cleared list empties the pop-up.
  list.ClearList();
  dlg.RefreshFilters();
  EXPECT_TRUE(dlg.GetFilters().empty());
  EXPECT_EQ(dlg.GetSelectedTitle(), "");
}

TEST_F(SelectByFilterTest, AutoRgbFillsChannelsByExactTitleAndEndsOnComposite) {
  Fill({"Red", "Green", "Blue", "Luminance", "red"});
  dlg.RefreshFilters();
  dlg.AutoRGB();
  // Items in order: Blue, Green, Luminance, Red, red; each channel holds the display of its own
  // filter's image (row + 1000); "red" assigns nothing.
  const std::vector<std::pair<int, uint16_t>> expected = {{5, 1002}, {4, 1001}, {2, 1003}, {3, 1000}};
  EXPECT_EQ(host.stored, expected);
  // Each channel is made current in the order it is stored, then channel 1, the composite, is made
  // current last with nothing stored for it. The table is refreshed once for the whole run, not
  // once per channel.
  EXPECT_EQ(host.current, (std::vector<int>{5, 4, 2, 3, 1}));
  EXPECT_EQ(host.tableRefreshes, 1);
}

TEST_F(SelectByFilterTest, ChannelCommandsNeedTheChannelWindowAndTheViewer) {
  const std::pair<std::string, int> titles[] = {{"L", 2},  {"Luminance", 2}, {"R", 3}, {"TR", 3}, {"Red", 3},
                                                {"G", 4},  {"TG", 4},        {"Green", 4}, {"B", 5}, {"TB", 5},
                                                {"Blue", 5}, {"red", 0},     {"lum", 0}, {"", 0}};
  // Titles match exactly, including case: "Red" gives 3, while "red", "lum" and the empty title
  // give 0, meaning no channel.
  for (const auto& [title, channel] : titles) EXPECT_EQ(static_cast<int>(ChannelForFilterTitle(title)), channel) << title;

  Fill({"R", "G"});
  dlg.RefreshFilters();
  // With the viewer missing, the current channel must stay as it was too, not just the stored
  // images.
  host.hasViewer = false;
  dlg.ApplyChannel(ColorChannel::kRed);
  EXPECT_TRUE(host.stored.empty());
  EXPECT_TRUE(host.current.empty());
  host.hasViewer = true;
  host.hasComposer = false;
  dlg.ApplyChannel(ColorChannel::kRed);
  dlg.AutoRGB();
  EXPECT_TRUE(host.stored.empty());
  EXPECT_TRUE(host.current.empty());
  host.hasComposer = true;
  dlg.ApplyChannel(ColorChannel::kBlue);
  // Pixel 0 means that no row was selected: ApplyChannel stores whatever is displayed without
  // selecting a filter's images itself, and the earlier AutoRGB without a channel window left the
  // selection alone.
  EXPECT_EQ(host.stored, (std::vector<std::pair<int, uint16_t>>{{5, 0}}));
}

}  // namespace
