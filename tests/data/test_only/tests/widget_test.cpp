// Calls every function of the widget.
#include "a/grid.h"
#include "a/widget.h"

// Defined in widget.cpp but declared in neither header, so the test declares it itself.
int Twice(const Widget* w);

int main() {
  Widget w;
  Base* b = &w;
  b->Draw();
  w.onClick();
  Map map;
  map.Create(2);
  w.SortFirst();
  w.SortBy(1);
  return w.OnlyTests() + w.Used() + w.Kept() + w.Inline() + w.Chain() + Twice(&w) + (w == w) + w.field(1);
}
