/*
 * Turns raw Bayer images into luminance or colour planes and writes each plane as its own image
 * through the image's save routine. DebayerImages settles the settings and the output folder, then
 * deals the images out to parallel blocks and waits for them. Each block owns one set of compute
 * layers and takes its images through pattern lookup, upload, kernel and saving in turn. The
 * blocks share the engine's progress mark, which a mutex protects. Command-line values are stored
 * first and take effect when a later run reads its settings.
 */
#include "processing/debayer_engine.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <strings.h>

#include "compute/bayer_pattern.h"
#include "compute/compute_layer.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "compute/kernel_table.h"
#include "core/command_line_args.h"
#include "core/message_box.h"
#include "core/output_dir_guard.h"
#include "core/settings_img_dir.h"
#include "core/status_log.h"
#include "image/filter_band_source.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "platform/dispatch.h"
#include "platform/machine.h"
#include "processing/debayer_host.h"

namespace {

constexpr int kDebayerGpuBlocks = 4;
// The program, the run mode, force-CPU, pattern, output, debayer mode, image folder and output
// folder.
constexpr int kDebayerCmdLineArgs = 8;
constexpr const char* kDebayerFolderSuffix = "_d";

// BAYERPAT's value without quotes and surrounding blanks.
std::string BayerCardValue(const CFITSHeader& header) {
  const char* rest = header.GetValueText("BAYERPAT");
  return rest != nullptr ? ParseFITSValue(rest) : std::string();
}

void LogDebayer(bool log, const std::string& text) {
  if (log) AddStatus(text.c_str(), true);
}

// Restores an image's header, size and debayered mark when its planes are written.
class DebayerImageState {
 public:
  // Must be created before the size or header is touched, since it records both here. It keeps a
  // plain pointer, so the image has to outlive it.
  explicit DebayerImageState(CImgData* image)
      : m_image(image), m_width(image->GetWidth()), m_height(image->GetHeight()) {
    if (image->GetHeader() != nullptr) m_header.CopyFrom(*image->GetHeader());
  }
  // Runs on each way out of the scope, so the keywords and size set for the planes do not stay on
  // the loaded image.
  ~DebayerImageState() {
    if (m_image->GetHeader() != nullptr) m_image->GetHeader()->CopyFrom(m_header);
    m_image->SetSize(m_width, m_height);
    m_image->SetDebayered(false);
  }
  // A copy would restore the image a second time, at the wrong moment.
  DebayerImageState(const DebayerImageState&) = delete;
  DebayerImageState& operator=(const DebayerImageState&) = delete;

 private:
  CImgData* m_image;
  int m_width;
  int m_height;
  CFITSHeader m_header;
};

}  // namespace

// A pattern chosen in the settings wins over the header. With Auto, a missing or unknown BAYERPAT
// falls back to RGGB, so the caller always gets a pattern to work with. The log flag lets a run
// report this once and then resolve each image silently.
int ResolveBayerPattern(const SETTINGS_DEBAYER& settings, const CFITSHeader* header, bool log) {
  char text[160];
  if (settings.pattern != kDebayerPatternAuto) {
    std::snprintf(text, sizeof text, "Debayer: Using specified pattern [%s]", BayerPatternName(settings.pattern));
    LogDebayer(log, text);
    return settings.pattern;
  }
  if (header == nullptr || header->FindCard("BAYERPAT") == nullptr) {
    LogDebayer(log, "Debayer: Could not find keyword [BAYERPAT]; assuming RGGB.");
    return kBayerRGGB;
  }
  const std::string value = BayerCardValue(*header);
  LogDebayer(log, "Debayer: Found keyword [BAYERPAT]=[" + value + "]");
  // The number of the matching name is itself the result, and numbering starts at 1. Case is
  // ignored, so "rggb" matches RGGB.
  for (int kind = 1; kind <= kBayerKindCount; ++kind) {
    if (strcasecmp(value.c_str(), BayerPatternName(kind)) == 0) return kind;
  }
  LogDebayer(log, "Debayer: Pattern [" + value + "] is unrecognized; defaulting to RGGB.");
  return kBayerRGGB;
}

int DebayerKernelFor(int mode, int output) {
  static constexpr std::array<int, 3> kLuminanceKernels = {k_debayer_lum_superpixel, k_debayer_lum_bilinear,
                                                           k_debayer_lum_vng};
  // Tested before the mode is used as an index into the table; -1 tells Compute_Debayer to report
  // the combination.
  if (mode < kDebayerModeSuperpixel || mode > kDebayerModeVng) return -1;
  const int kernel = kLuminanceKernels[static_cast<size_t>(mode)];
  // The colour kernels must follow the same superpixel, bilinear, VNG order as the luminance ones,
  // because a single offset leads from one group to the other. "Only G" uses a colour kernel too,
  // and just its green plane is saved.
  return output == kDebayerOutputLuminance ? kernel : kernel + (k_debayer_rgb_superpixel - k_debayer_lum_superpixel);
}

// Superpixel makes one output pixel of each 2 x 2 cell, and an odd last row or column is dropped:
// 4001 x 3000 becomes 2000 x 1500. The other modes keep the size.
void DebayerOutputSize(int mode, int width, int height, int* outWidth, int* outHeight) {
  const bool halve = mode == kDebayerModeSuperpixel;
  *outWidth = halve ? width / 2 : width;
  *outHeight = halve ? height / 2 : height;
}

std::vector<int> DebayerBlockImages(int block, int blockCount, int count) {
  std::vector<int> images;
  // A block count of 0 would make the loop below step by 0 and never end.
  if (blockCount <= 0 || block < 0) return images;
  // Images are dealt out in turn: block 1 of 4 with 10 images gets 1, 5 and 9. No index falls to
  // two blocks, so no two workers handle the same one.
  for (int i = block; i < count; i += blockCount) images.push_back(i);
  return images;
}

// A superpixel covers 2 x 2 sensor pixels, so both binning and pixel size double: a binning of 1
// becomes 2 and a pixel size of 3.76 becomes 7.52.
void ScaleBinningKeywords(CFITSHeader* header) {
  for (const char* key : {"CCDXBIN", "CCDYBIN", "XBINNING", "YBINNING"}) header->ScaleInt(key, 2);
  for (const char* key : {"XPIXSZ", "YPIXSZ"}) header->ScaleDouble(key, 2.0);
}

// Changes the image's own header and debayered mark, and relies on the caller's DebayerImageState
// to put them back afterwards.
bool SaveDebayerPlane(CImgData* image, const uint16_t* plane, const char* code, bool scaleBinning, int mode,
                      int width, int height) {
  CFITSHeader* header = image->GetHeader();
  if (header == nullptr) return false;
  std::string keyword, value;
  // The plane's code replaces the value under the filter keyword the header already uses, so that
  // the old filter name does not remain beside it. FILTER is used when there is none.
  if (!GetFilterBandSource().ReadFilterValue(*header, &keyword, &value) || keyword.empty()) keyword = "FILTER";
  header->SetString(keyword, code);
  if (scaleBinning && mode == kDebayerModeSuperpixel) ScaleBinningKeywords(header);
  image->SetDebayered(true);
  return image->SaveToOutputDir(false, plane, nullptr, nullptr, width, height, kDebayerFolderSuffix, true, true,
                                nullptr, false, std::string("_") + code);
}

bool Compute_Debayer(const SETTINGS_DEBAYER& settings, CImgData* image, int index, int width, int height,
                     const DebayerLayers& layers, int outWidth, int outHeight, int patternKind) {
  (void)index;
  const int kernel = DebayerKernelFor(settings.mode, settings.output);
  if (kernel < 0) {
    char text[160];
    std::snprintf(text, sizeof text, "Compute_Debayer: Unrecognized mode/output combination.\r\nMode=[%i]\r\nOutput=[%i]",
                  settings.mode, settings.output);
    AddStatus0(text, true);
    return false;
  }
  ComputePass* pass = image->GetComputePass();
  GpuContext* context = image->GetGlobalBuffer();
  image->PrepareComputePass(nullptr, 1);
  // The layers are reused for all images of a block, so the previous image's planes are wiped
  // first.
  for (ComputeLayer* out : layers.out) ClearLayer(context, out);
  pass->Debayer(kernel, layers.raw, layers.out[0], layers.out[1], layers.out[2], width, height, patternKind);
  // Nothing on the image's header or size has been changed yet, so this exit needs no restoring.
  if (pass->GetError() != COMPUTE_OK) return false;

  struct Plane {
    int layer;
    const char* code;
  };
  // The layer numbers follow the colour kernels' red, green, blue order, while the luminance
  // kernel's result is taken from layer 0. This is why "Only G" reads layer 1.
  std::vector<Plane> planes;
  if (settings.output == kDebayerOutputLuminance) planes = {{0, "L"}};
  if (settings.output == kDebayerOutputSplitRgb) planes = {{0, "TR"}, {1, "TG"}, {2, "TB"}};
  if (settings.output == kDebayerOutputOnlyGreen) planes = {{1, "TG"}};
  // Has to precede SetSize, or the output size would be recorded and restored as the original.
  DebayerImageState restore(image);
  image->SetSize(outWidth, outHeight);
  bool written = true;
  bool first = true;
  for (const Plane& plane : planes) {
    const uint16_t* pixels = layers.out[plane.layer]->m_pPixels;
    if (!SaveDebayerPlane(image, pixels, plane.code, first, settings.mode, outWidth, outHeight)) {
      AddStatus0("Debayer: Unable to write a plane of '" + image->GetPath() + "': " + image->GetSaveError(), true);
      // A plane that fails does not stop the remaining ones; the failure is only remembered for
      // the result.
      written = false;
    }
    // The header is not restored between planes, so the binning may be scaled for the first one
    // only. Otherwise a split into three would write binnings of 2, 4 and 8 from a 1.
    first = false;
  }
  return written;
}

// Three layers, each overriding the one before: the stored settings, the command line, then the
// caller's options.
SETTINGS_DEBAYER DebayerEngine::RunSettings(const DebayerOptions* options, std::string* outputDir) const {
  SETTINGS_DEBAYER settings;
  ReadDebayerSettings(&settings);
  outputDir->clear();
  bool folderGiven = false;
  if (m_bCmdLineOverride) {
    settings.pattern = m_nCmdLinePattern;
    settings.output = m_nCmdLineOutput;
    settings.mode = m_nCmdLineMode;
    *outputDir = m_szCmdLineOutputDir;
    // An empty command-line folder does not count as given and leads to the default below. An
    // override in the options counts even when it is empty.
    folderGiven = !m_szCmdLineOutputDir.empty();
  }
  if (options != nullptr) {
    settings.pattern = options->pattern;
    settings.output = options->output;
    settings.mode = options->mode;
    if (options->overrideOutputDir) {
      *outputDir = options->outputDir;
      folderGiven = true;
    }
  }
  if (!folderGiven) {
    // The default is derived from the source folder with the suffix added. The list's first file
    // decides, and image 0 stands in when the list is empty.
    const std::string first = m_host.GetFirstListedFile();
    const CImgData* image = m_host.GetImage(0);
    const std::string source = !first.empty() ? first : image != nullptr ? image->GetPath() : std::string();
    *outputDir = MakeOutputPath(std::filesystem::path(source).parent_path().string(), kDebayerFolderSuffix);
  }
  return settings;
}

bool DebayerEngine::DebayerImages(const DebayerOptions* options) {
  CImgData* first = m_host.GetImage(0);
  if (first == nullptr) return false;
  const int count = m_host.GetImageCount();
  GpuContext* context = m_host.GetGpuContext();
  const int width = first->GetWidth(), height = first->GetHeight();
  // On the CPU each processor gets a block. In all other cases, a null context included, the
  // number is fixed, which also limits how many sets of layers exist at once.
  const int blocks = context != nullptr && context->IsCpuOnly() ? std::max(1, platform::ProcessorCount())
                                                                : kDebayerGpuBlocks;
  m_nLastBlockCount = blocks;
  if (count <= 0) {
    MessageBox("Error", "Debayer: Please provide at least one image", MessageBoxStyle::kCritical);
    return false;
  }
  std::string outputDir;
  const SETTINGS_DEBAYER settings = RunSettings(options, &outputDir);
  m_szLastOutputDir = outputDir;
  // Made once here: the workers then only write into it, and nothing already in it is removed.
  if (!outputDir.empty()) {
    std::string error;
    if (!PrepareOutputDir(outputDir, std::filesystem::path(first->GetPath()).parent_path().string(), false,
                          &error)) {
      // Only logged: the run goes on, and each plane that cannot be written is then reported by
      // itself.
      AddStatus(("Debayer: " + error).c_str(), true);
    }
  }
  // Called for its log lines alone, on the first image. The workers resolve the pattern again for
  // each image without logging.
  ResolveBayerPattern(settings, first->GetHeader(), true);
  {
    // Reset before a worker starts, or the maximum kept from the previous run would hold the bar
    // at its old place.
    std::lock_guard<std::mutex> lock(m_progressLock);
    m_nProgressMark = 0;
  }
  // The workers' status lines are queued to the main thread without waiting for it.
  platform::DispatchGroup group;
  for (int k = 0; k < blocks; ++k) {
    // Captured by value because the loop variable changes and ends while the blocks may still be
    // waiting to run. Only the engine itself is shared, through this.
    group.Async([=, this] { RunBlock(k, blocks, count, width, height, settings, outputDir); });
  }
  // The blocks use the engine and its host, so this function must not return before they have
  // finished.
  group.Wait();
  AddStatus("Debayer: Operation completed.", true);
  return true;
}

void DebayerEngine::RaiseProgress(int index, int count) {
  std::lock_guard<std::mutex> lock(m_progressLock);
  // Blocks advance at their own pace, so the highest index wins and the bar never runs backwards:
  // after image 6, a report for image 3 still shows 6. The host is called under the same lock,
  // which keeps the displayed marks in order.
  m_nProgressMark = std::max(m_nProgressMark, index);
  m_host.ShowProgress("Debayer image", m_nProgressMark, count);
}

void DebayerEngine::RunBlock(int block, int blockCount, int count, int width, int height,
                             const SETTINGS_DEBAYER& settings, const std::string& outputDir) {
  const std::vector<int> mine = DebayerBlockImages(block, blockCount, count);
  // Happens when there are more blocks than images, and it avoids creating layers for nothing.
  if (mine.empty()) return;
  GpuContext* context = m_host.GetGpuContext();
  int outWidth = 0, outHeight = 0;
  DebayerOutputSize(settings.mode, width, height, &outWidth, &outHeight);
  std::unique_ptr<ComputeLayer> raw = CreateLayer(context, width, height, nullptr, true);
  std::array<std::unique_ptr<ComputeLayer>, 3> out;
  // Created at the full input size in all modes, although a superpixel result fills only outWidth
  // x outHeight of it.
  for (auto& layer : out) layer = CreateLayer(context, width, height, nullptr, false);
  const DebayerLayers layers{raw.get(), {out[0].get(), out[1].get(), out[2].get()}};
  for (int i : mine) {
    if (m_host.IsAbortRequested()) break;
    CImgData* image = m_host.GetImage(i);
    if (image == nullptr || image->GetPixels() == nullptr) continue;
    RaiseProgress(i, count);
    const int kind = ResolveBayerPattern(settings, image->GetHeader(), false);
    char text[96];
    std::snprintf(text, sizeof text, "Debayer: Processing image %i/%i", i + 1, count);
    AddStatus0(text, true);
    image->SetOutputDir(outputDir);
    image->SetSavePrefix(kDebayerFolderSuffix);
    // The layer borrows the image's pixels without copying them, so the upload has to follow for
    // each image.
    raw->m_pPixels = image->GetPixels();
    UploadLayer(context, raw.get());
    // The result is not used here: an image that fails does not keep the block from its next one.
    Compute_Debayer(settings, image, i, width, height, layers, outWidth, outHeight, kind);
    image->SetSaveEnabled(false);
  }
  // The last image still owns this memory, so the layer lets go of it before it is released.
  raw->m_pPixels = nullptr;
  ReleaseLayer(std::move(raw));
  for (auto& layer : out) ReleaseLayer(std::move(layer));
}

bool DebayerEngine::HandleCmdLineDebayer() {
  if (g_cmdArgc != kDebayerCmdLineArgs) {
    char text[96];
    std::snprintf(text, sizeof text, "Error: Expected [%i] arguments; [%i] were supplied.", kDebayerCmdLineArgs,
                  g_cmdArgc);
    MessageBox("HandleCmdLineDebayer", text, MessageBoxStyle::kCritical);
    return false;
  }
  // The exact count tested above makes the direct indices up to 7 valid.
  const std::vector<std::string> args(g_cmdArgv, g_cmdArgv + g_cmdArgc);
  m_bForceCpu = CmdLineArgInt(args, 2) != 0;
  m_nCmdLinePattern = CmdLineArgInt(args, 3);
  m_nCmdLineOutput = CmdLineArgInt(args, 4);
  m_nCmdLineMode = CmdLineArgInt(args, 5);
  m_szCmdLineOutputDir = args[7];
  // All the values are in place before the folder is added. The flag is not cleared here, so later
  // runs of this engine keep using them.
  m_bCmdLineOverride = true;
  return m_host.AddFolderForDebayer(args[6]);
}
