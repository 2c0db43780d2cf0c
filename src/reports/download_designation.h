// The designation under which the published observations of a listed object are downloaded.
#pragma once

#include <string>

#include "reports/observation_entry.h"

// Whether the text holds a letter, a digit or "~".
bool HasDesignationChar(const std::string& text);
// A copy without blanks, tabs, line ends and parentheses.
std::string StripBlanksAndParens(const std::string& text);
// The permID without blanks and parentheses when it holds a designation character, else the
// provID cut before " (".
std::string EntryDownloadDesignation(const OBSERVATION_ENTRY& entry);
