// The folder's files of a mutual-event run.
#include "photometry/phemu_file_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/path_utils.h"
#include "image/fits_file_info.h"

namespace {

// Lists the images of a folder that match the first one in size, sorts them by time and hands out
// the unloaded ones in batches. Build must run first, since the other methods work on its entries
// and its path index. NextBatch reads the loaded flags without setting them, so the caller reports
// loaded files through MarkLoaded or is offered the same ones again.
std::string PhemuLowerCase(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool PhemuFileList::Build(const std::string& firstImagePath, int width, int height,
                          const std::vector<std::string>& loadedPaths) {
  m_entries.clear();
  m_positions.clear();
  const std::string folder = GetPathDirectory(firstImagePath);
  const std::string ownExtension = PhemuLowerCase(GetLastExtension(GetPathFilename(firstImagePath)));
  std::error_code error;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error);
  if (error) return false;
  bool any = false;
  for (const auto& item : it) {
    any = true;
    if (!item.is_regular_file(error)) continue;
    const std::string path = item.path().string();
    const std::string extension = PhemuLowerCase(GetLastExtension(item.path().filename().string()));
    if (extension != "fit" && extension != "fits" && extension != "fts" && extension != ownExtension) continue;
    FITS_FILE_SUMMARY summary;
    if (!ReadFITSSummary(path, &summary) || summary.naxis1 != width || summary.naxis2 != height) continue;
    m_entries.push_back({path, summary.obsTime, false, -1});
  }
  // Only an empty listing fails. A folder with files but no match returns true with no entries.
  if (!any) return false;
  // Files with equal times keep the order of the directory listing.
  std::stable_sort(m_entries.begin(), m_entries.end(),
                   [](const PhemuFileEntry& a, const PhemuFileEntry& b) { return a.obsTime < b.obsTime; });
  // Positions are valid only after the sort, so the index is built here and MarkLoaded follows it.
  for (size_t i = 0; i < m_entries.size(); ++i) {
    m_entries[i].position = static_cast<int>(i);
    m_positions[m_entries[i].path] = static_cast<int>(i);
  }
  MarkLoaded(loadedPaths);
  return true;
}

int PhemuFileList::PositionOf(const std::string& path) const {
  const auto found = m_positions.find(path);
  return found != m_positions.end() ? found->second : -1;
}

void PhemuFileList::MarkLoaded(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    // Paths are compared as exact text; one that is not listed is ignored.
    const int position = PositionOf(path);
    if (position >= 0) m_entries[position].loaded = true;
  }
}

std::vector<std::string> PhemuFileList::NextBatch(int firstLoaded, int lastLoaded, int size, int* direction) const {
  std::vector<std::string> batch;
  *direction = 0;
  const int count = static_cast<int>(m_entries.size());
  // With firstLoaded = 5 and size = 3 this takes 4, 3 and 2. Loaded entries are passed over
  // without using up the batch.
  for (int i = std::min(firstLoaded, count) - 1; i >= 0 && static_cast<int>(batch.size()) < size; --i) {
    if (!m_entries[i].loaded) batch.push_back(m_entries[i].path);
  }
  if (!batch.empty()) {
    *direction = -1;
    return batch;
  }
  for (int i = std::max(0, lastLoaded + 1); i < count && static_cast<int>(batch.size()) < size; ++i) {
    if (!m_entries[i].loaded) batch.push_back(m_entries[i].path);
  }
  if (!batch.empty()) *direction = 1;
  return batch;
}
