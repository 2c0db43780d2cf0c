// Image-list entries without files for the list and window tests.
#pragma once

#include <string>
#include <vector>

class CImageManagerDlg;

namespace testsupport {

// Entries "e0", "e1", ... at 1.7e9 s plus the given seconds, 100 x 80 pixels, BITPIX 16, with the
// given filters (none past the end of the list), then a refresh.
void AddListEntries(CImageManagerDlg& list, const std::vector<double>& times,
                    const std::vector<std::string>& filters = {});

}  // namespace testsupport
