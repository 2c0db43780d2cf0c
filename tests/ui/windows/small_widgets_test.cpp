/*
 * Checks a table view, a slider, a hyperlink label and some image functions against real Qt
 * objects. Tests build their own widgets on the stack, so no widget carries over from one test to
 * the next. Key presses go straight to a widget and are handled before the call returns. The
 * slider's forced position is different: it runs out over time, so its test has to turn the event
 * loop with RunUntil.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <functional>
#include <memory>
#include <string>

#include "support/offscreen_qt_test.h"
#include "ui/windows/image_helpers.h"
#include "core/windows/my_hyperlink.h"
#include "ui/windows/my_slider.h"
#include "ui/windows/my_table_view.h"

namespace {

class SmallWidgetsTest : public testsupport::OffscreenQtTest {
 protected:
  // Delivers events until pred holds; false if it still does not after a generous time.
  static bool RunUntil(const std::function<bool()>& pred) {
    QElapsedTimer waited;
    waited.start();
    while (!pred() && waited.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Asked once more after the loop, so a condition met in the last round counts even if the time
    // has run out.
    return pred();
  }
  // Sends the press synchronously and without regard to focus, so its effects can be checked on
  // the next line. No release follows.
  static void Key(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
  }
};

// A table of five rows of one column, "r0" ... "r4", with a context menu.
struct TableFixture {
  TableFixture() {
    table.setRowCount(5);
    table.setColumnCount(1);
    // The table takes ownership of the items.
    for (int r = 0; r < 5; ++r) table.setItem(r, 0, new QTableWidgetItem(QString("r%1").arg(r)));
    table.setMenu(&menu);
    // Tall enough to leave empty space under the five rows; the right-click test clicks there at y
    // = 390.
    table.resize(200, 400);
    table.show();
  }
  QPoint RowPoint(int row) const { return table.visualRect(table.model()->index(row, 0)).center(); }
  std::vector<int> Selected() const {
    std::vector<int> rows;
    for (const QModelIndex& index : table.selectionModel()->selectedRows()) rows.push_back(index.row());
    // The selection model promises no row order, so the rows are sorted before they are compared
    // with a fixed list.
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  MyTableView table;
  QMenu menu;
};

TEST_F(SmallWidgetsTest, RightClickActsOnTheClickedRow) {
  TableFixture f;
  f.table.setSelectionMode(QAbstractItemView::ExtendedSelection);
  f.table.selectRow(1);
  // Select comes without Clear, so row 2 joins row 1 instead of replacing it.
  f.table.selectionModel()->select(f.table.model()->index(2, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
  ASSERT_EQ(f.Selected(), (std::vector<int>{1, 2}));

  EXPECT_EQ(f.table.menuForEvent(f.RowPoint(2)), &f.menu);
  EXPECT_EQ(f.Selected(), (std::vector<int>{1, 2})) << "a click on a selected row keeps the selection";
  EXPECT_EQ(f.table.menuForEvent(f.RowPoint(4)), &f.menu);
  EXPECT_EQ(f.Selected(), (std::vector<int>{4})) << "an unselected row becomes the only selected one";
  EXPECT_EQ(f.table.menuForEvent(QPoint(5, 390)), nullptr) << "below the last row";
  EXPECT_EQ(f.Selected(), (std::vector<int>{4}));
}

TEST_F(SmallWidgetsTest, ArrowHandlersRunAndTheKeysStillMoveInTheTable) {
  TableFixture f;
  // Three columns let the current cell start in the middle, with a neighbour on either side.
  f.table.setColumnCount(3);
  int left = 0, right = 0;
  f.table.setBlockLeftArrow([&] { ++left; });
  f.table.setBlockRightArrow([&] { ++right; });
  f.table.setCurrentCell(0, 1);
  // The handlers must run for each Left or Right press. The row check below rests on Down, which
  // goes from row 0 to row 1.
  Key(&f.table, Qt::Key_Right);
  Key(&f.table, Qt::Key_Right);
  Key(&f.table, Qt::Key_Left);
  Key(&f.table, Qt::Key_Down);
  EXPECT_EQ(right, 2);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(f.table.currentRow(), 1) << "the keys went on to the table";
  // A null handler removes the old one: the next Left leaves the count at 1.
  f.table.setBlockLeftArrow(nullptr);
  Key(&f.table, Qt::Key_Left);
  EXPECT_EQ(left, 1);
}

TEST_F(SmallWidgetsTest, CellTextHelpers) {
  TableFixture f;
  EXPECT_EQ(GetTableCellText(&f.table, 3, 0), "r3");
  SetTableCellText(&f.table, 3, 0, "Ceres");
  EXPECT_EQ(GetTableCellText(&f.table, 3, 0), "Ceres");
  SetTableCellText(&f.table, 9, 0, "nothing");  // no such row
  SetTableCellText(&f.table, 0, 4, "nothing");  // no such column
  // Writing outside the table must be ignored, not answered by growing it.
  EXPECT_EQ(f.table.rowCount(), 5);
  EXPECT_EQ(f.table.columnCount(), 1);
  EXPECT_EQ(GetTableCellText(&f.table, 9, 0), "");
  EXPECT_EQ(GetTableCellText(&f.table, 0, 4), "");
  EXPECT_EQ(GetTableCellText(nullptr, 0, 0), "");

  // The whole text comes back as UTF-8, however long: "Ωmega Ω" is 9 bytes.
  SetTableCellText(&f.table, 0, 0, "\xCE\xA9mega \xCE\xA9");
  EXPECT_EQ(GetTableCellText(&f.table, 0, 0), "\xCE\xA9mega \xCE\xA9");
  // All 600 characters must come back; a copy cut at a shorter length would fail the comparison.
  const std::string path(600, 'p');
  SetTableCellText(&f.table, 0, 0, path.c_str());
  EXPECT_EQ(GetTableCellText(&f.table, 0, 0), path);
}

TEST_F(SmallWidgetsTest, ForcedSliderPositionHoldsAgainstTracking) {
  MySlider slider(Qt::Horizontal);
  slider.setRange(0, 100);
  slider.forcePos(30);
  slider.setValue(5);  // the tracking of the double click moves it
  // The new target replaces 30 while the first count is still running.
  slider.forcePos(60);
  EXPECT_EQ(slider.countDown(), 20) << "a second call starts the count again";
  slider.setValue(7);
  ASSERT_TRUE(RunUntil([&] { return !slider.isForcing(); }));
  // The last forced position wins over both the earlier 30 and the 7 set in between.
  EXPECT_EQ(slider.value(), 60);
  EXPECT_EQ(slider.countDown(), 0);
  slider.setValue(10);
  // Gives a leftover tick the chance to pull the slider back to 60 before the value is checked.
  QCoreApplication::processEvents();
  EXPECT_EQ(slider.value(), 10) << "once the count is done the slider moves freely";
}

TEST_F(SmallWidgetsTest, SliderArrowKeysStepByOneAndSendTheAction) {
  MySlider slider(Qt::Horizontal);
  slider.setRange(0, 100);
  slider.setPageStep(10);
  // Set to 5 to show that the arrow keys ignore it: 50 goes to 49, 48 and back to 49.
  slider.setSingleStep(5);
  slider.setValue(50);
  std::vector<int> actions;
  QObject::connect(&slider, &MySlider::action, [&](MySlider* sender) { actions.push_back(sender->value()); });
  Key(&slider, Qt::Key_Left);
  Key(&slider, Qt::Key_Left);
  Key(&slider, Qt::Key_Right);
  EXPECT_EQ(actions, (std::vector<int>{49, 48, 49}));
  // The page step still applies, 49 + 10 = 59, and no action is sent for it.
  Key(&slider, Qt::Key_PageUp);
  EXPECT_EQ(slider.value(), 59) << "other keys keep their usual meaning";
  EXPECT_EQ(actions.size(), 3u);
}

TEST_F(SmallWidgetsTest, HyperlinkShowsTheEscapedCaptionAsALink) {
  // The caption needs HTML escaping and the address needs percent encoding; a raw quote would end
  // the href attribute early.
  const QString html = HyperlinkFromString("Minor <Planet> & Center", "https://example.org/a b?x=\"1\"");
  EXPECT_TRUE(html.contains("Minor &lt;Planet&gt; &amp; Center")) << html.toStdString();
  EXPECT_TRUE(html.contains("href=\"https://example.org/a%20b?x=%221%22\"")) << html.toStdString();
  EXPECT_TRUE(html.contains("color: blue")) << html.toStdString();
  EXPECT_TRUE(html.contains("text-decoration: underline")) << html.toStdString();

  MyHyperlink link;
  link.createHyperlink("https://example.org/", "Example");
  EXPECT_TRUE(link.openExternalLinks());
  EXPECT_TRUE(link.textInteractionFlags() & Qt::LinksAccessibleByMouse);
  EXPECT_EQ(link.textFormat(), Qt::RichText);
  // The two calls take their arguments in opposite order: address first here, caption first in
  // HyperlinkFromString.
  EXPECT_EQ(link.text(), HyperlinkFromString("Example", "https://example.org/"));
}

TEST_F(SmallWidgetsTest, ImageHelpersKeyMagentaAndCutTiles) {
  QImage sheet(3, 2, QImage::Format_ARGB32);
  sheet.fill(QColor(10, 20, 30, 255));
  // Magenta with alpha 90 must still be keyed, so the match is on red, green and blue alone. The
  // next pixel is one step off in blue and must stay as it is.
  sheet.setPixelColor(1, 0, QColor(255, 0, 255, 90));
  sheet.setPixelColor(2, 1, QColor(255, 0, 254, 200));
  EXPECT_EQ(PixelSize(sheet), QSizeF(3, 2));
  EXPECT_EQ(PixelSize(QImage()), QSizeF(0, 0));

  const QImage keyed = ColorToAlpha(sheet);
  ASSERT_EQ(keyed.size(), QSize(3, 2));
  EXPECT_EQ(keyed.pixelColor(1, 0).alpha(), 0);
  EXPECT_EQ(keyed.pixelColor(2, 1), QColor(255, 0, 254, 200));
  EXPECT_EQ(keyed.pixelColor(0, 0), QColor(10, 20, 30, 255));

  // The arguments are x, y, width and height. Tile pixel (0, 0) is sheet pixel (1, 0), and tile
  // pixel (1, 1) is sheet pixel (2, 1).
  const QImage tile = ColorToAlpha(sheet, 1, 0, 2, 2);
  ASSERT_EQ(tile.size(), QSize(2, 2));
  EXPECT_EQ(tile.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(tile.pixelColor(1, 1), QColor(255, 0, 254, 200));

  // Half a point wide: no bitmap, so nothing to key.
  QImage thin(1, 10, QImage::Format_ARGB32);
  thin.fill(Qt::white);
  // At ratio 2 the single pixel column is 1 / 2 = 0.5 points wide.
  thin.setDevicePixelRatio(2.0);
  EXPECT_FALSE(BitmapImageRepresentation(thin).has_value());
  EXPECT_TRUE(ColorToAlpha(thin).isNull());
  EXPECT_TRUE(ColorToAlpha(thin, 0, 0, 1, 1).isNull());

  // A double-density image is drawn at its size in points.
  QImage retina(4, 6, QImage::Format_ARGB32);
  retina.fill(QColor(0, 128, 0));
  retina.setDevicePixelRatio(2.0);
  const auto bitmap = BitmapImageRepresentation(retina);
  ASSERT_TRUE(bitmap.has_value());
  // 4 x 6 pixels at ratio 2 make 2 x 3 points, so (1, 2) below is the last pixel. Byte 1 holds
  // green and byte 3 alpha.
  EXPECT_EQ(bitmap->width, 2);
  EXPECT_EQ(bitmap->height, 3);
  EXPECT_EQ(bitmap->Pixel(1, 2)[1], 128);
  EXPECT_EQ(bitmap->Pixel(1, 2)[3], 255);
}

}  // namespace
