// Terrestrial Time less UTC: 32.184 s plus the leap seconds of the date (TAI - UTC).
#pragma once

// TT - UTC in seconds at the UTC calendar date. Dates before 1972 take the first whole-second
// offset (10 s); dates after the last known leap second keep its offset.
double TTMinusUTCSeconds(int year, int month, int day);
