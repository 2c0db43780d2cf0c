// The number in a text field as every numeric field of the program reads it: a comma counts as the
// decimal point, so "3,5" and "3.5" both give 3.5.
#pragma once

#include <string_view>

// Leading white space skipped, optional sign, digits with "." (or ",") as decimal point, optional
// exponent; whatever follows the number is ignored; a text that does not start with a number
// gives 0. Independent of the process locale.
double FieldDoubleValue(std::string_view text);
