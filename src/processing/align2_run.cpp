// The star-polygon alignment run over an image set, and the command-line values of mode 9.
#include <cstdio>
#include <cstdlib>

#include "core/status_log.h"
#include "image/img_data.h"
#include "processing/align2.h"

namespace {

void StatusLine(const char* format, int a, int b) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b);
  AddStatus(text, true);
}

int ToInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

bool Align2::Run(const std::vector<CImgData*>& images, CAppCore* core, const std::function<bool()>& abortRequested) {
  if (images.empty() || images.front() == nullptr) return false;
  const int count = static_cast<int>(images.size());
  if (count < 2) {
    AddStatus("Align2: At least two images are required.", true);
    return false;
  }
  ReadOrCreateAlignSettings(&settings);
  ApplyCmdLineSettings(&settings);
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
  ALIGN_REFERENCE ref;
  ref.width = width;
  ref.height = height;
  if (!PrepareReference(core, reference, reference->GetPixels(), ref)) return false;
  AddStatus("Align2: Aligning images...", true);
  failed = 0;
  aligned = 0;
  StatusLine("Align2: [ OK ] Aligned image %i/%i", 1, count);
  for (int i = 1; i < count; ++i) {
    if (abortRequested && abortRequested()) break;
    CImgData* image = images[static_cast<size_t>(i)];
    ALIGN_IMAGE_RESULT result;
    if (AlignImage(core, reference, image->GetPixels(), i, ref, &result)) {
      image->SetSaveEnabled(false);
      ++failed;
      StatusLine("Align2: [FAIL] Failed to align image %i/%i", i + 1, count);
    } else {
      ++aligned;
      StatusLine("Align2: [ OK ] Aligned image %i/%i", i + 1, count);
    }
  }
  if (aligned + failed == count - 1) {
    if (failed == 0) {
      AddStatus("Align2: All images aligned OK", true);
    } else {
      StatusLine("Align2: %i image(s) failed to align", failed.load(), 0);
    }
  } else {
    AddStatus("Align2: Processing aborted.", true);
  }
  return true;
}

std::string Align2::ParseCmdLine(const std::vector<std::string>& args, std::string* inputFolder) {
  const int supplied = static_cast<int>(args.size());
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
