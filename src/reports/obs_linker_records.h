// The observation linker's records: an object of a set (one observation file), a rated link to an
// object of the other set, a pair waiting to be evaluated, a worker, and one collected result.
#pragma once

#include <string>
#include <vector>

#include "reports/obs_file_line.h"

// A rated link recorded for an object of set B.
struct LINKER_LINK {
  std::string pathA;  // the set-A object's observation file
  std::string nameA;
  double q = 0.0;           // perihelion distance of the joint orbit; 0 when the fit gave none
  double Res_Median = 0.0;  // median residual, arcseconds
  double Res_Max = 0.0;     // largest residual, arcseconds
};

// One object of a set: the observations of one file, in file order.
struct LINKER_OBJECT {
  ObsFileLineList observations;
  std::vector<LINKER_LINK> links;  // at most five on the run's own set-B objects
  std::string path;                // up to 4095 characters
  std::string name;                // the designation field (columns 1-12) of the first observation
};

// A copy of an object for one evaluation: its observations, path and name, and no links.
LINKER_OBJECT CopyLinkerObject(const LINKER_OBJECT& object);

// An object of set A and one of set B waiting to be evaluated (the run owns both).
struct LINKER_PAIR {
  const LINKER_OBJECT* a = nullptr;
  LINKER_OBJECT* b = nullptr;
};

// One worker of a run.
struct LINKER_THREAD {
  std::string sandbox;   // GetAppDataDir() + "/findorb_thread_%03i"
  int timeoutMs = 0;     // one orbit-program run: the link time-out × 1000
  bool running = false;  // set when created, cleared when its end is reported
  int count = 0;         // the number of workers of the run
  int index = 0;
};

// One link as the results window lists it: the set-A object first, then the set-B one, with the
// link's rank among the links of that set-B object (1 = smallest median).
struct LinkerResult {
  std::string pathA, nameA, pathB, nameB;
  double q = 0.0;
  double median = 0.0;
  double max = 0.0;
  int rank = 0;
};
