// AppCoreGraphStdPairHost: the standard-pair graph's host over the controller.
#pragma once

#include "transforms/graph_std_pair_host.h"

class AppCoreGraphStdPairHost : public GraphStdPairHost {
 public:
  void GotoRADec(double ra, double dec) override;
  void SetSelectedPairFlags(bool deactivated, bool deleted) override;
};
