// AppCoreInitialTLEHost and AppCoreGraphMultiRangeHost: the range search window's and the
// multi-range graph's hosts over the controller.
#pragma once

#include "satellites/graph_multi_range_host.h"
#include "satellites/initial_tle_host.h"

// The TLE store's logic; with open, its window is opened first when it is not.
CTLEPropagatorDlg* AppCoreTLEStore(bool open);

class AppCoreInitialTLEHost : public InitialTLEHost {
 public:
  CReportIODDlg* GetReportIOD() override;
  CGraphMultiRangeDlg* GetGraphMultiRange(bool open) override;
  // Until the least-squares trial is part of the program, every trial reports a failure.
  RangeTrialEvaluator RangeEvaluator() override;
  CTLEPropagatorDlg* GetTLEPropagator(bool open) override { return AppCoreTLEStore(open); }
};

class AppCoreGraphMultiRangeHost : public GraphMultiRangeHost {
 public:
  CTLEPropagatorDlg* GetTLEPropagator(bool open) override { return AppCoreTLEStore(open); }
};
