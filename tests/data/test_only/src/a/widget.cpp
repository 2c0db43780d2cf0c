// The bodies; Chain is called only by a free function that only the test calls, SortBy only by a
// header body that only the test calls.
#include "a/widget.h"

Widget::Widget() {}

void Widget::Draw() {}

int Widget::OnlyTests() const { return 2; }

int Widget::Used() const { return 3; }

int Widget::Kept() const { return 4; }

bool Widget::Ready() const { return true; }

int Widget::Chain() const { return 5; }

bool Widget::operator==(const Widget&) const { return true; }

void Widget::onClick() {}

int Twice(const Widget* w) { return 2 * w->Chain(); }

int Widget::field(int id) const { return id; }

int Widget::Text(int field) const { return field; }

void Widget::SortBy(int) {}
