// The target types a report can be submitted as: the pop-up items of each report format, the
// acknowledgement text each row sets and the ADES "obj_type" form value.
#pragma once

#include <ctime>
#include <string>

constexpr int kSendReportTargetCount = 10;

// The pop-up item of the row for the format (REPORT_FORMAT_*); empty outside 0..9.
const char* SendReportTargetItem(int format, int row);
// The acknowledgement message a chosen row sets: the row's text, or for a row without one
// "MPCReport file updated Y.MM.DD hh:mm:ss" of the local time `now`. No value outside 0..9.
bool SendReportTargetMessage(int format, int row, std::time_t now, std::string& message);
// The "obj_type" form value of an ADES row; "unclassified" outside 0..9.
const char* GetADESObjType(int row);
