// The axis-range strip view: drawn through its logic and dragged with the mouse.
#include "ui/windows/view_axis_range.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <gtest/gtest.h>

#include <memory>

#include "platform/main_thread.h"

namespace {

class ViewAxisRangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the QApplication is made, because Qt picks its platform plugin at that
    // point.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::MarkMainThread();
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

  void Send(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
  }

  // QApplication keeps references to these arguments, so they are declared before app_ and outlive
  // it.
  int argc_ = 1;
  char name_[8] = "norvex";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

TEST_F(ViewAxisRangeTest, DraggingTheLowHandleReportsEachMovement) {
  ViewAxisRange view;
  // The width fixes how positions map to values: ending the drag at x = 66 gives 600 in the range
  // 0 to 1000.
  view.resize(112, 30);
  CAxisRangeCtrl* ctrl = view.getAxisRangeCtrl();
  int owner = 0, calls = 0;
  ctrl->Attach(&owner, true);
  ctrl->SetCallback([&](void* o) {
    EXPECT_EQ(o, &owner);
    ++calls;
  });
  ctrl->SetRangeMin(0);
  ctrl->SetRangeMax(1000);
  ctrl->SetLow(0);
  ctrl->SetHigh(1000);
  const QImage image = view.grab().toImage();  // lays the handles out
  EXPECT_EQ(image.pixelColor(60, 2), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(ctrl->LowX() + 5, ctrl->LowY() + 6), QColor(150, 150, 150));

  // Taken only after the grab above, since LowX and LowY come from the layout done while drawing.
  const QPointF grab(ctrl->LowX() + 5, ctrl->LowY() + 5);
  Send(&view, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
  Send(&view, QEvent::MouseMove, QPointF(56, 10), Qt::NoButton, Qt::LeftButton);
  Send(&view, QEvent::MouseMove, QPointF(66, 10), Qt::NoButton, Qt::LeftButton);
  Send(&view, QEvent::MouseButtonRelease, QPointF(66, 10), Qt::LeftButton, Qt::NoButton);
  // One call for each of the two moves; the press and the release add none.
  EXPECT_EQ(calls, 2);
  EXPECT_DOUBLE_EQ(ctrl->GetLow(), 600);
  EXPECT_FALSE(ctrl->IsDraggingLow());
  // With the button up, a move must neither drag the handle nor call back.
  Send(&view, QEvent::MouseMove, QPointF(20, 10), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(calls, 2);
}

}  // namespace
