// The controller's alignment run (run type 12) and command-line mode 9: the settings, the output
// naming of the aligned images, the reference image, the star-polygon engine and the save.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "controller/app_core.h"
#include "controller/app_core/run_engines.h"
#include "core/command_line_args.h"
#include "core/message_box.h"
#include "core/settings_img_dir.h"
#include "core/status_log.h"
#include "image/fits_header.h"
#include "image/frame_alignment.h"
#include "image/image_manager_dlg.h"
#include "image/img_data.h"
#include "image/img_mgr_entry.h"
#include "image/wcs_keywords.h"
#include "platform/main_thread.h"
#include "processing/align2.h"
#include "processing/align_options.h"
#include "processing/align_wcs.h"

namespace {

constexpr int kAddModeAlign = 4;  // the follow-up of the added files: the alignment run

std::string ParentFolder(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

// Exchanges the pixel planes of two images of the same size; nothing (false) for equal
// indices, an index outside the set or images of different sizes.
bool SwapImagePixels(CAppCore& core, int a, int b) {
  const int count = core.GetImageCount();
  std::vector<CImgData*>& images = core.GetImages();
  if (a == b || a < 0 || b < 0 || a >= count || b >= count) return false;
  CImgData* first = images[static_cast<size_t>(a)];
  CImgData* second = images[static_cast<size_t>(b)];
  if (first == nullptr || second == nullptr || first->GetPixels() == nullptr || second->GetPixels() == nullptr) {
    return false;
  }
  // Planes of different sizes cannot trade places.
  if (first->GetWidth() != second->GetWidth() || first->GetHeight() != second->GetHeight()) return false;
  const size_t plane = static_cast<size_t>(first->GetWidth()) * static_cast<size_t>(first->GetHeight());
  std::swap_ranges(first->GetPixels(), first->GetPixels() + plane, second->GetPixels());
  return true;
}

// The alignment records of two images whose pixels traded places.
void SwapAlignmentRecords(CImgData& a, CImgData& b) {
  if (a.GetHeader() == nullptr || b.GetHeader() == nullptr) return;
  const FrameAlignment first = ReadFrameAlignment(*a.GetHeader()), second = ReadFrameAlignment(*b.GetHeader());
  const auto put = [](CFITSHeader& header, const FrameAlignment& record) {
    if (record.known) {
      WriteFrameAlignment(header, record);
      return;
    }
    header.RemoveKey(kAlignShiftXKeyword);
    header.RemoveKey(kAlignShiftYKeyword);
    header.RemoveKey(kAlignRotationKeyword);
  };
  put(*a.GetHeader(), second);
  put(*b.GetHeader(), first);
}

// The star-polygon engine for the run, with the reference in slot 0 while it runs.
bool RunAlign2(CAppCore& core, int reference, const ALIGN_OPTIONS* options) {
  char text[96];
  std::snprintf(text, sizeof text, "Align2: Index of reference image=[%i]", reference);
  AddStatus(text, true);
  // The records go with the pixels they describe: a frame aligned before keeps its way.
  if (SwapImagePixels(core, 0, reference)) {
    SwapAlignmentRecords(*core.GetImages().front(), *core.GetImages()[static_cast<size_t>(reference)]);
  }
  Align2 align;
  align.CopyCmdLineValues(core.GetAlign2());
  if (options != nullptr) {
    align.hasPluginOptions = true;
    align.pluginOptions = *options;
  }
  align.progress = [&core](const std::string& status, int index, int total) {
    core.SetProgressStatus(index, total, status);
    core.SetProgress(index, total);
  };
  return align.Run(core.GetImages(), &core, [&core] { return core.IsAbortRequested(); });
}

// Gives every other image the reference's plate solution (keywords and record); false when
// the reference has none.
bool PropagatePlateSolution(CAppCore& core, int reference) {
  const int count = core.GetImageCount();
  std::vector<CImgData*>& images = core.GetImages();
  if (count == 0) return false;
  if (reference < 0 || reference >= count) reference = 0;
  if (!AlignWCS::ApplyReferenceWcs(images, reference)) return false;
  // The aligned pixels lie on the reference's grid: the images' own solutions follow their headers.
  const CImgData* source = images[static_cast<size_t>(reference)];
  for (int i = 0; i < count; ++i) {
    CImgData* image = images[static_cast<size_t>(i)];
    if (i == reference || image == nullptr || image->GetHeader() == nullptr) continue;
    image->CopyWCS(*source->GetWCS());
    image->SetWCSValid(true);
  }
  return true;
}

// What the alignment by plate solution needs of the controller.
AlignWcsEnv MakeAlignWcsEnv(CAppCore& core) {
  CAppCore* self = &core;
  AlignWcsEnv env;
  env.images = core.GetImages();
  env.processorCount = core.GetProcessorCount();
  env.status = [](const std::string& text) { AddStatus(text.c_str(), true); };
  env.progress = [self](const std::string& text, int index, int total) {
    self->SetProgressStatus(index, total, text);
    self->SetProgress(index, total);
  };
  env.abortRequested = [self] { return self->IsAbortRequested(); };
  env.findOptimalReference = [self](int* index) {
    return AlignWCS::FindOptimalReference(self->GetImages(), self->GetProcessorCount(), index);
  };
  env.readSettings = [self](SETTINGS_ALIGNMENT* settings) {
    ReadAlignSettings(settings);
    self->GetAlign2().ApplyCmdLineSettings(settings);
  };
  env.workersAllowed = !platform::IsMainThread();
  return env;
}

}  // namespace

// Command-line mode 9: the alignment values into the long-lived engine, then the images of the
// input folder into the image list, whose follow-up starts the run. False when it cannot start.
bool CAppCore::HandleCmdLine_Align() {
  std::vector<std::string> args;
  for (int i = 0; i < g_cmdArgc; ++i) {
    char arg[kCmdLineArgSize];
    if (!GetCmdLineArg(i, arg)) {
      AddStatus("HandleCmdLine_Align: An argument is empty.", true);
      return false;
    }
    args.emplace_back(arg);
  }
  std::string inputFolder;
  const std::string error = m_pEngines->align2->ParseCmdLine(args, &inputFolder);
  if (!error.empty()) {
    MessageBox("HandleCmdLine_Align", error.c_str(), MessageBoxStyle::kCritical);
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(inputFolder, ec)) {
    AddStatus(("HandleCmdLine_Align: The input folder '" + inputFolder + "' does not exist.").c_str(), true);
    return false;
  }
  SetCmdLineJobActive(true);
  m_pImageManagerDlg->AddDirectory(nullptr, kAddModeAlign, inputFolder);
  return true;
}

// Run type 12: the alignment settings (created with their defaults when missing), the output
// folder and "a_" naming of every image, the star-polygon alignment onto the reference of the
// settings, the reference's plate solution for every image, then the save of the aligned
// images (failed ones excluded).
void CAppCore::RunStarAlignment() {
  if (IsAbortRequested()) {
    FailRun(RunOutcome::kAborted);
    return;
  }
  bool propagated = false;
  const AlignOutcome outcome = AlignLoadedImages(nullptr, &propagated);
  if (outcome == AlignOutcome::kAborted) {
    FailRun(RunOutcome::kAborted);
    return;
  }
  if (outcome == AlignOutcome::kFailed) {
    ResetAll();
    FailRun(RunOutcome::kFailed);
    return;
  }
  SaveImages(!propagated, false);
}

// The alignment of the loaded images: the settings (made with their defaults when missing),
// the command line's values and the options over them, the output naming, the alignment and
// the reference's plate solution for every image (*propagated says whether it went through).
CAppCore::AlignOutcome CAppCore::AlignLoadedImages(const ALIGN_OPTIONS* options, bool* propagated) {
  *propagated = false;
  // A fresh install has no settings file yet: it is created with the defaults.
  SETTINGS_ALIGNMENT settings;
  if (!ReadOrCreateAlignSettings(&settings)) {
    MessageBox("Error", "Alignment settings not specified", MessageBoxStyle::kCritical);
    return AlignOutcome::kFailed;
  }
  m_pEngines->align2->ApplyCmdLineSettings(&settings);
  if (options != nullptr) {
    settings.interpolation = options->interpolation;
    settings.matchMode = options->matchMode;
    settings.downsample = options->downsample;
    settings.distortion = options->distortion ? 1 : 0;
  }
  const int count = GetImageCount();
  if (count < 1) return AlignOutcome::kFailed;
  SetProgressStatus(0, count, "Aligning image");
  const std::string folder =
      options != nullptr && options->overrideOutputDir ? options->outputDir : AlignOutputFolder();
  for (CImgData* image : m_vecImages) {
    image->SetSaveEnabled(true);
    image->SetOutputDir(folder);
    image->SetSavePrefix("a_");
  }
  // An unknown interpolation has no kernel: refused before any image is touched.
  if (AlignWCS::KernelOfInterpolation(settings.interpolation) < 0) {
    char text[128];
    std::snprintf(text, sizeof text, "Alignment: Interpolation code %i is not supported (100 to 104); nothing was aligned.",
                  settings.interpolation);
    AddStatus(text, true);
    return AlignOutcome::kFailed;
  }
  int reference = settings.referenceIndex;
  int marked = -1;
  if (AlignWCS::FindMarkedReference(m_vecImages, &marked)) reference = marked;
  bool aligned = false;
  bool byStars = settings.matchMode == kAlignMatchStars;
  if (!byStars) {
    AlignWCS align(MakeAlignWcsEnv(*this));
    int wcsReference = -1;
    aligned = align.Run(&wcsReference);
    if (aligned) reference = wcsReference;
    byStars = !aligned;
  }
  if (byStars) {
    if (reference < 0 || reference >= count) reference = 0;
    aligned = RunAlign2(*this, reference, options);
    // The reference back into its own slot; the engine marked failures by slot, so image 0's
    // mark follows its pixels.
    if (SwapImagePixels(*this, 0, reference)) {
      CImgData* first = m_vecImages.front();
      CImgData* other = m_vecImages[static_cast<size_t>(reference)];
      const bool firstSaved = first->GetSaveEnabled();
      first->SetSaveEnabled(other->GetSaveEnabled());
      other->SetSaveEnabled(firstSaved);
      SwapAlignmentRecords(*first, *other);
    }
  }
  if (!aligned) return AlignOutcome::kFailed;
  if (IsAbortRequested()) return AlignOutcome::kAborted;
  *propagated = PropagatePlateSolution(*this, reference);
  return AlignOutcome::kAligned;
}

// The command-line folder while a mode-9 job is active, else the "_a" folder of the
// output-folder policy for the folder of the first listed image.
std::string CAppCore::AlignOutputFolder() const {
  const Align2& align2 = *m_pEngines->align2;
  if (align2.IsCmdLineMode() && !align2.outputFolder.empty()) return align2.outputFolder;
  const IMG_MGR_ENTRY* entry = m_pImageManagerDlg->GetFirstEntry();
  const std::string first = entry != nullptr        ? entry->path
                            : !m_vecImages.empty() ? m_vecImages.front()->GetPath()
                                                   : std::string();
  return MakeOutputPath(ParentFolder(first), "_a");
}
