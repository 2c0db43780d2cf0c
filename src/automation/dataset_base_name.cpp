// Dataset base names.
#include "automation/dataset_base_name.h"

// Scans from the left and cuts at the first match, so "a_b_c" gives "a", not "a_b".
std::string GetDatasetBaseName(const std::string& folderName) {
  const size_t n = folderName.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    if (folderName[i] != '_' || folderName[i + 1] == '_') continue;
    if (i + 2 == n || folderName[i + 2] == '_') return folderName.substr(0, i);
  }
  return folderName;
}
