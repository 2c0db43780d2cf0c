// MyItemALCDEFObserver, one row of the ALCDEF export form's observer table.
#pragma once

#include <string>

struct MyItemALCDEFObserver {
  std::string Num;       // the row number from 1
  std::string Observer;  // the name
};
