// The star-polygon alignment run over an image set, and the command-line values of mode 9.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/status_log.h"
#include "image/fits_header.h"
#include "image/frame_alignment.h"
#include "image/img_data.h"
#include "platform/dispatch.h"
#include "platform/machine.h"
#include "platform/main_thread.h"
#include "processing/align2.h"
#include "processing/star_polygon.h"

namespace {

// The format may use fewer than two numbers, since snprintf ignores surplus arguments; longer text
// is cut to fit the buffer.
void StatusLine(const char* format, int a, int b) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b);
  AddStatus(text, true);
}

// At most this many workers align images at once.
constexpr int kMaxAlignTasks = 4;

// Text that does not start with a number yields 0, so a mistyped argument is not reported but acts
// as 0.
int ToInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

bool Align2::Run(const std::vector<CImgData*>& images, ImageContext* context,
                 const std::function<bool()>& abortRequested) {
  if (images.empty() || images.front() == nullptr) return false;
  const int count = static_cast<int>(images.size());
  if (count < 2) {
    AddStatus("Align2: At least two images are required.", true);
    return false;
  }
  // The order sets the precedence: each later source overwrites the earlier one, and a plug-in's
  // choices win.
  ReadOrCreateAlignSettings(&settings);
  ApplyCmdLineSettings(&settings);
  if (hasPluginOptions) {
    settings.interpolation = pluginOptions.interpolation;
    settings.matchMode = pluginOptions.matchMode;
    settings.downsample = pluginOptions.downsample;
    settings.distortion = pluginOptions.distortion ? 1 : 0;
  }
  CImgData* reference = images.front();
  const int width = reference->GetWidth(), height = reference->GetHeight();
  // Every image is read and written over the reference's size: a different size is refused.
  for (int i = 1; i < count; ++i) {
    if (images[static_cast<size_t>(i)] == nullptr || images[static_cast<size_t>(i)]->GetWidth() != width ||
        images[static_cast<size_t>(i)]->GetHeight() != height || images[static_cast<size_t>(i)]->GetPixels() == nullptr) {
      StatusLine("Align2: Image %i/%i differs in size from the reference image; nothing was aligned.", i + 1, count);
      return false;
    }
  }
  AddStatus("Align2: Initializing...", true);
  // The workers share this object by reference. It can live on the stack because AlignImagePass
  // waits for them before it returns.
  ALIGN_REFERENCE ref;
  ref.width = width;
  ref.height = height;
  if (!PrepareReference(context, reference, reference->GetPixels(), ref)) return false;
  if (CFITSHeader* header = reference->GetHeader()) {
    // The reference is recorded with the identity mapping, so its header carries the same kind of
    // record as the aligned images.
    RecordFrameAlignment(*header, width, height, [](double px, double py, double* qx, double* qy) {
      *qx = px;
      *qy = py;
    });
  }
  AddStatus("Align2: Aligning images...", true);
  StartStopwatch();
  // The object can be run again, so the counters restart here, before any worker can touch them.
  progressMark = 0;
  failed = 0;
  aligned = 0;
  const int processors = processorCount > 0 ? processorCount : platform::ProcessorCount();
  StatusLine("Align2: [ OK ] Aligned image %i/%i", 1, count);
  ReportProgress("Aligning images", 0, 1);
  AlignImagePass(images, context, ref, abortRequested, processors);
  LogStopwatch("End stopwatch", true, false);
  ReportProgress("Threads have returned", 0, 1);
  // The reference is not counted, so a full run of 5 images ends with a sum of 4. A smaller sum
  // means that the pass stopped early.
  if (aligned + failed == count - 1) {
    if (failed == 0) {
      AddStatus("Align2: All images aligned OK", true);
    } else {
      StatusLine("Align2: %i image(s) failed to align", failed.load(), 0);
    }
  } else {
    AddStatus("Align2: Processing aborted.", true);
  }
  // True means that the run was started; failed images and an abort also end here, so callers have
  // to read the counters.
  return true;
}

void Align2::AlignImagePass(const std::vector<CImgData*>& images, ImageContext* context, ALIGN_REFERENCE& ref,
                            const std::function<bool()>& abortRequested, int processors) {
  const int count = static_cast<int>(images.size());
  const auto aborted = [&] { return abortRequested && abortRequested(); };
  CImgData* reference = images.front();
  // Workers log through the main thread, so a pass started there runs on it alone.
  const int tasks = platform::IsMainThread() ? 1 : std::min(processors, kMaxAlignTasks);
  if (tasks <= 1) {
    for (int i = 1; i < count; ++i) {
      if (aborted()) break;
      ReportProgress("Aligning image", i, count);
      AlignAndCount(context, reference, images[static_cast<size_t>(i)], i, count, ref);
    }
    return;
  }
  // The tasks capture this function's locals by reference, so the Wait at the end must stay. Only
  // the task number is copied, as the loop changes it.
  platform::DispatchGroup group;
  for (int task = 0; task < tasks; ++task) {
    group.Async([&, task] {
      // The compute pass of an image object runs one job at a time: each task has its own.
      std::unique_ptr<CImgData> worker = CImgData::CreateDatasetImage(*reference);
      for (int i = 1; i < count; ++i) {
        // Each task asks before skipping foreign indices too, so abortRequested is called from
        // several threads at once and must allow that.
        if (aborted()) break;
        // Images are dealt out in turn: with 4 tasks, task 0 takes 1, 5, 9 and task 1 takes 2, 6,
        // 10. No image is shared, so its pixels and header need no lock.
        if ((i - 1) % tasks != task) continue;
        {
          // Mark and report stay under one lock, so the callback sees rising values: if image 6
          // starts before image 5, the latter reports 6 again.
          std::lock_guard<std::mutex> lock(progressLock_);
          progressMark = std::max(progressMark, i);
          ReportProgress("Aligning image", progressMark, count);
        }
        AlignAndCount(context, worker.get(), images[static_cast<size_t>(i)], i, count, ref);
      }
      worker->Reset();
    });
  }
  group.Wait();
}

void Align2::AlignAndCount(ImageContext* context, CImgData* worker, CImgData* image, int index, int count,
                           ALIGN_REFERENCE& ref) {
  ALIGN_IMAGE_RESULT result;
  // AlignImage returns true on failure. The worker only lends its compute pass; the pixels changed
  // are those of the image itself.
  if (AlignImage(context, worker, image->GetPixels(), index, ref, &result)) {
    image->SetSaveEnabled(false);
    ++failed;
    StatusLine("Align2: [FAIL] Failed to align image %i/%i", index + 1, count);
  } else {
    // The header keeps the shift and turn, so that what stands still on the detector can be told
    // from what moves on the sky. A turned-over image is resampled one pixel further.
    if (CFITSHeader* header = image->GetHeader()) {
      // The centre is a whole pixel through integer division: width 4001 gives 2000.
      const double flip = result.flipped ? 1 : 0, cx = ref.width / 2, cy = ref.height / 2;
      RecordFrameAlignment(*header, ref.width, ref.height, [&](double px, double py, double* qx, double* qy) {
        MapPointToReference(result.transform, px + flip, py + flip, cx, cy, qx, qy);
      });
    }
    ++aligned;
    StatusLine("Align2: [ OK ] Aligned image %i/%i", index + 1, count);
  }
}

// Takes no lock itself, so workers must hold progressLock_ when calling it.
void Align2::ReportProgress(const char* text, int index, int count) {
  if (progress) progress(text, index, count);
}

void Align2::StartStopwatch() { stopwatch_.Start(); }

void Align2::LogStopwatch(const char* label, bool enabled, bool withDelta) {
  if (enabled) AddStatus(stopwatch_.Report("Align2", label, withDelta).c_str(), true);
}

// The settings, the plug-in options and the run's counters are not taken over.
void Align2::CopyCmdLineValues(const Align2& from) {
  outputFolder = from.outputFolder;
  cmdReference = from.cmdReference;
  cmdDistortion = from.cmdDistortion;
  cmdMatchMode = from.cmdMatchMode;
  cmdInterpolation = from.cmdInterpolation;
  cmdSpare = from.cmdSpare;
  forceProcessor = from.forceProcessor;
  cmdLineMode = from.cmdLineMode;
}

// Both forms agree up to args[6]. With 10 arguments args[7] is the reference index and the folders
// are 8 and 9; with 9 the index is 0 and the folders are 7 and 8. An empty return text means
// success.
std::string Align2::ParseCmdLine(const std::vector<std::string>& args, std::string* inputFolder) {
  const int supplied = static_cast<int>(args.size());
  // The count is checked before any member is written, which also keeps the fixed indices below in
  // range.
  if (supplied != 9 && supplied != 10) {
    char text[128];
    std::snprintf(text, sizeof text, "Error: Expected either [%i] or [%i] arguments; [%i] were supplied.", 9, 10,
                  supplied);
    return text;
  }
  forceProcessor = ToInt(args[2]) != 0;
  cmdSpare = ToInt(args[3]);
  cmdInterpolation = ToInt(args[4]);
  cmdMatchMode = ToInt(args[5]);
  cmdDistortion = ToInt(args[6]);
  const bool withReference = supplied == 10;
  cmdReference = withReference ? ToInt(args[7]) : 0;
  *inputFolder = args[withReference ? 8 : 7];
  outputFolder = args[withReference ? 9 : 8];
  cmdLineMode = true;
  return {};
}
