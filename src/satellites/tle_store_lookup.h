// How the tools that produce a TLE reach the TLE store, and the hand-over of one TLE to it.
#pragma once

#include <string>

class CTLEPropagatorDlg;

// The name line of a TLE that the range search or its graph copies into the store.
constexpr const char* kRangeSearchTLEName = "0 ZEZU_TLE";

class TLEStoreLookup {
 public:
  virtual ~TLEStoreLookup() = default;
  // The TLE store's logic; with open, its window is opened first when it is not. Null when there
  // is still none.
  virtual CTLEPropagatorDlg* GetTLEPropagator(bool open) = 0;
};

// Adds the TLE (name line, line 1, line 2) to the store, opening its window when needed; false
// when no store could be had. Main thread.
bool SendTLEToStore(TLEStoreLookup& lookup, const std::string& nameLine, const std::string& line1,
                    const std::string& line2);
