// Image-list entries without files.
#include "support/list_entries.h"

#include <memory>

#include "image/image_manager_dlg.h"

namespace testsupport {

void AddListEntries(CImageManagerDlg& list, const std::vector<double>& times, const std::vector<std::string>& filters) {
  for (size_t i = 0; i < times.size(); ++i) {
    auto entry = std::make_unique<IMG_MGR_ENTRY>();
    entry->path = "e" + std::to_string(i);
    // The given seconds are offsets from a common base, so their differences are kept.
    entry->obsTime = 1.7e9 + times[i];
    entry->width = 100;
    entry->height = 80;
    entry->bitpix = 16;
    // The filter list may be shorter than the times; later entries keep the filter they were
    // created with.
    if (i < filters.size()) entry->filter = filters[i];
    list.AddEntry(std::move(entry));
  }
  // Runs once, after the last entry is in.
  list.RefreshEntries();
}

}  // namespace testsupport
