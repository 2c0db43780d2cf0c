// AlignWCS: alignment of a loaded image set by the images' plate solutions.
#include "processing/align_wcs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "astrometry/plate_solve_env.h"
#include "astrometry/reference_image.h"
#include "compute/compute_layer.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "compute/kernel_table.h"
#include "compute/lanczos_resampling.h"
#include "image/fits_header.h"
#include "image/frame_alignment.h"
#include "image/img_data.h"
#include "image/wcs_keywords.h"
#include "platform/dispatch.h"

namespace {

// Resamples the images of a set onto the pixel grid of one reference and writes the result back
// over their own pixels. Run checks the plate solutions and the interpolation code and picks the
// reference. AlignAll then prepares the reference's sky grid and the Lanczos table, and passes the
// work to AlignSequential or to AlignWorker calls, both of which use AlignImage for the single
// image. The table and the sky grid are shared and must outlive the workers. The callbacks for
// status, progress and abort may be empty, and the small wrappers test for that.
constexpr int kWcsLayerIn = 42;
constexpr int kWcsLayerOut = 43;
constexpr int kWcsLanczosTableLength = 4096;
constexpr int kMaxWcsWorkers = 8;

template <typename... Args>
std::string AlignWcsText(const char* format, Args... args) {
  char text[256];
  // snprintf cuts longer text to 255 characters plus the terminator.
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

}  // namespace

AlignWCS::AlignWCS(AlignWcsEnv env) : env_(std::move(env)) {}

AlignWCS::~AlignWCS() = default;

int32_t AlignWCS::KernelOfInterpolation(int32_t code) {
  if (code < 100 || code > 104) return -1;
  // Relies on the kernel ids being consecutive in code order: 103 gives k_align_wcs_bilinear + 3.
  return k_align_wcs_bilinear + (code - 100);
}

int32_t AlignWCS::LanczosOrderOfInterpolation(int32_t code) {
  static constexpr int32_t kOrders[5] = {-1, -1, 3, 4, 5};
  if (code < 100 || code > 104) return -1;
  return kOrders[code - 100];
}

bool AlignWCS::IsMarkedReference(const CImgData& image) {
  if (!image.HasWCS() || image.GetHeader() == nullptr) return false;
  std::string rest;
  if (!image.GetHeader()->GetText("T_IS_REF", &rest)) return false;
  const std::string value = ParseFITSValue(rest);
  // Only the first character of the parsed value counts, so T and TRUE both mark the image.
  return !value.empty() && value[0] == 'T';
}

bool AlignWCS::FindMarkedReference(const std::vector<CImgData*>& images, int* index) {
  *index = -1;
  for (size_t i = 0; i < images.size(); ++i) {
    if (images[i] != nullptr && IsMarkedReference(*images[i])) {
      *index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

bool AlignWCS::ApplyReferenceWcs(const std::vector<CImgData*>& images, int referenceIndex) {
  if (images.empty()) return false;
  // An index outside the list falls back to image 0, which must then have a plate solution itself.
  if (referenceIndex < 0 || referenceIndex >= static_cast<int>(images.size())) referenceIndex = 0;
  const CImgData* reference = images[static_cast<size_t>(referenceIndex)];
  if (reference == nullptr || !reference->HasWCS() || reference->GetHeader() == nullptr) return false;
  for (size_t i = 0; i < images.size(); ++i) {
    CImgData* image = images[i];
    if (static_cast<int>(i) == referenceIndex || image == nullptr || image->GetHeader() == nullptr) continue;
    // The old keywords go first, otherwise those the reference does not have would stay and mix
    // with the copied solution.
    RemoveWcsKeywords(image->GetHeader());
    CopyWcsKeywords(image->GetHeader(), *reference->GetHeader());
  }
  return true;
}

bool AlignWCS::FindOptimalReference(const std::vector<CImgData*>& images, int processorCount, int* index) {
  PlateSolveEnv env;
  // The callbacks hold the list by reference, which is valid because env lives only as long as
  // this call.
  env.imageCount = [&images] { return static_cast<int>(images.size()); };
  env.imagePath = [&images](int i, std::string* path) {
    if (i < 0 || i >= static_cast<int>(images.size()) || images[static_cast<size_t>(i)] == nullptr) return false;
    *path = images[static_cast<size_t>(i)]->GetPath();
    return !path->empty();
  };
  // An empty callback swallows the status lines of the search.
  env.status = [](const std::string&) {};
  env.processorCount = processorCount;
  return FindBestReferenceImage(env, index, false, true);
}

void AlignWCS::Status(const std::string& text) const {
  if (env_.status) env_.status(text);
}

void AlignWCS::Progress(const char* text, int index, int count) const {
  if (env_.progress) env_.progress(text, index, count);
}

bool AlignWCS::Aborted() const { return env_.abortRequested && env_.abortRequested(); }

bool AlignWCS::CountPlateSolved(int* solved) const {
  *solved = 0;
  for (const CImgData* image : env_.images) {
    // A null entry is not counted here but is part of the total, so a list with one never reports
    // all solved.
    if (image != nullptr && image->HasWCS()) ++*solved;
  }
  const int total = static_cast<int>(env_.images.size());
  Status(AlignWcsText("AlignWCS: %i/%i images have been plate solved.", *solved, total));
  return *solved == total;
}

bool AlignWCS::IdentifyReference(int* index) const {
  if (FindMarkedReference(env_.images, index)) return true;
  Status("AlignWCS: Identifying optimal reference image...");
  *index = -1;
  // The search callback is optional; without it only a marked reference can be used.
  if (!env_.findOptimalReference || !env_.findOptimalReference(index)) return false;
  // Only a plate-solved image can carry the others' grids.
  return *index >= 0 && *index < static_cast<int>(env_.images.size()) && env_.images[*index] != nullptr &&
         env_.images[*index]->HasWCS();
}

bool AlignWCS::Run(int* referenceIndex) {
  *referenceIndex = -1;
  const int count = static_cast<int>(env_.images.size());
  if (count < 2) {
    Status("AlignWCS: At least two images are required.");
    return false;
  }
  int solved = 0;
  const bool all = CountPlateSolved(&solved);
  if (solved < 2) {
    Status("AlignWCS: At least two images must be plate solved.");
    return false;
  }
  Status(all ? "AlignWCS: All images have been plate solved [OK]"
             : "AlignWCS: Not all images have been plate solved [Warning]");
  SETTINGS_ALIGNMENT settings;
  // Defaults come first because the callback that overwrites them may be empty.
  InitAlignSettings(&settings);
  if (env_.readSettings) env_.readSettings(&settings);
  // Tested before the reference search, so an unknown code ends the run with false and no search
  // is made. AlignAll reads the settings again and repeats the test, since it can also be called
  // directly.
  if (KernelOfInterpolation(settings.interpolation) < 0) {
    Status(AlignWcsText("AlignWCS: Interpolation code %i is not supported (100 to 104); nothing was aligned.",
                        settings.interpolation));
    return false;
  }
  Status("AlignWCS: Identifying reference image...");
  int reference = -1;
  if (!IdentifyReference(&reference)) {
    Status("AlignWCS: Failed to identify reference image.");
    return false;
  }
  *referenceIndex = reference;
  Status(AlignWcsText("AlignWCS: Reference image idx=[%i]", reference));
  AlignAll(reference);
  Status("AlignWCS: Alignment completed.");
  return true;
}

void AlignWCS::AlignAll(int referenceIndex) {
  const int count = static_cast<int>(env_.images.size());
  if (referenceIndex < 0 || referenceIndex >= count || env_.images.front() == nullptr) return;
  SETTINGS_ALIGNMENT settings;
  InitAlignSettings(&settings);
  if (env_.readSettings) env_.readSettings(&settings);
  const int32_t kernel = KernelOfInterpolation(settings.interpolation);
  if (kernel < 0) {
    // An empty destination must never be copied over an image: nothing is touched.
    Status(AlignWcsText("AlignWCS: Interpolation code %i is not supported (100 to 104); nothing was aligned.",
                        settings.interpolation));
    return;
  }
  stopwatch_.Start();
  std::vector<float> table(kWcsLanczosTableLength);
  FillLanczosTable(table.data(), LanczosOrderOfInterpolation(settings.interpolation), kWcsLanczosTableLength);
  Progress("Aligning images", 0, 1);
  CImgData* reference = env_.images[static_cast<size_t>(referenceIndex)];
  // Built once before any image is handled, because each image's coordinate grid is derived from
  // the reference; it is freed after the last one.
  reference->BuildSkyGrid();
  if (CFITSHeader* header = reference->GetHeader()) {
    // The reference does not move, so its header records the identity mapping.
    RecordFrameAlignment(*header, reference->GetWidth(), reference->GetHeight(),
                         [](double px, double py, double* qx, double* qy) {
                           *qx = px;
                           *qy = py;
                         });
  }
  // Reset here so that a second pass on the same object does not add to the old counts.
  succeeded_ = failed_ = highestIndex_ = 0;
  const GpuContext* context = env_.images.front()->GetGlobalBuffer();
  const int processors = std::max(env_.processorCount, 1);
  // Image 0's compute context decides for the whole set: with none, or a CPU-only one, the images
  // run one after another and each may use all processors as slices.
  if (context == nullptr || context->IsCpuOnly()) {
    AlignSequential(referenceIndex, kernel, table);
  } else {
    // With 12 processors this gives 8 workers, with 4 it gives 4. Where workers are not allowed a
    // single one still runs through the dispatch group.
    int workers = std::min(processors, kMaxWcsWorkers);
    if (workers < 2 || !env_.workersAllowed) workers = 1;
    // The mutex must exist before the first worker starts, since AlignWorker dereferences it
    // without a test.
    lock_ = std::make_unique<std::mutex>();
    platform::DispatchGroup group;
    for (int w = 0; w < workers; ++w) {
      group.Async([this, referenceIndex, kernel, &table, w, workers] {
        AlignWorker(referenceIndex, kernel, table, w, workers);
      });
    }
    // The tasks use this, the table and the mutex by reference, so all must have ended before the
    // mutex is released and the table goes out of scope.
    group.Wait();
    lock_.reset();
  }
  Status(stopwatch_.Report("AlignWCS", "End stopwatch", false));
  LogSummary(succeeded_ + failed_, count);
  reference->FreeSkyCoordGrids();
}

void AlignWCS::AlignSequential(int reference, int32_t kernel, const std::vector<float>& table) {
  const int count = static_cast<int>(env_.images.size());
  CImgData* host = env_.images.front();
  for (int k = 0; k < count; ++k) {
    Status(AlignWcsText("AlignWCS: Aligning image [%i/%i]", k + 1, count));
    Progress("Aligning image", k, count);
    if (k == reference) continue;
    // The abort request is tested between images only, so an image that has begun is finished.
    if (Aborted()) break;
    AlignImage(host, k, reference, kernel, table, env_.processorCount);
  }
  host->GetComputePass()->ReleaseLayerById(kWcsLayerIn);
  host->GetComputePass()->ReleaseLayerById(kWcsLayerOut);
}

void AlignWCS::AlignWorker(int reference, int32_t kernel, const std::vector<float>& table, int worker,
                           int workers) {
  const int count = static_cast<int>(env_.images.size());
  // Every worker launches through a compute pass of its own.
  std::unique_ptr<CImgData> host = CImgData::CreateDatasetImage(*env_.images.front());
  for (int k = 0; k < count; ++k) {
    // The remainder splits the list without overlap: with 3 workers, worker 1 takes images 1, 4, 7
    // and so on. No two workers touch the same image, so its pixels and header need no lock.
    if (k == reference || k % workers != worker) continue;
    if (Aborted()) break;
    {
      std::lock_guard<std::mutex> guard(*lock_);
      Status(AlignWcsText("AlignWCS: Aligning image [%i/%i]", k + 1, count));
      // Workers advance at different speeds. If image 6 was announced before image 4, the bar
      // stays at 6 instead of stepping back.
      highestIndex_ = std::max(highestIndex_, k);
      Progress("Aligning image", highestIndex_, count);
    }
    // One CPU slice per image, as the workers already spread the load.
    AlignImage(host.get(), k, reference, kernel, table, 1);
  }
  host->GetComputePass()->ReleaseLayerById(kWcsLayerIn);
  host->GetComputePass()->ReleaseLayerById(kWcsLayerOut);
  host->Reset();
}

void AlignWCS::AlignImage(CImgData* host, int index, int reference, int32_t kernel, const std::vector<float>& table,
                          int slices) {
  CImgData* image = env_.images[static_cast<size_t>(index)];
  const CImgData* ref = env_.images[static_cast<size_t>(reference)];
  // The size comes from the host, which is image 0 in the sequential pass and a dataset image
  // created from it in a worker.
  const int width = host->GetWidth(), height = host->GetHeight();
  // The kernel takes one pixel off both coordinates of an image turned by about 180 degrees
  // against the reference; the grid's positions are exact, so they carry that pixel.
  const bool flip = image != nullptr && image->IsFlippedRelativeTo(*ref);
  // An image of another size cannot take the reference's grid; its pixels stay as they are.
  if (image == nullptr || image->GetPixels() == nullptr || image->GetWidth() != width ||
      image->GetHeight() != height || !image->BuildCoordGridFrom(*ref, flip ? 1.0 : 0.0)) {
    // Releases whatever the failed attempt may have left before the image is counted as failed.
    if (image != nullptr) image->FreeCoordGrid();
    Count(image, false);
    return;
  }
  WCS_ALIGN_PARAMS params;
  image->GetCoordGrid(&params.gridX, &params.gridY, &params.gx, &params.gy, &params.gridStep);
  params.flip = flip;
  params.table = table.data();
  params.tableLength = static_cast<int32_t>(table.size());
  params.cpuSlices = slices;
  params.kernelId = kernel;
  ComputePass* pass = host->GetComputePass();
  GpuContext* context = host->GetGlobalBuffer();
  pass->SetLayerPixels(context, kWcsLayerIn, image->GetPixels());
  host->RunWcsAlignKernel(kWcsLayerIn, kWcsLayerOut, width, height, kLanczosDampingThreshold, params);
  const ComputeLayer* out = pass->FindLayer(context, kWcsLayerOut, false, nullptr);
  // Both the pass and the output layer are checked, so after a kernel error the image keeps its
  // pixels.
  const bool ok = pass->GetError() == COMPUTE_OK && out != nullptr && out->m_pPixels != nullptr;
  if (ok) {
    // Two bytes per pixel. The result comes from a separate output layer, so the source is
    // overwritten only once the resampling is complete.
    std::memcpy(image->GetPixels(), out->m_pPixels, static_cast<size_t>(width) * static_cast<size_t>(height) * 2);
    // The header keeps how the image moved onto the reference: its own plate solution to the
    // sky and the reference's back (plate-solution pixels count from 1).
    if (CFITSHeader* header = image->GetHeader()) {
      RecordFrameAlignment(*header, width, height, [&](double px, double py, double* qx, double* qy) {
        double ra = 0, dec = 0;
        *qx = px;
        *qy = py;
        // Pixel 0 here is pixel 1 for the plate solution, hence the +1 going in and the -1 coming
        // out.
        if (image->PixelToSky(px + 1, py + 1, &ra, &dec) && ref->SkyToPixel(ra, dec, qx, qy)) {
          *qx -= 1;
          *qy -= 1;
        }
      });
    }
  }
  image->FreeCoordGrid();
  Count(image, ok);
}

void AlignWCS::Count(CImgData* image, bool ok) {
  // A failed image is barred from saving, so it cannot be written out as if it were aligned.
  if (!ok && image != nullptr) image->SetSaveEnabled(false);
  std::unique_lock<std::mutex> guard;
  // The sequential pass has no mutex, and the guard then stays empty.
  if (lock_) guard = std::unique_lock<std::mutex>(*lock_);
  ++(ok ? succeeded_ : failed_);
}

void AlignWCS::LogSummary(int handled, int count) const {
  // The reference is never counted: 5 images are complete at 4 handled, and a smaller number means
  // the loop stopped early.
  if (count != handled + 1) {
    Status("AlignWCS: Processing aborted.");
  } else if (failed_ == 0) {
    Status("AlignWCS: All OK");
  } else {
    Status(AlignWcsText("AlignWCS: %i image(s) failed to align", failed_));
  }
}
