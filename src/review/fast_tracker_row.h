// One row of the Z.A.Z.O. results table and the table's columns.
#pragma once

#include <string>

#include "tracking/fast_track.h"

struct FAST_TRACKER_ROW {
  FAST_TRACK* track = nullptr;  // owned by the controller's FAST-track list
  int num = 0;                  // from 1
  double speed = 0, pa = 0;
  bool matched = false;  // a known object or a satellite
  bool satellite = false;
  double objSpeed = 0, objPA = 0;
  std::string objNum = "---", objName = "---";
  double objDist = 0;
  double offset = 0;  // satellite time offset, seconds
  int firstHit = 0;   // image number of hit 1, from 1
  double x = 0, y = 0;
  int numHits = 0;
  int score = 0;
  int confidence = 0;
  double distance = 0;  // find distance: 0 none, else distance + 1
};

enum class FastTrackerColumn {
  kNum,
  kSpeed,
  kPA,
  kObjSpeed,
  kObjPA,
  kObjNum,
  kObjName,
  kObjDist,
  kOffset,
  kFirstHit,
  kX,
  kY,
  kNumHits,
  kScore,
  kConfidence,
  kDistance
};
