// The sky-survey overlay window opened through the program's main object: the values and mode of a
// new window, slider moves and typed values reaching the logic, a double click resetting a slider,
// and closing releasing the logic.
#include "astrometry/windows/wnd_view_poss.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QApplication>
#include <QKeyEvent>
#include <string>

#include "controller/app_core.h"
#include "controller/windows/norvex_fixture.h"

namespace windowtest {
namespace {

class WndViewPOSSTest : public NorvexTest {
 protected:
  void TearDown() override {
    core().ShowCatalogWindow("WndViewPOSS", false);
    Flush();
    NorvexTest::TearDown();
  }
  WndViewPOSS* Open() {
    core().ShowCatalogWindow("WndViewPOSS", true);
    Flush();
    return dynamic_cast<WndViewPOSS*>(core().FindWindow("WndViewPOSS"));
  }
};

TEST_F(WndViewPOSSTest, NewWindowShowsTheInitialValuesAndDifference) {
  WndViewPOSS* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(core().WindowLogic<CViewPOSSDlg>("WndViewPOSS"), wnd->getDlgViewPOSS());
  EXPECT_EQ(wnd->field(SurveyControl::kShiftX)->text(), "0.0");
  EXPECT_EQ(wnd->field(SurveyControl::kShiftY)->text(), "0.0");
  EXPECT_EQ(wnd->field(SurveyControl::kRotation)->text(), "0.0");
  EXPECT_EQ(wnd->field(SurveyControl::kScale)->text(), "1.00");
  EXPECT_EQ(wnd->field(SurveyControl::kTransparency)->text(), "50.0");
  EXPECT_EQ(wnd->comboMode()->count(), 21);
  EXPECT_EQ(wnd->comboMode()->currentText(), "Difference");
  EXPECT_EQ(wnd->comboMode()->itemText(20), "Fade (6000ms)");
  EXPECT_EQ(wnd->slider(SurveyControl::kRotation)->maximum(), 3600);
  EXPECT_EQ(wnd->slider(SurveyControl::kRotation)->value(), 1800);
  EXPECT_EQ(wnd->slider(SurveyControl::kTransparency)->value(), 500);
}

TEST_F(WndViewPOSSTest, ControlsReachTheLogicAndADoubleClickResets) {
  WndViewPOSS* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  CViewPOSSDlg* dlg = wnd->getDlgViewPOSS();
  wnd->slider(SurveyControl::kScale)->setValue(350);
  EXPECT_DOUBLE_EQ(dlg->GetValue(SurveyControl::kScale), 3.5);
  EXPECT_EQ(wnd->field(SurveyControl::kScale)->text(), "3.50");

  // Typing 45 writes back the largest scale.
  QLineEdit* scale = wnd->field(SurveyControl::kScale);
  scale->clear();
  for (const char ch : std::string("45")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(scale, &press);
  }
  EXPECT_DOUBLE_EQ(dlg->GetValue(SurveyControl::kScale), 30);
  EXPECT_EQ(scale->text(), "30.00");
  // The slider stops at its end (1000) for a scale of 30.
  EXPECT_EQ(wnd->slider(SurveyControl::kScale)->value(), 1000);

  // A double click on the slider: back to the registered scale (none registered: 1).
  MySlider* slider = wnd->slider(SurveyControl::kScale);
  QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), slider->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(slider, &click);
  EXPECT_DOUBLE_EQ(dlg->GetValue(SurveyControl::kScale), 1.0);
  EXPECT_EQ(wnd->field(SurveyControl::kScale)->text(), "1.00");
  EXPECT_EQ(slider->value(), 100);

  // Choosing a mode from the pop-up.
  wnd->comboMode()->activated(2);
  EXPECT_EQ(dlg->GetMode(), 102);

  core().ShowCatalogWindow("WndViewPOSS", false);
  Flush();
  EXPECT_EQ(core().WindowLogic<CViewPOSSDlg>("WndViewPOSS"), nullptr);
}

}  // namespace
}  // namespace windowtest
