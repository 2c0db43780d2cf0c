// The IOD observation line of satellite observers: reading its time, angles, station and
// magnitude, rewriting its time and angle columns, and building a whole line. Columns are counted
// from 1; a column past the end of a line reads as a blank. Times are UNIX seconds (UTC), angles
// degrees. Plain functions, safe on any thread.
#pragma once

#include <string>
#include <string_view>

struct SETTINGS_REPORT_IOD;

// True when the line is an accepted observation: at least 60 characters, not a "#" comment, a
// time in the years 1800..3000, no "." anywhere and angles in format 1, 2, 3 or 7. All outputs are
// cleared first. A position of epoch code 4 (B1950) is precessed to J2000.
// A line that has the form of an observation but whose time or angle columns hold other
// characters than digits and blanks, whose month, day, hour, minute or second lies outside its
// range (30 February is no date), or whose right ascension is 24 h or more or declination beyond
// 90 degrees, is refused too, and *problem (may be null) then says why, naming the columns, the
// value and the range; it stays empty for every other line.
bool ParseIODLine(std::string_view line, char* angleCode, std::string* station, double* time,
                  double* ra, double* dec, double* magnitude, std::string* problem = nullptr);
// UNIX seconds of columns 24-40; 0 when the year lies outside 1800..3000.
double ParseIODTime(std::string_view line);
// The angles of columns 45-61 as written (no precession); false for formats other than 1, 2, 3
// and 7 (*angleCode still receives column 45).
bool ParseIODAngles(std::string_view line, char* angleCode, double* ra, double* dec);
// Columns 67-70 as a signed magnitude MM.m; false and 0 when column 67 is blank.
bool ParseIODMagnitude(std::string_view line, double* magnitude);
// The four characters of columns 17-20 (blanks past the end of the line).
std::string GetIODStation(std::string_view line);

// Rewrites columns 24-40 and the angle columns; other columns stay. A short line is padded with
// blanks to the columns written.
void SetIODTimeAndAngles(std::string& line, char angleCode, double time, double ra, double dec);
// Columns 24-40 from a UNIX time rounded to the nearest millisecond.
void SetIODTime(std::string& line, double time);
// Column 55 (sign) and, for formats 1, 2, 3 and 7, columns 48-54 and 56-61 with epoch code 5
// (J2000) in column 46; other formats change only column 55.
void SetIODAngles(std::string& line, char angleCode, double ra, double dec);

// A complete line (no line end) in angle format 2, epoch J2000, with the codes of the settings.
// The object number, designation and station are cut to 5, 9 and 4 characters so that the
// columns from 21 on keep their places; second is the second of the minute with its fraction,
// rounded to the millisecond with the carry into the higher fields.
std::string FormatIODLine(const SETTINGS_REPORT_IOD& settings, const char* station,
                          const char* objectNumber, const char* designation, double second,
                          double ra, double dec, double magnitude, int year, int month, int day,
                          int hour, int minute);

// Code letters and two-digit codes by their list index; '?' / "??" for an index outside the table.
char GetIODStatusCode(int index);
char GetIODOpticalCode(int index);
const char* GetIODTimeUncCode(int index);
const char* GetIODPosUncCode(int index);
// The pop-up texts of the same tables ("G = Good", "56 = 0.05 sec", ...); empty outside.
const char* GetIODStatusText(int index);
const char* GetIODOpticalText(int index);
const char* GetIODTimeUncText(int index);
const char* GetIODPosUncText(int index);
