// Merging images by time: the groups in list order, the averaging of each group on row-shared
// workers, the group's mean time and the list of surviving images.
#include "processing/merge_images_engine.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "core/path_utils.h"
#include "core/settings_img_dir.h"
#include "image/img_data.h"
#include "platform/dispatch.h"
#include "processing/merge_images_dlg.h"
#include "processing/merge_images_host.h"

namespace {

// Groups consecutive images by observation time, averages each group into its first image and
// hands the shortened list back to the host. MergeImagesByTime settles the time limit and the
// output folder, then walks the list once and calls MergeGroup for each group it closes.
// MergeGroup sets the mean time and passes the pixel planes to MergePlanes, whose workers call
// MergedPixelValue for each pixel. Averages overwrite the first image's pixels in place, and the
// images merged into it are destroyed only after the whole walk, since their times and pixels are
// read until then.
bool SameImageSize(const CImgData& a, const CImgData& b) {
  return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

}  // namespace

uint16_t MergedPixelValue(const uint16_t* const* planes, size_t planeCount, size_t offset) {
  uint64_t sum = 0;
  uint64_t count = 0;
  for (size_t i = 0; i < planeCount; ++i) {
    // Values below 2 are dead or unexposed pixels: they do not pull the mean down.
    const uint16_t value = planes[i][offset];
    if (value >= 2) {
      sum += value;
      ++count;
    }
  }
  // Guards the division when no plane has a usable value. Otherwise 0, 100 and 201 give 301 / 2 =
  // 150, the fraction dropped.
  if (count == 0) return 0;
  return static_cast<uint16_t>(std::min<uint64_t>(sum / count, 65535));
}

void MergePlanes(const std::vector<uint16_t*>& planes, int width, int height, int workers) {
  if (planes.empty() || width <= 0 || height <= 0) return;
  workers = std::max(1, workers);
  const auto mergeRows = [&planes, width, height, workers](int worker) {
    // With 5 rows and 2 workers, worker 0 takes rows 0, 2 and 4 and worker 1 rows 1 and 3. No two
    // workers touch the same offset, so writing into planes[0] while averaging needs no lock.
    for (int y = worker; y < height; y += workers) {
      const size_t rowStart = static_cast<size_t>(y) * static_cast<size_t>(width);
      for (int x = 0; x < width; ++x) {
        const size_t offset = rowStart + static_cast<size_t>(x);
        planes[0][offset] = MergedPixelValue(planes.data(), planes.size(), offset);
      }
    }
  };
  platform::DispatchGroup group;
  for (int k = 0; k < workers; ++k) group.Async([&mergeRows, k] { mergeRows(k); });
  // The tasks hold references to mergeRows and, through it, to the parameters, so this function
  // must not return before they finish.
  group.Wait();
}

void MergeImagesEngine::SetCmdLineValues(int option, double maxDeltaTime, const std::string& outputDir) {
  m_cmdLineOption = option;
  m_cmdLineMaxDeltaTime = maxDeltaTime;
  m_cmdLineOutputDir = outputDir;
  m_bCmdLineMode = true;
}

bool MergeImagesEngine::MergeImagesByTime(MergeImagesHost& host, bool save, const MERGE_PLUGIN_OPTIONS* options) {
  if (host.IsAbortRequested()) return false;
  CMergeImagesDlg::ReadSettings(&m_settings);
  std::string outputDir;
  if (m_bCmdLineMode) {
    m_settings.maxDeltaTime = m_cmdLineMaxDeltaTime;
    m_settings.cmdLineOption = m_cmdLineOption;
    outputDir = m_cmdLineOutputDir;
  }
  // The last source wins: settings file, then command line, then plug-in options. Options without
  // useOutputDir also clear a command-line folder, which leads to the "_m" default below.
  if (options) {
    m_settings.maxDeltaTime = options->maxDeltaTime;
    outputDir = options->useOutputDir ? options->outputDir : std::string();
  }
  const double maxDelta = m_settings.maxDeltaTime;
  std::vector<CImgData*> images = host.GetImages();
  const int n = static_cast<int>(images.size());
  host.SetProgressStatus(0, n, "Merging images");
  std::string firstFile;
  if (outputDir.empty() && host.GetImageFilename(0, firstFile)) {
    outputDir = MakeOutputPath(GetPathDirectory(firstFile), "_m");
  }
  for (CImgData* image : images) {
    image->SetSaveEnabled(true);
    image->SetOutputDir(outputDir);
    image->SetSavePrefix("m_");
  }
  std::vector<CImgData*> survivors;
  int first = 0;
  // The extra pass at i == n closes the last group. Times are compared with the group's first
  // image, not the previous one: with a limit of 2.0, times 0, 1.5 and 2.5 give the groups {0,
  // 1.5} and {2.5}.
  for (int i = 1; i <= n; ++i) {
    bool joins = false;
    if (i < n) {
      const CImgData& head = *images[static_cast<size_t>(first)];
      const CImgData& next = *images[static_cast<size_t>(i)];
      joins = maxDelta >= next.GetObsTime() - head.GetObsTime();
      // An image of another size cannot be averaged with the group: it opens a group of its own.
      if (joins && !SameImageSize(head, next)) {
        char text[160];
        std::snprintf(text, sizeof text, "Image %i differs in size from image %i; it is not merged with it.", i + 1,
                      first + 1);
        host.AddStatus(text, true);
        joins = false;
      }
    }
    if (joins) continue;
    MergeGroup(host, images, first, i - 1);
    survivors.push_back(images[static_cast<size_t>(first)]);
    first = i;
  }
  const std::set<CImgData*> kept(survivors.begin(), survivors.end());
  for (CImgData* image : images) {
    if (kept.count(image) == 0) host.DestroyImage(image);
  }
  host.AddStatus("Merging completed; modifying image list...", true);
  host.SetImages(survivors);
  if (save) {
    host.AddStatus("Saving images...", true);
    host.SaveImages();
  }
  host.AddStatus("Merge process complete.", true);
  return true;
}

void MergeImagesEngine::MergeGroup(MergeImagesHost& host, const std::vector<CImgData*>& images, int first, int last) {
  if (first > last) return;
  char text[64];
  std::snprintf(text, sizeof text, "Merging images [%i,%i]", first + 1, last + 1);
  host.AddStatus(text, true);
  host.SetProgressStatus(first, static_cast<int>(images.size()), "Merging images");
  // A group of one keeps its pixels and time; only its status line and progress are reported.
  if (first == last) return;
  CImgData* head = images[static_cast<size_t>(first)];
  double timeSum = 0;
  std::vector<uint16_t*> planes;
  for (int i = first; i <= last; ++i) {
    timeSum += images[static_cast<size_t>(i)]->GetObsTime();
    planes.push_back(images[static_cast<size_t>(i)]->GetPixels());
  }
  head->SetObsTime(timeSum / (last - first + 1));
  if (std::find(planes.begin(), planes.end(), nullptr) != planes.end()) return;
  MergePlanes(planes, head->GetWidth(), head->GetHeight(), host.GetProcessorCount());
}
