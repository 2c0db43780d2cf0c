// The magnitude offset window in the program offscreen: opened from the photometry window's
// context menu "Custom mag offset", typing, sliding and a double click set the offset of the
// selected set only, OK applies and closes, and closing the photometry window takes it along.
#include "lightcurve/windows/wnd_photo_mag_offset.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QMouseEvent>
#include <memory>

#include "controller/app_core.h"
#include "controller/review/verify_track_host.h"
#include "controller/windows/main_menu.h"
#include "controller/windows/menu_bar_items.h"
#include "controller/windows/norvex_fixture.h"
#include "lightcurve/photometry_dlg.h"
#include "lightcurve/windows/wnd_photometry.h"
#include "reports/observation_entry.h"
#include "support/recording_message_box.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// Keeps a menu bar built against the running program, because the test opens the photometry window
// through its File menu item.
class WndPhotoMagOffsetTest : public NorvexTest {
 protected:
  void SetUp() override {
    NorvexTest::SetUp();
    menuBar_ = std::make_unique<QMenuBar>();
    norvex().setMainMenu(menuBar_.get(), BuildMainMenu(menuBar_.get(), norvex()));
  }
  void TearDown() override {
    // The bar goes before the base fixture tears down, so its actions do not outlive the program
    // they were built against.
    menuBar_.reset();
    NorvexTest::TearDown();
  }

  std::unique_ptr<QMenuBar> menuBar_;
  testsupport::RecordingMessageBox alerts_;
  testsupport::TempDir pngs_;
};

// setText() alone raises textChanged but not textEdited, which Qt keeps for edits by the user, so
// the signal is emitted by hand to stand for typing.
void TypeOffset(QLineEdit* field, const QString& text) {
  field->setText(text);
  emit field->textEdited(text);
}

TEST_F(WndPhotoMagOffsetTest, SetsTheOffsetOfTheSelectedSetsFromTheContextMenu) {
  QAction* open = FindMenuItem(*menuBar_, "File", "Photometry Analysis");
  ASSERT_NE(open, nullptr);
  open->trigger();
  Flush();
  auto* photometry = dynamic_cast<WndPhotometry*>(norvex().getWindow("WndPhotometry"));
  ASSERT_NE(photometry, nullptr);
  AppCoreVerifyTrackHost feeder;
  OBSERVATION_ENTRY a{}, b{};
  a.timeFirst = a.timeLast = 1547251200.0;
  b.timeFirst = b.timeLast = 1547251260.0;
  a.bandCode = b.bandCode = 101;
  feeder.AddPhotometrySet({&a, &b});
  feeder.AddPhotometrySet({&a});
  Flush();
  CPhotometryDlg* sets = photometry->getDlgPhotometry();
  ASSERT_EQ(sets->GetSetCount(), 2);
  photometry->tableSets()->clearSelection();
  // Select adds to what is already selected, which is why the selection is cleared first. Rows
  // widens the one cell to the whole of row 1, the second set.
  photometry->tableSets()->selectionModel()->select(photometry->tableSets()->model()->index(1, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
  Flush();

  QAction* custom = nullptr;
  // The pointer stays null when no item has this text, which the assertion below catches before
  // the trigger.
  for (QAction* action : photometry->contextMenu()->actions())
    if (action->text() == "Custom mag offset") custom = action;
  ASSERT_NE(custom, nullptr);
  custom->trigger();
  Flush();
  auto* wnd = dynamic_cast<WndPhotoMagOffset*>(norvex().getWindow("WndPhotoMagOffset"));
  ASSERT_NE(wnd, nullptr) << "the offset window, not a placeholder";
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_mag_offset");
  EXPECT_EQ(wnd->txtOffset()->text(), "0.00");
  // The slider counts hundredths of a magnitude around 500: value = 500 + 100 * offset, so its end
  // at 1000 is +5.00.
  EXPECT_EQ(wnd->sliderOffset()->value(), 500);
  const PHOTOMETRY_SET* first = sets->Sets().Sets()[0].get();
  const PHOTOMETRY_SET* second = sets->Sets().Sets()[1].get();

  // 7.5 would need 500 + 750 = 1250, past the slider's end, so the handle stops at 1000. The set
  // must still get 7.5, and the handle's own move must not write 5.00 back into the set or the
  // field.
  TypeOffset(wnd->txtOffset(), "7.5");
  EXPECT_EQ(second->magOffset, 7.5);
  EXPECT_EQ(wnd->sliderOffset()->value(), 1000);
  EXPECT_EQ(wnd->txtOffset()->text(), "7.5") << "the typed text stays as typed";
  EXPECT_EQ(first->magOffset, 0) << "an unselected set keeps its offset";

  // (250 - 500) / 100 = -2.5. A slide rewrites the field with two decimals, unlike typing.
  wnd->sliderOffset()->setValue(250);
  EXPECT_EQ(second->magOffset, -2.5);
  EXPECT_EQ(wnd->txtOffset()->text(), "-2.50");

  // The point lies a quarter along the width, away from the middle, so 500 afterwards means a
  // reset to zero and not a jump to the pointer.
  const QPointF at(wnd->sliderOffset()->width() / 4.0, wnd->sliderOffset()->height() / 2.0);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, wnd->sliderOffset()->mapToGlobal(at), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  // sendEvent() delivers before it returns, so the event can live on the stack and the checks need
  // no Flush().
  QCoreApplication::sendEvent(wnd->sliderOffset(), &dbl);
  EXPECT_EQ(wnd->sliderOffset()->value(), 500);
  EXPECT_EQ(second->magOffset, 0);
  EXPECT_EQ(wnd->txtOffset()->text(), "0.00");
  EXPECT_GT(GrabWindowToPng(*wnd, (pngs_ / "mag_offset.png").string()).width(), 50);

  TypeOffset(wnd->txtOffset(), "-1.25");
  wnd->btnOK()->click();
  Flush();
  EXPECT_EQ(second->magOffset, -1.25);
  EXPECT_EQ(norvex().getWindow("WndPhotoMagOffset"), nullptr) << "OK closes";

  // Closing the photometry window takes an open offset window along.
  custom->trigger();
  Flush();
  ASSERT_NE(norvex().getWindow("WndPhotoMagOffset"), nullptr);
  core().ShowCatalogWindow("WndPhotometry", false);
  Flush();
  EXPECT_EQ(norvex().getWindow("WndPhotoMagOffset"), nullptr);
}

}  // namespace
}  // namespace windowtest
