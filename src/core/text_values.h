// Numbers typed into text fields, read as the platform's text controls read them: leading blanks
// skipped, the longest number at the start taken, anything else reading as 0.
#pragma once

#include <string_view>

// The integer at the start of the text ("12.7" gives 12, "x" gives 0), saturated to the int range.
int TextIntValue(std::string_view text);
// The decimal number at the start of the text; 0 when there is none.
double TextDoubleValue(std::string_view text);
