// The sky-position entry shared by the find-track and custom-object dialogs: the texts of the
// sexagesimal and decimal fields, and the position read back from either set. The record type
// holds ra, dec (degrees), raHours, raMinutes, raSeconds, decDegrees (without its sign),
// decMinutes, decSeconds and decNegative.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "core/sexagesimal.h"
#include "core/text_values.h"

struct SKY_POSITION_TEXTS {
  std::string raHours, raMinutes, raSeconds;
  std::string decDegrees, decMinutes, decSeconds;
  std::string raDecimal, decDecimal;
};

// The value printed with a one-number format.
std::string SkyEntryNumberText(const char* format, double value);
// A typed minus sign, also before a zero ("-0"), after any leading blanks.
bool SkyEntryTextNegative(std::string_view text);

// Decimal "%f"; hours, minutes and degrees "%.0f" (degrees with a "-" when south); seconds "%.3f".
template <class Record>
void FillSkyPositionTexts(const Record& r, SKY_POSITION_TEXTS* t) {
  t->raDecimal = SkyEntryNumberText("%f", r.ra);
  t->decDecimal = SkyEntryNumberText("%f", r.dec);
  t->raHours = SkyEntryNumberText("%.0f", r.raHours);
  t->raMinutes = SkyEntryNumberText("%.0f", r.raMinutes);
  t->raSeconds = SkyEntryNumberText("%.3f", r.raSeconds);
  t->decDegrees = SkyEntryNumberText(r.decNegative != 0 ? "-%.0f" : "%.0f", std::fabs(r.decDegrees));
  t->decMinutes = SkyEntryNumberText("%.0f", r.decMinutes);
  t->decSeconds = SkyEntryNumberText("%.3f", r.decSeconds);
}

// The sexagesimal fields as typed, the sign from the degrees text; the decimal position computed.
template <class Record>
void SkyPositionFromSexagesimal(Record& r, const SKY_POSITION_TEXTS& t) {
  r.raHours = TextDoubleValue(t.raHours);
  r.raMinutes = TextDoubleValue(t.raMinutes);
  r.raSeconds = TextDoubleValue(t.raSeconds);
  r.decDegrees = TextDoubleValue(t.decDegrees);
  r.decMinutes = TextDoubleValue(t.decMinutes);
  r.decSeconds = TextDoubleValue(t.decSeconds);
  const bool negative = SkyEntryTextNegative(t.decDegrees);
  // Through locals: a packed record's fields may not be aligned for a pointer.
  double ra = 0, dec = 0;
  SexagesimalToDegrees(&ra, &dec, negative, r.raHours, r.raMinutes, r.raSeconds, r.decDegrees, r.decMinutes, r.decSeconds);
  r.ra = ra;
  r.dec = dec;
  r.decNegative = negative ? 1 : 0;
}

// The decimal position as typed; the sexagesimal fields computed, the sign kept apart.
template <class Record>
void SkyPositionFromDecimal(Record& r, const SKY_POSITION_TEXTS& t) {
  r.ra = TextDoubleValue(t.raDecimal);
  r.dec = TextDoubleValue(t.decDecimal);
  double a = 0, b = 0, c = 0;
  SplitSexagesimal(&a, &b, &c, true, r.ra);
  r.raHours = a;
  r.raMinutes = b;
  r.raSeconds = c;
  SplitSexagesimal(&a, &b, &c, false, r.dec);
  r.decDegrees = std::fabs(a);
  r.decMinutes = b;
  r.decSeconds = c;
  r.decNegative = r.dec < 0 ? 1 : 0;
}
