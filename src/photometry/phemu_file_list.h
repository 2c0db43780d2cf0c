// The files of a mutual-event run over the whole folder: every FITS file (or file of the first
// image's extension) of the first image's folder with that image's size, in order of observation
// time, which of them are loaded, and the next batch to load before or after the loaded ones.
#pragma once

#include <map>
#include <string>
#include <vector>

struct PhemuFileEntry {
  std::string path;
  double obsTime = 0;  // UNIX seconds
  bool loaded = false;
  int position = -1;  // in the sorted list
};

class PhemuFileList {
 public:
  // Lists the folder of `firstImagePath`; subfolders excluded. False when the folder listing is
  // empty (or cannot be read).
  bool Build(const std::string& firstImagePath, int width, int height, const std::vector<std::string>& loadedPaths);
  const std::vector<PhemuFileEntry>& Entries() const { return m_entries; }
  // The position of a path in the list; -1 when it is not listed.
  int PositionOf(const std::string& path) const;
  void MarkLoaded(const std::vector<std::string>& paths);

  // The next batch of unloaded files: up to `size` entries before firstLoaded, nearest first
  // (direction -1); when there are none, up to `size` after lastLoaded in ascending order
  // (direction +1). Empty (direction 0) when there is nothing left.
  std::vector<std::string> NextBatch(int firstLoaded, int lastLoaded, int size, int* direction) const;

 private:
  std::vector<PhemuFileEntry> m_entries;
  std::map<std::string, int> m_positions;
};
