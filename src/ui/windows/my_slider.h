// MySlider, a slider that can hold a forced position against its own tracking for a moment and
// steps by one with the arrow keys.
#pragma once

#include <QSlider>

#include "platform/main_thread.h"

class MySlider : public QSlider {
  Q_OBJECT

 public:
  explicit MySlider(Qt::Orientation orientation, QWidget* parent = nullptr);

  // Sets the value to position and applies it again every 0.01 s, 20 more times (about 0.2 s),
  // so that the tracking of the click that asked for it cannot move the slider away. A second
  // call starts the count again.
  void forcePos(int position);
  bool isForcing() const { return m_timer.IsActive(); }
  int countDown() const { return m_countDown; }

 signals:
  // The user changed the value with an arrow key.
  void action(MySlider* sender);

 protected:
  // Normal tracking, then the slider takes the keyboard focus so the arrow keys reach it.
  void mousePressEvent(QMouseEvent* event) override;
  // Left and Right arrow: value - 1 or + 1 and the action; other keys as usual.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void tick();

  int m_forcedPos = 0;
  int m_countDown = 0;
  platform::Timer m_timer;
};
