// The two find-track dialogs offscreen: opened, filled from their files, OK saving and ending with
// 1, Cancel ending with 0 and leaving the file, and the next opening showing the last input.
#include <gtest/gtest.h>

#include <string>

#include "controller/windows/norvex_fixture.h"
#include "review/windows/wnd_find_track_radec.h"
#include "review/windows/wnd_find_track_xy.h"
#include "support/file_bytes.h"
#include "support/test_paths.h"

namespace windowtest {
namespace {

// The tests ask the main object for a dialog by name, type into its fields, click a button and
// check the return code, the settings the dialog holds and, for OK followed by Cancel, the bytes
// on disk. The shared state is the settings file in the fixture's app data folder: the first
// dialog's OK writes it and a second dialog made under the same name reads it. The bytes are
// therefore taken after OK and before the second dialog, so that a write by Cancel would show.
class FindTrackWindowTest : public NorvexTest {
 protected:
  // Gives null both when no window was made and when the window is of another type, so a test
  // asserts on the result before using it.
  template <class T>
  T* Make(const char* name) {
    auto* wnd = dynamic_cast<T*>(norvex().createWindow(name, nullptr));
    if (wnd != nullptr) wnd->window();
    return wnd;
  }
  std::string FileBytes(const char* name) const { return testsupport::ReadBinaryFile(appData_.File(name)); }
};

TEST_F(FindTrackWindowTest, RADecSexagesimalOkThenCancelKeepsIt) {
  auto* wnd = Make<WndFindTrackRADEC>("WndFindTrackRADEC");
  ASSERT_NE(wnd, nullptr) << "the dialog, not a placeholder";
  EXPECT_TRUE(wnd->isModal());
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_find_track_radec");
  EXPECT_EQ(wnd->txtImage()->text().toStdString(), "1");
  EXPECT_EQ(wnd->txtDec_Deg()->text().toStdString(), "0");
  wnd->txtImage()->setText("2");
  // 12 h 30 min is 12.5 h, and at 15 degrees an hour that is the 187.5 expected below.
  wnd->txtRA_Hrs()->setText("12");
  wnd->txtRA_Min()->setText("30");
  wnd->txtRA_Sec()->setText("0");
  // The sign stands on a zero, where a plain number would lose it: -0 degrees 30 minutes must
  // become -0.5, not 0.5.
  wnd->txtDec_Deg()->setText("-0");
  wnd->txtDec_Min()->setText("30");
  wnd->txtDec_Sec()->setText("0");
  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "find_radec.png").string()).width(), 100);
  wnd->btnOK_Sexagesimal()->click();
  EXPECT_EQ(wnd->getReturnCode(), 1);
  EXPECT_DOUBLE_EQ(wnd->getDlgFindTrackRADEC()->GetSettings().ra, 187.5);
  EXPECT_DOUBLE_EQ(wnd->getDlgFindTrackRADEC()->GetSettings().dec, -0.5);
  const std::string saved = FileBytes("settings_find_track_radec.dat");
  // Pins the file at 140 bytes, so a change to the size of the stored record fails here.
  ASSERT_EQ(saved.size(), 4u + 136u);

  auto* again = Make<WndFindTrackRADEC>("WndFindTrackRADEC");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->txtImage()->text().toStdString(), "2");
  EXPECT_EQ(again->txtDec_Deg()->text().toStdString(), "-0") << "the minus comes back";
  // The first dialog was accepted through its sexagesimal button, yet the decimal boxes are filled
  // too.
  EXPECT_EQ(again->txtRA_Decimal()->text().toStdString(), "187.500000");
  EXPECT_EQ(again->txtDec_Decimal()->text().toStdString(), "-0.500000");
  // Without an edit before Cancel, a Cancel that saved would write the same values and go
  // unnoticed.
  again->txtDec_Decimal()->setText("40");
  again->btnCancel()->click();
  EXPECT_EQ(again->getReturnCode(), 0);
  EXPECT_EQ(FileBytes("settings_find_track_radec.dat"), saved) << "Cancel writes nothing";
}

TEST_F(FindTrackWindowTest, RADecDecimalOk) {
  auto* wnd = Make<WndFindTrackRADEC>("WndFindTrackRADEC");
  ASSERT_NE(wnd, nullptr);
  // 22.5 degrees is 1.5 h, so 1 h 30 min; -12.5 becomes 12 degrees 30 minutes with the sign kept
  // apart in decNegative.
  wnd->txtRA_Decimal()->setText("22.5");
  wnd->txtDec_Decimal()->setText("-12.5");
  wnd->btnOK_Decimal()->click();
  EXPECT_EQ(wnd->getReturnCode(), 1);
  const SETTINGS_FIND_TRACK_RADEC& s = wnd->getDlgFindTrackRADEC()->GetSettings();
  EXPECT_DOUBLE_EQ(s.decDegrees, 12);
  EXPECT_DOUBLE_EQ(s.decMinutes, 30);
  EXPECT_EQ(s.decNegative, 1);
  EXPECT_DOUBLE_EQ(s.raHours, 1);
  EXPECT_DOUBLE_EQ(s.raMinutes, 30);
}

TEST_F(FindTrackWindowTest, XYOkThenCancelKeepsIt) {
  auto* wnd = Make<WndFindTrackXY>("WndFindTrackXY");
  ASSERT_NE(wnd, nullptr) << "the dialog, not a placeholder";
  EXPECT_TRUE(wnd->isModal());
  EXPECT_EQ(wnd->window()->frameAutosaveName(), "autosave_wnd_find_track_xy");
  EXPECT_EQ(wnd->txtImage()->text().toStdString() + "|" + wnd->txtX()->text().toStdString(), "1|0");
  wnd->txtImage()->setText("frame");
  wnd->txtX()->setText("321");
  // The fraction is cut off, not rounded: 45.9 reads as 45, where rounding would give 46.
  wnd->txtY()->setText("45.9");
  testsupport::TempDir dir;
  EXPECT_GT(GrabWindowToPng(*wnd, (dir / "find_xy.png").string()).width(), 50);
  wnd->btnOK()->click();
  EXPECT_EQ(wnd->getReturnCode(), 1);
  const SETTINGS_FIND_TRACK_XY& s = wnd->getDlgFindTrackXY()->GetSettings();
  EXPECT_EQ(s.image, 0) << "an image text that is no number reads 0";
  EXPECT_EQ(s.x, 321);
  EXPECT_EQ(s.y, 45);
  const std::string saved = FileBytes("settings_find_track_xy.dat");
  ASSERT_EQ(saved.size(), 4u + 72u);

  auto* again = Make<WndFindTrackXY>("WndFindTrackXY");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->txtX()->text().toStdString(), "321");
  // Differs from the saved 321, so the byte comparison below can tell whether Cancel wrote.
  again->txtX()->setText("7");
  again->btnCancel()->click();
  EXPECT_EQ(again->getReturnCode(), 0);
  EXPECT_EQ(FileBytes("settings_find_track_xy.dat"), saved);
}

}  // namespace
}  // namespace windowtest
