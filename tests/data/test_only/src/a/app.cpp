// The program: it reaches Grid::Create on a local and Widget::Used through a pointer after &&;
// Widget::Text's parameter and a cell's member share the name of Widget::field.
#include "a/grid.h"
#include "a/widget.h"

int main() {
  Grid grid;
  grid.Create(4);
  Widget widget;
  const Widget* w = &widget;
  const Cell cell{2};
  return w != nullptr && w->Ready() ? w->Used() + w->Text(cell.field) : 0;
}
