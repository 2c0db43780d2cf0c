// The slider with a forced position.
#include "ui/windows/my_slider.h"

#include <QKeyEvent>
#include <QMouseEvent>

// Holds a forced value by setting it again from a timer, and steps by one on the arrow keys.
MySlider::MySlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
  setFocusPolicy(Qt::StrongFocus);
}

void MySlider::forcePos(int position) {
  m_forcedPos = position;
  setValue(position);
  m_timer.Stop();
  m_countDown = 20;
  m_timer.Start(0.01, true, [this] { tick(); });
}

void MySlider::tick() {
  // Ticks 1 to 20 apply the value; tick 21 finds the count at 0 and only stops the timer.
  if (m_countDown <= 0) {
    m_timer.Stop();
    return;
  }
  setValue(m_forcedPos);
  --m_countDown;
}

void MySlider::mousePressEvent(QMouseEvent* event) {
  QSlider::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
}

void MySlider::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
    // QSlider clamps to its range, so at either end the action is emitted without a change.
    setValue(value() + (event->key() == Qt::Key_Left ? -1 : 1));
    emit action(this);
    return;
  }
  QSlider::keyPressEvent(event);
}
