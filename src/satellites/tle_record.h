// One parsed two-line element set and the parser of the two-line text format: line checks with
// their checksums, five-character catalogue numbers, implied-exponent fields and the epoch rule.
#pragma once

#include <cstdint>
#include <string>
#include <string>
#include <string_view>

// Angles in radians, the mean motion in radians per minute, times as Julian dates (UTC). For
// ephemeris type 'H' the six fields from inclination to mean_motion hold a position (m) and a
// velocity (m/s) instead of elements.
struct TLE_RECORD {
  double epoch;
  double mean_motion_dot;   // first derivative of the mean motion / 2, rad/min^2
  double mean_motion_ddot;  // second derivative of the mean motion / 6, rad/min^3
  double bstar;             // drag term, per Earth radius
  double inclination;
  double node;  // right ascension of the ascending node
  double eccentricity;
  double arg_perigee;
  double mean_anomaly;
  double mean_motion;
  int32_t catalogue_number;
  int32_t element_set_number;
  int32_t revolution_number;  // revolution number at epoch
  char classification;
  char ephemeris_type;  // '2'/'4' near-Earth, '3'/'5' deep-space, 'H' numerical
  char international_designator[9];
};

// Results of ParseTLE: 0 valid; 1, 2, 3 checksum mismatch of line 1, line 2 or both (the record
// is filled and usable); negative values leave the record untouched and mean "unusable".
constexpr int kTLEValid = 0;
constexpr int kTLEWrongLineNumbers = -104;
// A field of either line is not a number or lies outside its range (TLEValueProblem says which).
constexpr int kTLEBadElement = -105;

// Parses the two element lines (without a name line). See the result codes above.
int ParseTLE(std::string_view line1, std::string_view line2, TLE_RECORD* record);
// Why the fields of a pair cannot be taken, naming the line, the columns, the value and the range
// or form: on line 1 an epoch year that is not two digits, an epoch day that is not a number or
// lies outside the days of its year, a first derivative that is not a sign and ".dddddddd", a
// second derivative or drag term that is not in the implied-exponent form; on line 2 a field that
// is not wholly a number (blanks around it allowed), an inclination outside 0..180 degrees, a node,
// argument of perigee or mean anomaly outside 0..360 degrees, a mean motion not above 0 and at
// most 50 revolutions per day, or an eccentricity field with other characters than digits. Empty
// when they can; the line 2 elements are not checked for ephemeris type 'H', whose fields hold a
// state vector.
std::string TLEValueProblem(std::string_view line1, std::string_view line2);

// What the windows report for a pair ParseTLE refuses: "Error: Could not load specified TLE; check
// formatting." followed, for a refused field, by its TLEValueProblem.
std::string TLEUnusableText(std::string_view line1, std::string_view line2);

// Checks one element line: -1 when column 1 is not '1' or '2' or column 2 not a blank; -2 when a
// character of columns 1-68 lies outside ' '..'z' (a line shorter than 68 characters fails here);
// -3 when column 70 holds a visible character. Otherwise the checksum difference 0..9, where 0
// means the checksum matches. A missing or non-digit checksum column never matches: its result
// lies in 1..9.
int CheckTLELine(std::string_view line);
// The sum behind a line's checksum: the digits of columns 1-68 plus one for each '-' (columns
// past the end of the line count as blanks). The checksum digit is this sum modulo 10.
int TLELineDigitSum(std::string_view line);

// The catalogue number of the five-character field (classic numbers, the letter-prefixed Alpha-5
// numbers up to 339999 and the mixed-radix numbers beyond); 0 for an invalid character.
int32_t DecodeAlpha5Number(std::string_view text);

// The first blank-delimited token of text (leading blanks skipped, at most 263 characters) read
// as a decimal; 0 when it is not a number.
double ReadTLEToken(std::string_view text);
// The value of an eight-column implied-exponent field (sign, five mantissa digits, exponent sign,
// exponent digit): " 12345-3" is 0.12345e-3. A blank first mantissa digit gives 0; a non-digit
// exponent counts as 0.
double ReadImpliedExponent(std::string_view field);

// Summary fields of one line, for lines of 40 (line 1) or 64 (line 2) to 300 characters up to
// their end; any other line leaves every output at 0 (empty designator).
// epochTime: UTC seconds since 1970 of the epoch, whole seconds.
void ReadTLELine1Info(std::string_view line1, int* launchYear, std::string* designator,
                      double* epochTime);
// Degrees and revolutions per day; the catalogue number is read as a plain decimal integer.
void ReadTLELine2Info(std::string_view line2, double* inclination, double* eccentricity,
                      double* meanMotion, int* catalogueNumber, double* node);
