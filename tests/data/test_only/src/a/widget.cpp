// The bodies; Used and Ready are called below, after && and through a pointer, by a free
// function that only the test calls.
#include "a/widget.h"

Widget::Widget() {}

void Widget::Draw() {}

int Widget::OnlyTests() const { return 2; }

int Widget::Used() const { return 3; }

int Widget::Kept() const { return 4; }

bool Widget::Ready() const { return true; }

bool Widget::operator==(const Widget&) const { return true; }

void Widget::onClick() {}

int Twice(const Widget* w) { return w != nullptr && w->Ready() ? 2 * w->Used() : 0; }
