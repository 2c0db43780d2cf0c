// The form test of provisional designations: a minor planet's "2023 AB12" or a comet's "C/2023 A1".
#pragma once

// True for at least 6 characters of which the first four are digits and the fifth a blank, or at
// least 8 characters with a slash second, digits third to sixth and a blank seventh.
bool IsProvisionalDesignation(const char* text);
