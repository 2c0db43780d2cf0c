// Calls every function of the widget.
#include "a/widget.h"

int Twice(const Widget* w);

int main() {
  Widget w;
  Base* b = &w;
  b->Draw();
  w.onClick();
  return w.OnlyTests() + w.Used() + w.Kept() + w.Inline() + Twice(&w) + (w == w);
}
