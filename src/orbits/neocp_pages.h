// Readers of the Minor Planet Center's two NEO confirmation pages: the table of objects awaiting
// confirmation and the list of recently confirmed objects with their new designations.
#pragma once

#include <ctime>
#include <string>
#include <utility>
#include <vector>

// (new designation, temporary designation), in page order.
using RecentlyConfirmedList = std::vector<std::pair<std::string, std::string>>;

// Appends the temporary designation of every table row (the hidden span opening the row, 3 to 50
// characters, unchanged). False only when the file cannot be opened.
bool ParseNEOCPPage(const std::string& path, std::vector<std::string>& list);

// Appends (new, temporary) of every "<li>...= temporary (date UT)" line; the new designation loses
// its "<sub>", "</sub>" and "Comet ", one each. Designations in parentheses are skipped, and so are
// those led by a year earlier than the UTC year of `now` minus ageLimitYears. False only when the
// file cannot be opened.
bool ParseRecentlyConfirmedPage(const std::string& path, RecentlyConfirmedList& list, int ageLimitYears,
                                std::time_t now = std::time(nullptr));
