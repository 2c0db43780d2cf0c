// The slider a double click lands on, for the windows whose sliders return to their default
// value on a double click.
#pragma once

#include <QEvent>
#include <QObject>
#include <initializer_list>

#include "ui/windows/my_slider.h"

// The one of `sliders` (null ones passed over) that `event`, seen by a filter on `watched`,
// double-clicks; null for any other event or object.
template <typename Sliders>
MySlider* DoubleClickedSlider(const QObject* watched, const QEvent* event, const Sliders& sliders) {
  if (event->type() != QEvent::MouseButtonDblClick) return nullptr;
  for (MySlider* slider : sliders) {
    if (slider != nullptr && watched == slider) return slider;
  }
  return nullptr;
}

inline MySlider* DoubleClickedSlider(const QObject* watched, const QEvent* event,
                                     std::initializer_list<MySlider*> sliders) {
  return DoubleClickedSlider<std::initializer_list<MySlider*>>(watched, event, sliders);
}
