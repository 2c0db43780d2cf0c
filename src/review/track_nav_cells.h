// What the track navigator's table shows and how its columns order: the column identifiers, each
// cell's text, the confidence names and colours, and the position-angle comparison that follows
// the navigator's PA-sort setting.
#pragma once

#include <cstdint>
#include <string>

#include "review/track_navigator_dlg.h"

// The column identifiers of the table, in column order ("Num" ... "Distance"); kNone has none.
const char* TrackNavColumnId(TrackNavColumn column);
// Every column in table order.
const TrackNavColumn* TrackNavColumns(int* count);

// The text a cell shows ("---" where the row has no value).
std::string TrackNavCellText(const TRACK_NAV_ROW& row, TrackNavColumn column);
// "---", "None", "Low", "Med", "High" for confidence 0 to 4; "---" for any other value.
const char* TrackNavConfidenceName(int confidence);
// The highlight colour of a confidence as 0x00RRGGBB: white, grey, red, yellow, green (0 to 4);
// white for any other value.
uint32_t TrackNavConfidenceColour(int confidence);

// The angular distance of a position angle from 0 degrees (355 and 5 both give 5).
double TrackNavPADistanceFromNorth(double pa);
// Orders two position angles: by value when linear, else by distance from 0 degrees. -1, 0 or 1.
int CompareTrackNavPA(double a, double b, bool linear);
// Orders two rows by a column (numbers by value, texts by byte order). -1, 0 or 1.
int CompareTrackNavRows(const TRACK_NAV_ROW& a, const TRACK_NAV_ROW& b, TrackNavColumn column, bool linearPA);
