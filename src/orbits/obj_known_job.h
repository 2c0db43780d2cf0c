// A position computation of the element store: the job its caller fills and hands over, and the
// computed candidates it delivers, with their conversion back into element records.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/mid_exposure.h"
#include "orbits/obj_known.h"

class CImgData;
class CWnd;

// Request kinds sent with precise computations.
constexpr int32_t kKnownObjectsRequestWindow = 300;
constexpr int32_t kKnownObjectsRequestFastTracker = 301;
constexpr int32_t kKnownObjectsRequestUncertainty = 302;

// lParam of MSG_MPCORB_LOADED that delivers a finished computation (wParam the job).
constexpr int64_t kMpcorbPositionsComputed = 3;

// One candidate with its computed place; the online service's answer fills the further values.
struct OBJ_KNOWN_RESULT {
  char designation[12];
  char number[12];
  char name[50];
  float H;
  float G;
  int16_t epoch_year;
  int16_t epoch_month;
  int16_t epoch_day;
  int16_t position_valid;
  double M, w, node, i, e, n, a, epoch_jd;
  double perihelion_jd;  // comets: the perihelion time as a Julian date; else 0
  double q;
  double ra, dec, mag, speed, pa, distance;
  double further[10];  // further values of the online service
  int32_t source_key;
};

using ObjKnownResults = std::vector<std::unique_ptr<OBJ_KNOWN_RESULT>>;

struct OBJ_KNOWN_JOB {
  CWnd* owner = nullptr;        // receives the completion message
  const CImgData* field_image = nullptr;  // the reference image whose field is searched; null: none
  double mid_time_jd = 0;       // output: Julian date of the set's mid-time
  std::vector<OBJ_KNOWN*> candidates;  // output: records of the store (not owned)
  ObjKnownResults results;      // output: taken over by the receiver during the message
  MID_EXPOSURE_RULE time_rule;  // the active profile's time reference and offset
  double margin = 1.5;          // degrees added to the half field diagonal for asteroids
  double first_time = 0, last_time = 0;          // UNIX times of the first and last image
  double first_exposure = 0, last_exposure = 0;  // seconds
  bool larger_comet_margin = false;  // 40 degrees more for comets
  bool precise = false;              // final positions from the online service
  bool done = false;                 // output: the final stage succeeded
  int32_t settings_integer = 0;
  int32_t request_kind = kKnownObjectsRequestWindow;
};

// The result made from a candidate record: its texts, elements, q, predicted values and key;
// comets also get the perihelion Julian date.
OBJ_KNOWN_RESULT ResultFromObjKnown(const OBJ_KNOWN& record);
// The record made from a result (zero-filled first), the perihelion Julian date split into the
// calendar fields; false, with nothing made, when its right ascension or declination is NaN.
bool ObjKnownFromResult(const OBJ_KNOWN_RESULT& result, OBJ_KNOWN* record);
// Appends the records made from the results that have a position.
void ResultsToObjKnownVector(const ObjKnownResults& results, std::vector<std::unique_ptr<OBJ_KNOWN>>* out);
void ResultsToObjKnownList(const ObjKnownResults& results, ElementList* out);
