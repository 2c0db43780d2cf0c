// Two classes with a function of the same name: the program calls only the grid's.
#pragma once

class Map {
 public:
  void Create(int size);
};

class Grid {
 public:
  void Create(int size);
  int Orphan() const;
};
