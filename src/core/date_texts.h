// Date texts of reports and logs: the MPC 80-column date, the ADES obsTime and ISO 8601 texts.
// Each value is rounded to its last printed digit before it is split into calendar parts, so a
// carry runs into the minute, hour, day, month and year (never "60" seconds or day "32").
#pragma once

#include "core/mid_exposure.h"

// Size of the buffers the formatters below write to (they never write more).
constexpr int kDateTextSize = 32;

// The MPC report date (columns 16 to 32) of MidTimeOfPair: "YYYY MM DD.ddddd " (five decimals of
// the day and a trailing blank) for date_obs_precision 0, "YYYY MM DD.dddddd" for 1 and 2; any
// other precision leaves out unchanged.
void FormatMPCDate(const MID_EXPOSURE_RULE& rule, char* out, double start1, double start2,
                   double exposure1, double exposure2);
// The ADES obsTime of MidTimeOfPair: "YYYY-MM-DDThh:mm:ssZ" with the fraction of the second
// dropped for precision 0, rounded to "ss.s" for 1 and "ss.ss" for 2; any other precision leaves
// out unchanged.
void FormatADESDate(const MID_EXPOSURE_RULE& rule, char* out, double start1, double start2,
                    double exposure1, double exposure2);
// Date and/or time of t in UTC, the seconds rounded to milliseconds and printed without a leading
// zero ("2024-03-05T06:07:7.500"); neither part gives an empty text.
void FormatISODateTime(char* out, bool withDate, bool withTime, double t);
// Date and/or time of t in UTC as FITS date cards hold them: "2024-03-05T06:07:07.500", the
// seconds always two digits and rounded to `decimals` digits (1 to 6; 0 drops the fraction) with
// the carry applied; neither part gives an empty text.
void FormatFITSDateTime(char* out, bool withDate, bool withTime, double t, int decimals);
