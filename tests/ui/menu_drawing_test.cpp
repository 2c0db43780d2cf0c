// Popup size and rows of in-window submenus, drawn on a surface, and the arrow-key index rule.
#include "ui/menu_drawing.h"

#include <gtest/gtest.h>

#include "surface_probe.h"

namespace {

// Only text and background are set. The highlight colour keeps its default, so a test that checks
// it has to set it itself.
MenuPopupColors BlackOnWhite() {
  MenuPopupColors colors;
  colors.text = {0, 0, 0, 1};
  colors.background = {1, 1, 1, 1};
  return colors;
}

// The popup drawn on a white surface of its own size.
ImageSurface DrawPopup(const MySubmenu& submenu) {
  // The measured size can be fractional, so one pixel is added after truncation to keep the
  // surface from being smaller than the popup: 57.3 becomes 58. The drawing itself still gets the
  // exact size.
  const MenuSize size = SubmenuPopupSize(submenu);
  ImageSurface surface = uitest::WhiteSurface(static_cast<int>(size.width) + 1, static_cast<int>(size.height) + 1);
  surface.Draw([&] { DrawSubmenuPopup(&submenu, size.width, size.height, BlackOnWhite(), true); });
  return surface;
}

TEST(MenuDrawing, EmptySubmenuPopupIsEightHigh) {
  MySubmenu empty;
  EXPECT_DOUBLE_EQ(SubmenuPopupSize(empty).height, 8.0);
  // The width is that of the longest label plus 20. With no labels only the 20 remains, just as
  // only the 8 remains of the height.
  EXPECT_DOUBLE_EQ(SubmenuPopupSize(empty).width, 20.0);
}

TEST(MenuDrawing, PopupSizeCountsSeparatorsAndEntries) {
  MySubmenu menu;
  // The last two arguments are the checked and the enabled state. The long label below is disabled
  // and still has to count for the width.
  menu.addMenuItem("Open", nullptr, "open", false, true);
  menu.addSeparator();
  menu.addMenuItem("A much longer label", nullptr, "long", false, false);
  const MenuSize longest = MeasureMenuText("A much longer label");
  const double tallest = std::max(MeasureMenuText("Open").height, longest.height);
  const MenuSize size = SubmenuPopupSize(menu);
  EXPECT_DOUBLE_EQ(size.width, longest.width + 20);
  // Entries share one row height, the tallest label plus 12, while a separator adds 7 and the
  // popup itself 8. With labels 17 high that is 7 + 2 * 29 + 8 = 73.
  EXPECT_DOUBLE_EQ(size.height, 7 + 2 * (tallest + 12) + 8);

  // The mark goes on the short entry, yet the width still grows from the longest label, because
  // one checked entry reserves the mark's space in the whole popup. A label of 120 and a mark of 9
  // give 120 + 18 + 20 = 158.
  menu.getMenuItems()[0]->setChecked(true);
  EXPECT_DOUBLE_EQ(SubmenuPopupSize(menu).width, longest.width + 2 * MeasureMenuText(kMenuCheckMark).width + 20);
}

TEST(MenuDrawing, CheckedEntryMovesEveryLabelRight) {
  MySubmenu plain;
  plain.addMenuItem("Alpha", nullptr, "a", false, true);
  plain.addMenuItem("Beta", nullptr, "b", false, true);
  MySubmenu checked;
  checked.addMenuItem("Alpha", nullptr, "a", true, true);
  checked.addMenuItem("Beta", nullptr, "b", false, true);
  const ImageSurface before = DrawPopup(plain);
  const ImageSurface after = DrawPopup(checked);
  const double shift = 2 * MeasureMenuText(kMenuCheckMark).width;

  // Second row: only the label, moved by twice the check mark's width.
  const MenuRect row2 = plain.getMenuItems()[1]->drawRect();
  // This entry is unchecked in both popups, so the leftmost ink is its label. The row bounds of
  // the plain popup serve for both pictures, which relies on the check mark leaving the row
  // heights unchanged.
  const uitest::InkBox beta0 = uitest::FindInk(before, 0, static_cast<int>(row2.y), before.Width(),
                                               static_cast<int>(row2.y + row2.height));
  const uitest::InkBox beta1 = uitest::FindInk(after, 0, static_cast<int>(row2.y), after.Width(),
                                               static_cast<int>(row2.y + row2.height));
  ASSERT_FALSE(beta0.Empty());
  ASSERT_FALSE(beta1.Empty());
  // Ink edges are whole pixels while the shift may be fractional, hence the tolerance of one
  // pixel.
  EXPECT_NEAR(beta1.left - beta0.left, shift, 1.0);

  // First row: the check mark starts at x = 10, the label after it moved like the second one.
  const MenuRect row1 = checked.getMenuItems()[0]->drawRect();
  // The two searches split the row just before the moved label. With a shift of 18 the mark is
  // looked for left of x = 26 and the label from x = 27 on, so neither can be taken for the other.
  const uitest::InkBox mark = uitest::FindInk(after, 0, static_cast<int>(row1.y), 10 + static_cast<int>(shift) - 2,
                                              static_cast<int>(row1.y + row1.height));
  ASSERT_FALSE(mark.Empty());
  EXPECT_NEAR(mark.left, 10, 1.5);
  const uitest::InkBox alpha0 = uitest::FindInk(before, 0, static_cast<int>(row1.y), before.Width(),
                                                static_cast<int>(row1.y + row1.height));
  const uitest::InkBox alpha1 = uitest::FindInk(after, 10 + static_cast<int>(shift) - 1, static_cast<int>(row1.y),
                                                after.Width(), static_cast<int>(row1.y + row1.height));
  EXPECT_NEAR(alpha1.left - alpha0.left, shift, 1.0);
}

TEST(MenuDrawing, RowsStartAtFourAndSeparatorsTakeSeven) {
  MySubmenu menu;
  menu.addMenuItem("One", nullptr, "1", false, true);
  menu.addSeparator();
  menu.addMenuItem("Two", nullptr, "2", false, true);
  // The picture is not needed here. The call is made because the row rectangles read below belong
  // to a drawn popup.
  DrawPopup(menu);
  const double h = MeasureMenuText("One").height;
  EXPECT_EQ(menu.getMenuItems()[0]->drawRect(), (MenuRect{0, 4, SubmenuPopupSize(menu).width, h + 12}));
  EXPECT_DOUBLE_EQ(menu.getMenuItems()[1]->drawRect().y, 4 + h + 12);
  EXPECT_DOUBLE_EQ(menu.getMenuItems()[1]->drawRect().height, 7);
  EXPECT_DOUBLE_EQ(menu.getMenuItems()[2]->drawRect().y, 4 + h + 12 + 7);
  // Hit tests are inclusive on the shared edge; the first row wins there.
  EXPECT_EQ(SubmenuIndexAt(menu, 0, 4 + h + 12, false), 0);
  EXPECT_EQ(SubmenuIndexAt(menu, 5, 4 + h + 12 + 3, false), -1);  // the separator
  // The result counts entries without separators: "Two" is element 2 of getMenuItems() but has
  // index 1 here. Don't use this index directly on the item list.
  EXPECT_EQ(SubmenuIndexAt(menu, 5, 4 + h + 12 + 7 + 1, false), 1);
}

TEST(MenuDrawing, HighlightedEnabledRowIsFilledDisabledIsNot) {
  MySubmenu menu;
  // Both entries are highlighted and differ in the enabled flag, so that flag alone decides
  // whether the row is filled.
  menu.addMenuItem("On", nullptr, "on", false, true)->setHighlighted(true);
  menu.addMenuItem("Off", nullptr, "off", false, false)->setHighlighted(true);
  MenuPopupColors colors = BlackOnWhite();
  colors.highlightBackground = {0, 0, 1, 1};
  const MenuSize size = SubmenuPopupSize(menu);
  ImageSurface surface = uitest::WhiteSurface(static_cast<int>(size.width), static_cast<int>(size.height));
  surface.Draw([&] { DrawSubmenuPopup(&menu, size.width, size.height, colors, true); });
  const MenuRect on = menu.getMenuItems()[0]->drawRect();
  const MenuRect off = menu.getMenuItems()[1]->drawRect();
  // x = 7 lies left of the labels, which begin at about 10, so the sample shows the row's
  // background and not a letter.
  EXPECT_TRUE(uitest::Near(surface.PixelAt(7, static_cast<int>(on.y + on.height / 2)), 0, 0, 255));
  EXPECT_TRUE(uitest::IsWhite(surface.PixelAt(7, static_cast<int>(off.y + off.height / 2))));
}

TEST(MenuDrawing, ArrowStepsSkipSeparatorsAndDisabledEntries) {
  MySubmenu menu;
  menu.addMenuItem("0", nullptr, "a", false, true);
  menu.addSeparator();
  menu.addMenuItem("1", nullptr, "b", false, false);
  menu.addMenuItem("2", nullptr, "c", false, true);
  menu.addMenuItem("3", nullptr, "d", false, false);
  const struct {
    // Indices leave separators out, so label "2" has index 2 although it is the fourth item added,
    // and -1 stands for no selection. From 2 downwards only the disabled "3" follows, so the index
    // stays; from -1 upwards there is nothing to reach and it stays -1.
    int from, direction, expected;
  } cases[] = {
      {-1, +1, 0},  // first Down lands on the first entry
      {0, +1, 2},   // over the separator and the disabled entry
      {2, +1, 2},   // last enabled entry: no change
      {2, -1, 0},
      {0, -1, 0},   // first entry: no change
      {-1, -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StepSubmenuIndex(menu, c.from, c.direction), c.expected) << c.from << " " << c.direction;
  }
}

TEST(MenuDrawing, PopupWithoutSubmenuDrawsOnlyBackground) {
  ImageSurface surface(30, 20);
  // The surface starts transparent instead of white, so that white pixels prove the background was
  // painted even without a submenu.
  surface.Clear(0, 0, 0, 0);
  surface.Draw([] { DrawSubmenuPopup(nullptr, 30, 20, BlackOnWhite(), true); });
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) ASSERT_TRUE(uitest::IsWhite(surface.PixelAt(x, y)));
  }
}

TEST(MenuDrawing, BarLaysTitleBoxesSideBySide) {
  std::vector<std::unique_ptr<MySubmenu>> submenus;
  for (const char* title : {"Display", "Settings"}) {
    submenus.push_back(std::make_unique<MySubmenu>());
    submenus.back()->setTitle(title);
  }
  submenus[1]->setHighlighted(true);
  ImageSurface surface = uitest::WhiteSurface(300, 24);
  surface.Draw([&] { DrawMenuBar(submenus, 300, 24); });
  // A title box is its text plus 22 wide, and the next box starts exactly where it ends, at a
  // position that may be fractional.
  const double w0 = MeasureMenuText("Display").width + 22;
  EXPECT_EQ(submenus[0]->m_rectMenuBar(), (MenuRect{0, 0, w0, 24}));
  EXPECT_EQ(submenus[1]->m_rectMenuBar(), (MenuRect{w0, 0, MeasureMenuText("Settings").width + 22, 24}));
  EXPECT_TRUE(uitest::Near(surface.PixelAt(3, 12), 54, 78, 111));                        // normal title box
  // Truncating w0 and adding 3 lands more than two pixels inside the second box: 73.6 gives 76.
  EXPECT_TRUE(uitest::Near(surface.PixelAt(static_cast<int>(w0) + 3, 12), 91, 113, 153));  // highlighted one
  // This sample relies on both boxes together ending before x = 290.
  EXPECT_TRUE(uitest::Near(surface.PixelAt(290, 12), 41, 57, 85));                       // bar beyond the boxes
}

}  // namespace
