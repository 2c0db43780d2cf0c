// The image list's file-name rules.
#include "image/image_file_list.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "core/path_utils.h"

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool IsInList(const std::string& lower, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), lower) != list.end();
}

// The extension of the file-name part (empty when there is none or the name ends in "."), so a
// dot in a folder name is never taken for one.
std::string FileExtension(const std::string& path) { return GetLastExtension(GetPathFilename(path)); }

// The path without its extension; for ".fz" also without the extension before it.
std::string DuplicateStem(const std::string& path, const std::string& extension) {
  if (extension.empty()) return path;
  std::string stem = path.substr(0, path.size() - extension.size() - 1);
  if (extension == "fz") {
    const std::string inner = FileExtension(stem);
    if (!inner.empty()) stem.resize(stem.size() - inner.size() - 1);
  }
  return stem;
}

bool IsPlainFitsExtension(const std::string& extension) {
  return extension == "fit" || extension == "fits" || extension == "fts";
}

}  // namespace

bool IsRawExtension(const std::string& extension) {
  static const std::array<std::string_view, 43> kRaw = {
      "3fr", "ari", "arw", "bay", "braw", "cap", "cri", "crw", "cr2", "cr3", "dcs", "dcr", "dng", "drf", "eip",
      "erf", "fff", "gpr", "iiq", "jxs", "k25", "kdc", "mdc", "mef", "mos", "mrw", "nef", "nrw", "orf", "pef",
      "ptx", "pxn", "r3d", "raf", "raw", "rwl", "rw2", "rwz", "srf", "sr2", "srw", "tco", "x3f"};
  const std::string lower = Lower(extension);
  return std::find(kRaw.begin(), kRaw.end(), lower) != kRaw.end();
}

bool IsAcceptedImageFile(const std::string& path) {
  return IsInList(Lower(FileExtension(path)), {"ari", "arw", "cri", "crw", "cr2", "cr3", "mrw", "nrw", "orf", "raw",
                                               "rwl", "rw2", "sr2", "srw", "fits", "fit", "fts", "fz"});
}

void FilterDuplicateFiles(std::vector<std::string>& paths) {
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> kept;
  std::string previousStem, previousExtension;
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string extension = FileExtension(paths[i]);
    const std::string stem = DuplicateStem(paths[i], extension);
    if (i > 0 && stem == previousStem) {
      if (IsPlainFitsExtension(previousExtension)) continue;  // the plain FITS twin stays
      kept.pop_back();
    }
    kept.push_back(paths[i]);
    previousStem = stem;
    previousExtension = extension;
  }
  paths = std::move(kept);
}
