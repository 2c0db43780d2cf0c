// MyItemObjProfile, a row of the object profile window's table.
#pragma once

#include <string>

struct MyItemObjProfile {
  std::string Key;
  std::string Value;
};
