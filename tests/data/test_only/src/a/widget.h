// A class with one function of each kind the check tells apart.
#pragma once

class Base {
 public:
  virtual ~Base() = default;
  virtual void Draw() = 0;
};

struct Cell {
  int field;
};

class Widget : public Base {
 public:
  Widget();
  void Draw() override;
  int OnlyTests() const;
  int Used() const;
  int Kept() const;
  bool Ready() const;
  int Chain() const;
  int Inline() const { return 1; }
  int field(int id) const;
  int Text(int field) const;
  void SortBy(int column);
  void SortFirst() { SortBy(0); }
  bool operator==(const Widget& other) const;

 public slots:
  void onClick();
};
