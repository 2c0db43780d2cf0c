// What the growth-curve plot window asks of the program: the names typed in the comet photometry
// window, for the plot's title.
#pragma once

#include <string>

class CometResultsKOPRHost {
 public:
  virtual ~CometResultsKOPRHost() = default;
  // The comet name and long name of the comet photometry window; false while it is not open.
  virtual bool GetCometNames(std::string* cometName, std::string* longName) = 0;
};
