// The select-by-filter window offscreen: its pop-up in band order, selecting a filter's images in
// the list, and the pop-up emptied when the image list window clears the list.
#include "image/windows/wnd_select_by_filter.h"

#include <string>
#include <vector>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"
#include "image/image_manager_dlg.h"
#include "support/list_entries.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

class SelectByFilterWindowTest : public NorvexTest {};

TEST_F(SelectByFilterWindowTest, PopUpSelectsTheFilterAndEmptiesWithTheList) {
  norvex().InitImageManager();  // the list's window, which refreshes this one
  CImageManagerDlg& list = *core().GetImageManagerDlg();
  testsupport::AddListEntries(list, {0, 60, 120, 180, 240}, {"V", "b", "Ha", "u", "Ha"});
  auto* wnd = dynamic_cast<WndSelectByFilter*>(norvex().showCatalogWindow("WndSelectByFilter", true));
  ASSERT_NE(wnd, nullptr) << "the select-by-filter window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_select_by_filter");
  std::vector<std::string> items;
  for (int i = 0; i < wnd->comboFilter()->count(); ++i) items.push_back(wnd->comboFilter()->itemText(i).toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"u", "b", "V", "Ha"}));
  EXPECT_EQ(wnd->comboFilter()->currentIndex(), 0);

  wnd->comboFilter()->setCurrentIndex(3);
  wnd->button("onApplySelection")->click();
  EXPECT_EQ(list.GetSelectedRows(), (std::vector<int>{2, 4}));
  // Without an image viewer the channel buttons store nothing.
  wnd->button("onAutoRGB")->click();
  wnd->button("onApplyRed")->click();

  testsupport::TempDir dir;
  const QImage grabbed = GrabWindowToPng(*wnd, (dir / "select_by_filter.png").string());
  EXPECT_GT(grabbed.width(), 100);

  list.ClearList();
  EXPECT_EQ(wnd->comboFilter()->count(), 0);
}

}  // namespace
}  // namespace windowtest
