// Numbers typed into text fields, read as the platform's text controls read them: leading blanks
// skipped, the longest number at the start taken, anything else reading as 0.
#pragma once

#include <optional>
#include <string_view>

// The integer at the start of the text ("12.7" gives 12, "x" gives 0), saturated to the int range.
int TextIntValue(std::string_view text);
// The decimal number at the start of the text; 0 when there is none.
double TextDoubleValue(std::string_view text);

// Strict forms for readers of files, which must not take garbage as 0: the whole text, blanks and
// tabs around it allowed, is one finite decimal number (no hexadecimal, infinity or NaN) / one
// decimal integer that fits a long long; none otherwise, also for an empty text.
std::optional<double> StrictNumberValue(std::string_view text);
std::optional<long long> StrictIntValue(std::string_view text);
