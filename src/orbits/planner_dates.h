// Date texts of the session planner ("YYYY-MM-DD HH:MM:SS", UTC or local) and the planner's row
// time format; also used by the satellite windows.
#pragma once

#include <cstdint>
#include <string>

// True only for a text of exactly 19 characters; year, month, day, hours, minutes and seconds are
// read from characters 1-4, 6-7, 9-10, 12-13, 15-16 and 18-19 as leading integers (separators not
// checked) and turned into UTC seconds since 1970; values out of range roll over.
bool ParseDateTimeText(const std::string& text, int64_t* time);
// 19 characters, "-" at 5 and 8, ":" at 14 and 17, year 1600 to 3000.
bool IsValidDateTimeText(const std::string& text);
// "%04i-%02i-%02i %02i:%02i:%02i" of whole UTC seconds.
std::string FormatPlannerDateTime(int64_t time);
// The local text moved to UTC: parsed, minus offsetHours x 3600 seconds, formatted again.
std::string LocalTextToUTCText(const std::string& text, int offsetHours);
// 0 -> 1, 1 -> 10, 2 -> 60 minutes; any other index 0.
int StepIndexToMinutes(int index);
// A row's time (UTC seconds since 1970): date format 1 "%i-%02i-%02i %02i:%02i" or, with seconds,
// "%i-%02i-%02i %02i:%02i:%04.1f" (never above 59.9); format 0 "%i-%02i-%f" with a decimal day;
// any other format an empty text.
std::string FormatPlannerTime(double time, int dateFormat, bool showSeconds);
// The leading integer of text (0 when there is none), as the offset field is read.
int LeadingInt(const std::string& text);
