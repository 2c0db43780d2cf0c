// What the initial-TLE range search window asks of the program: the IOD report window it reads,
// the multi-range graph it fills, the TLE store and the evaluation of one trial. The controller
// implements it; main thread unless said otherwise.
#pragma once

#include "satellites/multi_range_search.h"
#include "satellites/tle_store_lookup.h"

class CGraphMultiRangeDlg;
class CReportIODDlg;

class InitialTLEHost : public TLEStoreLookup {
 public:
  // The IOD report window's logic; null while that window is not open.
  virtual CReportIODDlg* GetReportIOD() = 0;
  // The multi-range graph's logic; with open, its window is opened first when it is not. Null
  // when there is still none.
  virtual CGraphMultiRangeDlg* GetGraphMultiRange(bool open) = 0;
  // What evaluates one trial. It runs on the search's worker and must not depend on any window.
  virtual RangeTrialEvaluator RangeEvaluator() = 0;
};
