// LINK_RESULT: one link the observation linker found between the observation files of two objects,
// with the perihelion distance and the residuals of the joint orbit.
#pragma once

#include "reports/obs_list_host.h"

struct LINK_RESULT {
  char pathA[4096];  // observation file of object A
  char pathB[4096];  // observation file of object B
  char nameA[256];
  char nameB[256];
  // permID, provID and trkSub the observation list gave the linked pair; held once set.
  LINK_RESULT_DESIGNATIONS designations;
  double q;       // perihelion distance of the joint orbit, au; NaN when the fit gave none
  double median;  // median residual of the fit
  double max;     // maximum residual of the fit
  int rank;       // rank among the candidates of object B, 1 = best
  int row;        // the table row last made for it
};
