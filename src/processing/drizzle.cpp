// Drizzle: the run, its groups by filter and the command-line mode.
#include "processing/drizzle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "compute/compute_layer.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "compute/kernel_table.h"
#include "core/command_line_args.h"
#include "core/date_texts.h"
#include "core/message_box.h"
#include "core/output_dir_guard.h"
#include "core/settings_img_dir.h"
#include "core/status_log.h"
#include "image/fits_header.h"
#include "image/img_data.h"
#include "processing/drizzle_host.h"
#include "processing/drizzle_options.h"

namespace {

// Program name, mode and eight values, so the highest index HandleCmdLine reads is args[9].
constexpr int kDrizzleCmdLineArgs = 10;
// Layer id under which GroupPass inserts, looks up and finally releases the output layer; the
// kernel call is given the same id.
constexpr int kDrizzleOutLayer = 45;
constexpr int kDrizzleSlices = 4;     // processor slices of the kernel
constexpr int kDrizzleGridBlocks = 4;  // blocks of the coordinate-grid build
constexpr const char* kDrizzleFolderSuffix = "_z";
constexpr const char* kDrizzleFilePrefix = "z_";
// Counted in bytes. Names that differ only after byte 127 become equal and fall into one group.
constexpr size_t kDrizzleFilterNameMax = 127;

// The arguments go through C varargs, so a std::string must be passed as c_str(). Text beyond 319
// characters is cut, which can shorten a message holding a long path.
template <typename... Args>
std::string DrizzleText(const char* format, Args... args) {
  char text[320];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

void DrizzleStatus(const std::string& text) { AddStatus(text.c_str(), true); }

// Explicit ASCII ranges keep the answer independent of the locale. Each byte is judged alone, so a
// two-byte UTF-8 letter is rejected twice and "Hα" ends up as "H__".
bool IsFileSafeByte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.';
}

// A whole decimal number, or false.
bool ParseDrizzleFactor(const std::string& text, double* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  // The end check rejects trailing text such as "0.7x"; the finite check rejects "inf" and "nan",
  // which strtod accepts. *value may have been written even when the result is false.
  return end != nullptr && *end == '\0' && std::isfinite(*value);
}

}  // namespace

Drizzle::Drizzle(DrizzleHost& host) : m_host(host) {}

// The result holds indexes into images, not positions among the solved ones. Null entries are
// skipped, so later code may dereference images[i] for any index from here.
std::vector<int> Drizzle::SolvedImages(const std::vector<CImgData*>& images) {
  std::vector<int> solved;
  for (size_t i = 0; i < images.size(); ++i) {
    if (images[i] != nullptr && images[i]->HasWCS()) solved.push_back(static_cast<int>(i));
  }
  return solved;
}

// Returns an image index taken from the list, not a position in it: for solved = {1, 3, 4, 8} the
// default case takes position 4 / 2 = 2 and returns image 4. Any value other than the two named
// ones gets this middle choice.
int Drizzle::ChooseReference(const std::vector<int>& solved, int32_t reference) {
  if (solved.empty()) return -1;
  if (reference == kDrizzleReferenceFirst) return solved.front();
  if (reference == kDrizzleReferenceLast) return solved.back();
  return solved[solved.size() / 2];
}

std::string Drizzle::FilterNameOf(const CImgData& image) {
  std::string value;
  // A missing header, a header without a filter and an empty filter value all share the name "C",
  // so such images are combined with each other.
  if (image.GetHeader() == nullptr || !CImgData::TranslateFilter(*image.GetHeader(), &value) || value.empty()) {
    return "C";
  }
  if (value.size() > kDrizzleFilterNameMax) value.resize(kDrizzleFilterNameMax);
  return value;
}

std::string Drizzle::FileSafeName(const std::string& filter) {
  std::string safe = filter;
  for (char& c : safe) {
    if (!IsFileSafeByte(static_cast<unsigned char>(c))) c = '_';
  }
  // "." and ".." pass the byte test but name directories, so they need their own check.
  if (safe.empty() || safe == "." || safe == "..") return "_";
  return safe;
}

std::string Drizzle::OutputFileName(int32_t output, const std::string& filter) {
  if (output == kDrizzleOutputCombineAll) return "out_all.fit";
  return "out_" + FileSafeName(filter) + ".fit";
}

// Expects solved in ascending order, as SolvedImages returns it; each group then lists its images
// in that order too. With solved = {0, 2, 3} and filters Ha, OIII, Ha the groups are Ha {0, 3} and
// OIII {2}. An empty solved list gives no groups, so group.images.front() is never taken from an
// empty list.
std::vector<DrizzleGroup> Drizzle::MakeGroups(const std::vector<CImgData*>& images, const std::vector<int>& solved,
                                              int32_t output) {
  // std::string orders its bytes as unsigned values: byte-wise order.
  std::map<std::string, DrizzleGroup> byName;
  for (int i : solved) {
    const std::string name = FilterNameOf(*images[static_cast<size_t>(i)]);
    DrizzleGroup& group = byName[name];
    group.filter = name;
    group.images.push_back(i);
  }
  std::vector<DrizzleGroup> groups;
  if (byName.empty()) return groups;
  if (output == kDrizzleOutputCombineAll) {
    DrizzleGroup all;
    // The map's first key is the smallest name in byte order, not the filter of the first image:
    // with Ha loaded before B, the combined group is labelled B.
    all.filter = byName.begin()->first;
    all.images = solved;
    groups.push_back(all);
  } else {
    for (auto& entry : byName) groups.push_back(entry.second);
  }
  for (DrizzleGroup& group : groups) {
    // Two 300 s images give an exposure of 600. The observation time is that of the first image in
    // list order, whatever the times of the others are.
    for (int i : group.images) group.exposure += images[static_cast<size_t>(i)]->GetExposure();
    group.obsTime = images[static_cast<size_t>(group.images.front())]->GetObsTime();
  }
  return groups;
}

// Later sources overwrite earlier ones. The options carry no drop factor, so a plug-in run keeps
// the one from the file or the command line. An outputDir left empty tells Run to derive a folder
// from the input folder.
SETTINGS_DRIZZLE Drizzle::RunSettings(const DrizzleOptions* options, std::string* outputDir) const {
  SETTINGS_DRIZZLE settings;
  ReadDrizzleSettings(&settings);
  outputDir->clear();
  if (m_bCmdLine) {
    *outputDir = m_szCmdLineOutputDir;
    settings.factor = m_dCmdLineFactor;
    settings.reference = m_nCmdLineReference;
    settings.method = m_nCmdLineMethod;
    settings.output = m_nCmdLineOutput;
    settings.scale = m_nCmdLineScale;
  }
  if (options != nullptr) {
    settings.reference = options->reference;
    settings.method = options->method;
    settings.output = options->output;
    settings.scale = options->scale;
    if (options->overrideOutputDir) *outputDir = options->outputDir;
  }
  return settings;
}

bool Drizzle::Start(const DrizzleOptions* options) { return Run(options); }

// The checks come in order of cost, and the results of the previous run are cleared first, so a
// refused run reports no files and 0 completed. Image settings are touched only after the scale,
// the images, the output folder and the plate solutions have been accepted.
bool Drizzle::Run(const DrizzleOptions* options) {
  m_nCompleted = 0;
  m_written.clear();
  m_szLastOutputDir.clear();
  std::string outputDir;
  const SETTINGS_DRIZZLE settings = RunSettings(options, &outputDir);
  if (settings.scale != 1 && settings.scale != 2) {
    DrizzleStatus(DrizzleText("Drizzle: Scale [%i] is not supported (1 or 2); nothing was written.", settings.scale));
    return false;
  }
  std::vector<CImgData*> images;
  for (int i = 0; i < m_host.GetImageCount(); ++i) images.push_back(m_host.GetImage(i));
  // Image 0 must exist even if it is unsolved: GroupPass uses its buffer, compute pass, size and
  // header for the whole run.
  if (images.empty() || images.front() == nullptr) {
    DrizzleStatus("Drizzle: No images are loaded.");
    return false;
  }
  const std::string first = m_host.GetFirstListedFile();
  const std::string inputDir =
      std::filesystem::path(first.empty() ? images.front()->GetPath() : first).parent_path().string();
  if (outputDir.empty()) outputDir = MakeOutputPath(inputDir, kDrizzleFolderSuffix);
  m_szLastOutputDir = outputDir;
  std::string error;
  if (!PrepareOutputDir(outputDir, inputDir, false, &error)) {
    DrizzleStatus("Drizzle: " + error);
    return false;
  }
  m_stopwatch.Start();
  const std::vector<int> solved = SolvedImages(images);
  if (solved.empty()) {
    DrizzleStatus("Drizzle: None of the images have a plate solution.");
    return false;
  }
  const int reference = ChooseReference(solved, settings.reference);
  for (CImgData* image : images) {
    if (image == nullptr) continue;
    image->SetOutputDir(outputDir);
    image->SetSavePrefix(kDrizzleFilePrefix);
    image->SetSaveEnabled(true);
  }
  const int count = static_cast<int>(images.size());
  if (static_cast<int>(solved.size()) < count) {
    DrizzleStatus(DrizzleText("Drizzle: %i/%i images have plate solution [Warning]", static_cast<int>(solved.size()),
                              count));
  } else {
    DrizzleStatus("Drizzle: All images plate solved [OK]");
  }
  DrizzleStatus(DrizzleText("Drizzle: Scale=[%i]", settings.scale));
  m_host.ShowProgress("Drizzle images", 0, 1);
  CImgData* ref = images[static_cast<size_t>(reference)];
  // The scale has to be set before the grid is built, because the grid follows it. GroupPass then
  // needs this sky grid to map the reference into the other images.
  ref->SetGridScale(settings.scale);
  ref->BuildSkyGrid();
  // The result is kept rather than returned at once, so the sky grids are freed and the grid
  // scales reset after a failed pass as well.
  const bool written = GroupPass(images, solved, reference, settings, outputDir);
  DrizzleStatus(m_stopwatch.Report("Drizzle", "End stopwatch", false));
  // Completed() counts loaded images, not solved ones: with 3 of 5 images solved and every group
  // written it is 5, and the run reports All OK.
  DrizzleStatus(m_nCompleted == count ? "Drizzle: All OK" : "Drizzle: Processing aborted.");
  ref->FreeSkyCoordGrids();
  // A later alignment by plate solution builds its grids at the images' own resolution.
  for (CImgData* image : images) {
    if (image != nullptr) image->SetGridScale(1);
  }
  return written;
}

// Coordinate grids are built once for all images; each group then only switches the include flags
// and reuses the same grids and output layer. Every output measures image 0's size times the
// scale, so 4000 x 3000 at scale 2 gives 8000 x 6000.
bool Drizzle::GroupPass(const std::vector<CImgData*>& images, const std::vector<int>& solved, int reference,
                        const SETTINGS_DRIZZLE& settings, const std::string& outputDir) {
  CImgData* host = images.front();
  GpuContext* context = host->GetGlobalBuffer();
  ComputePass* pass = host->GetComputePass();
  const int width = host->GetWidth(), height = host->GetHeight(), scale = settings.scale;
  if (context == nullptr || pass == nullptr || width <= 0 || height <= 0) {
    DrizzleStatus("Drizzle: The images have no pixel buffer.");
    return false;
  }
  const int count = static_cast<int>(images.size());
  // The kernel reads one flag and one grid per slot of the global buffer.
  const int frames = std::max(count, context->GetLayerCount());
  std::vector<CImgData*> slots(images);
  slots.resize(static_cast<size_t>(frames), nullptr);
  std::vector<int32_t> flip(static_cast<size_t>(frames), 0), include(static_cast<size_t>(frames), 0);
  const CImgData* ref = images[static_cast<size_t>(reference)];
  for (int i = 0; i < count; ++i) {
    CImgData* image = images[static_cast<size_t>(i)];
    if (image == nullptr) continue;
    image->SetGridScale(scale);
    image->SetSaveEnabled(false);
    flip[static_cast<size_t>(i)] = image->IsFlippedRelativeTo(*ref) ? 1 : 0;
  }
  DrizzleStatus("Drizzle: Generating coordinate buffer...");
  DRIZZLE_PARAMS params;
  if (!host->BuildFrameCoordGrids(*ref, slots, &params.gridX, &params.gridY, &params.gx, &params.gy,
                                  &params.gridStep, kDrizzleGridBlocks)) {
    DrizzleStatus("Drizzle: The reference image has no sky grid.");
    return false;
  }
  DrizzleStatus(DrizzleText("Drizzle: Processing images [%i]...please wait...", count));
  m_host.ShowProgress("Drizzle image", 0, count);
  const std::vector<DrizzleGroup> groups = MakeGroups(images, solved, settings.output);
  pass->InsertLayer(CreateLayer(context, scale * width, scale * height, nullptr, false), kDrizzleOutLayer);
  // params holds bare pointers into flip and include. Both vectors must outlive the loop and must
  // not be resized; refilling include in place is what passes each group's choice to the kernel.
  params.frameValues1 = flip.data();
  params.frameValues2 = include.data();
  params.cpuSlices = kDrizzleSlices;
  params.kernelId = k_align_wcs_drizzle;
  bool ok = true, aborted = false;
  for (const DrizzleGroup& group : groups) {
    // Abort is looked at only between groups, so a running kernel finishes first and files already
    // written stay. It leaves ok set: the run can return true while Completed() stays 0.
    if (m_host.IsAbortRequested()) {
      aborted = true;
      break;
    }
    // Images without a plate solution have no grid: they are in no group.
    std::fill(include.begin(), include.end(), 0);
    for (int i : group.images) include[static_cast<size_t>(i)] = 1;
    // Takes the input size and the scale separately, while the layer and the written file use the
    // multiplied size.
    host->RunDrizzleKernel(kDrizzleOutLayer, width, height, scale, settings.method == kDrizzleMethodAverage ? 0 : 1,
                           static_cast<float>(settings.factor), params);
    // The pixels belong to the layer, which the next group reuses, so they must be written out
    // before the loop goes on.
    const ComputeLayer* out = pass->FindLayer(context, kDrizzleOutLayer, false, nullptr);
    const std::string path =
        (std::filesystem::path(outputDir) / OutputFileName(settings.output, group.filter)).string();
    if (pass->GetError() != COMPUTE_OK || out == nullptr || out->m_pPixels == nullptr) {
      DrizzleStatus(DrizzleText("Drizzle: The drizzle kernel failed (error %i); %s was not written.",
                                static_cast<int>(pass->GetError()), path.c_str()));
      ok = false;
      // A failed group does not stop the others: their files are still written, but the run
      // returns false and Completed() stays 0.
      continue;
    }
    if (WriteGroup(host, group, out->m_pPixels, scale * width, scale * height, path)) {
      m_written.push_back(path);
    } else {
      DrizzleStatus("Drizzle: Unable to write " + path + ": " + host->GetSaveError());
      ok = false;
    }
  }
  pass->ReleaseLayerById(kDrizzleOutLayer);
  host->FreeFrameCoordGrids();
  if (ok && !aborted) m_nCompleted = count;
  return ok;
}

// Borrows image 0's header for every group, even one that does not contain image 0. Cards not
// edited here therefore come from image 0.
bool Drizzle::WriteGroup(CImgData* host, const DrizzleGroup& group, const uint16_t* pixels, int width, int height,
                         const std::string& path) {
  CFITSHeader* header = host->GetHeader();
  if (header == nullptr) return host->WriteFITSFile(path, pixels, nullptr, nullptr, width, height, nullptr, true, nullptr);
  // The cards are edited for the output only; the loaded image keeps its own.
  CFITSHeader original;
  original.CopyFrom(*header);
  header->SetString("FILTER", group.filter);
  // FILTERS is updated only where it already exists, so it cannot disagree with FILTER and is not
  // added to headers without it.
  if (header->FindCard("FILTERS") != nullptr) header->SetString("FILTERS", group.filter);
  header->SetDouble("EXPTIME", group.exposure);
  header->SetDouble("EXPOSURE", group.exposure);
  char date[kDateTextSize];
  FormatFITSDateTime(date, true, true, group.obsTime, 3);
  header->SetString("DATE-OBS", date);
  // The date card carries the time: a separate time card would contradict it.
  header->RemoveKey("TIME-OBS");
  const bool written = host->WriteFITSFile(path, pixels, nullptr, nullptr, width, height, nullptr, true, nullptr);
  // Restores the header whether or not the write succeeded; otherwise the next group would start
  // from this group's cards.
  header->CopyFrom(original);
  return written;
}

bool Drizzle::HandleCmdLine() {
  // The exact count is checked before any argument is indexed.
  if (g_cmdArgc != kDrizzleCmdLineArgs) {
    MessageBox("HandleCmdLine_Drizzle",
               DrizzleText("Error: Expected [%i] arguments; [%i] were supplied.", kDrizzleCmdLineArgs, g_cmdArgc).c_str(),
               MessageBoxStyle::kCritical);
    return false;
  }
  const std::vector<std::string> args(g_cmdArgv, g_cmdArgv + g_cmdArgc);
  double factor = 0;
  // The factor is parsed before any member is stored, so a bad one leaves the earlier options and
  // the command-line flag unchanged.
  if (!ParseDrizzleFactor(args[7], &factor)) {
    MessageBox("HandleCmdLine_Drizzle",
               DrizzleText("Error: The drop factor [%s] is not a number.", args[7].c_str()).c_str(),
               MessageBoxStyle::kCritical);
    return false;
  }
  m_bForceCpu = CmdLineArgInt(args, 2) != 0;
  m_nCmdLineScale = CmdLineArgInt(args, 3);
  m_nCmdLineOutput = CmdLineArgInt(args, 4);
  m_nCmdLineMethod = CmdLineArgInt(args, 5);
  m_nCmdLineReference = CmdLineArgInt(args, 6);
  m_dCmdLineFactor = factor;
  m_szCmdLineOutputDir = args[9];
  // Set before the folder is added, and it stays set even if adding fails. From here on
  // RunSettings lets the stored values replace those of the file. The scale is not checked here;
  // Run refuses anything but 1 or 2.
  m_bCmdLine = true;
  return m_host.AddFolderForDrizzle(args[8]);
}
