// MergeImagesEngine: merges images taken in quick succession. Consecutive images of the loaded
// list whose times lie within the largest time difference of their group's first image are
// averaged into that first image, which takes the group's mean time; the others leave the list.
// The merged images are saved with the prefix "m_" in a "_m" folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "processing/settings_merge_images.h"

class CImgData;
class MergeImagesHost;

// A plug-in's merge options: its time difference and, when useOutputDir, its output folder.
struct MERGE_PLUGIN_OPTIONS {
  double maxDeltaTime = 2.0;
  bool useOutputDir = false;
  std::string outputDir;
};

// The pixel mean of a group: the values of 2 or more averaged and truncated; 0 when none.
uint16_t MergedPixelValue(const uint16_t* const* planes, size_t planeCount, size_t offset);
// Averages the planes of the group into planes[0] (width x height each), the rows shared among
// workers row by row (row y goes to worker y mod workers).
void MergePlanes(const std::vector<uint16_t*>& planes, int width, int height, int workers);

class MergeImagesEngine {
 public:
  MergeImagesEngine() { InitMergeImagesSettings(&m_settings); }

  // The merge over the host's loaded images (see the file comment); save: the merged images are
  // then saved and the run finished. options (may be null) replace the time difference and, by
  // their flag, the output folder. False only when an abort request stops it before it starts.
  bool MergeImagesByTime(MergeImagesHost& host, bool save, const MERGE_PLUGIN_OPTIONS* options);

  // The values of a command-line merge; they replace the settings file's for every later run.
  void SetCmdLineValues(int option, double maxDeltaTime, const std::string& outputDir);
  bool IsCmdLineMode() const { return m_bCmdLineMode; }
  const std::string& GetCmdLineOutputDir() const { return m_cmdLineOutputDir; }
  const SETTINGS_MERGE_IMAGES& GetSettings() const { return m_settings; }

 private:
  // Merges images [first, last] of images into images[first]; a status line and the progress.
  void MergeGroup(MergeImagesHost& host, const std::vector<CImgData*>& images, int first, int last);

  int m_cmdLineOption = 4;
  double m_cmdLineMaxDeltaTime = 2.0;
  SETTINGS_MERGE_IMAGES m_settings;
  std::string m_cmdLineOutputDir;
  bool m_bCmdLineMode = false;
};
