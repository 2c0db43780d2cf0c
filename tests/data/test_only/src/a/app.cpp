// The program: it reaches Grid::Create on a local and Widget::Used through a pointer after &&.
#include "a/grid.h"
#include "a/widget.h"

int main() {
  Grid grid;
  grid.Create(4);
  Widget widget;
  const Widget* w = &widget;
  return w != nullptr && w->Ready() ? w->Used() : 0;
}
