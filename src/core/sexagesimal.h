// Sexagesimal texts of right ascensions and declinations: the one formatter, its inverses and a
// lenient reader of pasted coordinate pairs. Angles are in degrees; a right ascension is shown in
// hours (15 degrees to the hour).
#pragma once

// Size of the buffers FormatRADec and SplitSexagesimalText write to (they never write more).
constexpr int kRADecTextSize = 16;

// The text of value as a right ascension (isRA: hours, reduced into 0 <= value < 360) or as a
// signed declination. Forms, tried in this order: compact ("hhmmsss" / "ddmmss"), minutes only
// ("hh:mm.m" / "dd mm.m"), high precision ("hh mm ss.sss" / "dd mm ss.ss") and standard
// ("hh mm ss.ss" / "dd mm ss.s"). The value is rounded to the last printed digit and the carry
// runs into the higher fields; a right ascension of 24 hours prints as 00. A value that is not
// finite prints as 0.
void FormatRADec(char* out, bool isRA, bool highPrecision, bool minutesOnly, bool compact,
                 double value);
// *ra := (hours + minutes/60 + seconds/3600) x 15 (the sum negated when hours is negative),
// reduced into 0 <= ra < 360; *dec := |degrees| + arcmin/60 + arcsec/3600, negated when
// decNegative.
void SexagesimalToDegrees(double* ra, double* dec, bool decNegative, double hours, double minutes,
                          double seconds, double degrees, double arcmin, double arcsec);
// Reads "hh mm ss" and "dd mm ss" texts (blanks or ":" between the fields); the declination is
// negative when decText begins with "-".
void ParseRADecText(double* ra, double* dec, const char* raText, const char* decText);
// The first three fields of text (separated by a blank or ":"; two separators in a row give an
// empty field). Each field is cut to fit a buffer of fieldSize bytes.
void SplitSexagesimalText(const char* text, char* a, char* b, char* c,
                          int fieldSize = kRADecTextSize);
// The standard-form fields of ra (hours, minutes, seconds with two decimals) and of dec (signed
// degrees, minutes, seconds with one decimal); every buffer holds kRADecTextSize bytes.
void FormatRADecParts(char* raH, char* raM, char* raS, char* decD, char* decM, char* decS,
                      double ra, double dec);
// The three numbers of FormatRADecParts for value; a declination keeps its sign on the degrees
// (so the sign of a declination between -1 and 0 is lost).
void SplitSexagesimal(double* a, double* b, double* c, bool isRA, double value);
// Reads a right ascension and a declination from free text with 2, 4 or 6 numbers (decimal,
// "h m" or "h m s" for each); false, leaving ra and dec alone, for any other count.
bool ParseCoordinatePair(const char* text, double* ra, double* dec);
// whole, minutes and seconds of value, each truncated toward zero and carrying value's sign.
void SplitDegreesMinutesSeconds(double* whole, double* minutes, double* seconds, double value);
