// IOD lines of the ISS over station 4171, made through the program's own propagation and
// reduction, for tests of the initial-TLE and fitting tools that need no outside reference.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Station 4171's line of the sites list.
inline constexpr const char* kStation4171Line = "4171 CB   52.8344    6.3785     10    Cees Bassa";
// The ISS element set of 2020-11-07 the lines are made from.
inline constexpr const char* kIssLine1 = "1 25544U 98067A   20312.93274306  .00001101  00000-0  27781-4 0  9994";
inline constexpr const char* kIssLine2 = "2 25544  51.6471 357.1945 0001957  93.0945 269.7966 15.49392855254302";

// count lines 16 s apart from 2020-11-08 01:48:50 UTC (a pass above 25 degrees), with the station
// written into columns 17-20 (the directions are those seen from 4171).
std::vector<std::string> IssPassIODLines(int count, const char* station = "4171");

}  // namespace testsupport
