// What the TLE fitting windows (custom search, refinement, evaluation) ask of the program: the IOD
// report window whose observations they read, the processor count and the TLE store. The
// controller implements it; main thread.
#pragma once

#include "satellites/tle_store_lookup.h"

class CReportIODDlg;

class FitTLEHost : public TLEStoreLookup {
 public:
  // The IOD report window's logic; null while that window is not open.
  virtual CReportIODDlg* GetReportIOD() = 0;
  virtual int GetProcessorCount() = 0;
};
