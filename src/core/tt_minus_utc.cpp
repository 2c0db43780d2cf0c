// The leap-second table behind TT - UTC.
#include "core/tt_minus_utc.h"

namespace {

struct LeapStep {
  int date;  // yyyymmdd from which the offset holds
  int taiMinusUtc;
};

// Every change of TAI - UTC since whole seconds began (1972-01-01).
constexpr LeapStep kLeapSteps[] = {
    {19720101, 10}, {19720701, 11}, {19730101, 12}, {19740101, 13}, {19750101, 14}, {19760101, 15},
    {19770101, 16}, {19780101, 17}, {19790101, 18}, {19800101, 19}, {19810701, 20}, {19820701, 21},
    {19830701, 22}, {19850701, 23}, {19880101, 24}, {19900101, 25}, {19910101, 26}, {19920701, 27},
    {19930701, 28}, {19940701, 29}, {19960101, 30}, {19970701, 31}, {19990101, 32}, {20060101, 33},
    {20090101, 34}, {20120701, 35}, {20150701, 36}, {20170101, 37}};

constexpr double kTTMinusTAI = 32.184;

}  // namespace

double TTMinusUTCSeconds(int year, int month, int day) {
  const int date = year * 10000 + month * 100 + day;
  int offset = kLeapSteps[0].taiMinusUtc;
  for (const LeapStep& step : kLeapSteps) {
    if (date >= step.date) offset = step.taiMinusUtc;
  }
  return kTTMinusTAI + offset;
}
