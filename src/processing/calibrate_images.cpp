// The calibration step and its run over the loaded images.
#include "processing/calibrate_images.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "compute/compute_layer.h"
#include "compute/compute_pass.h"
#include "compute/gpu_context.h"
#include "core/message_box.h"
#include "core/run_types.h"
#include "core/settings_img_dir.h"
#include "core/status_log.h"
#include "image/fits_frame_calibration.h"
#include "image/image_sampling.h"
#include "image/img_data.h"
#include "processing/calibrate_options.h"
#include "processing/calibration_engine.h"
#include "processing/calibration_host.h"
#include "processing/calibration_post_steps.h"
#include "processing/dark_frame_selection.h"
#include "processing/flat_frame_map.h"
#include "processing/resize_engine.h"
#include "processing/settings_pseudo_flat.h"
#include "processing/settings_resize.h"

namespace {

// Calibrates the host's loaded images, with image 0 as the reference that holds the frame table
// and the compute layers. CalibrateImages merges stored settings, engine overrides and call
// options, registers the images as frames, then runs PerformCalibration, the post-steps and the
// resize batch as the step bits ask. PerformCalibration loads bias and dark, combines them into
// one master layer, loads the flats and then treats the images one by one. Order matters: the
// frames are registered before any kernel runs, and the buffers are refreshed before each later
// stage. Frame loading failures are logged and kept in the engine.
constexpr int kKeepLevelSamples = 262144;

void CalibrationStatus(const std::string& text) { AddStatus(text.c_str(), true); }

// A failure of the calibration: logged, and kept as the reason a command-line job reports.
void CalibrationFailure(CalibrationHost& host, const std::string& text) {
  CalibrationStatus(text);
  host.GetCalibrationEngine().SetLastFailure(text);
}

std::string FormatCalibration(const char* format, double value) {
  char text[128];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The frames a calibration subtracts, with what it learnt of them.
struct CalibrationFrames {
  // Stays null when no bias is applied. BuildMasterLayer and LoadFlats borrow raw pointers from
  // this struct, so it must outlive both calls.
  FitsFramePtr bias;
  FitsFramePtr dark;
  // Stays 1 unless optimizeDark is set and the dark records an exposure above 0.
  double darkScale = 1.0;
};

// Any mode but apply-file is a success that leaves frames->bias null, which later steps read as
// "no bias".
bool LoadBiasFrame(CalibrationHost& host, const SETTINGS_CALIBRATE& s, int width, int height, CalibrationFrames* frames) {
  if (s.biasMode != kCalibrateApplyFile) return true;
  frames->bias = LoadCalibrationFrame(s.biasPath);
  if (!frames->bias) {
    CalibrationFailure(host, "Unable to load bias frame; please verify calibration settings");
    return false;
  }
  CalibrationStatus(std::string("Bias=[") + s.biasPath + "]");
  // A bias of another size would be subtracted at the wrong pixels.
  if (frames->bias->width != width || frames->bias->height != height) {
    CalibrationFailure(host, "Error: Bias frame does not match light frame dimensions");
    return false;
  }
  return true;
}

// The dark is picked once, from the reference's size, exposure and temperature, and then serves
// every image of the run.
bool LoadDarkFrame(CalibrationHost& host, const SETTINGS_CALIBRATE& s, const CImgData& reference, CalibrationFrames* frames) {
  if (s.darkMode != kCalibrateApplyFile && s.darkMode != kCalibrateFromFolder) return true;
  const int width = reference.GetWidth(), height = reference.GetHeight();
  std::string path = s.darkPath;
  // In folder mode darkPath names the directory, and SelectDarkFrame puts the chosen file into
  // path; in file mode path is already the file.
  if (s.darkMode == kCalibrateFromFolder &&
      !SelectDarkFrame(s.darkPath, width, height, reference.GetExposure(), reference.GetCCDTemperature(), &path)) {
    CalibrationFailure(host, "Unable to find suitable dark frame in specified directory; please verify calibration settings");
    return false;
  }
  CalibrationStatus("Dark=[" + path + "]");
  frames->dark = LoadCalibrationFrame(path);
  if (!frames->dark) {
    CalibrationFailure(host, "Unable to load dark frame; please verify calibration settings");
    return false;
  }
  if (frames->dark->width != width || frames->dark->height != height) {
    CalibrationFailure(host, "Error: Dark frame does not match light frame dimensions");
    return false;
  }
  // Scales the dark by exposure: a 600 second light with a 300 second dark gives 2.0. The test for
  // an exposure above 0 also prevents a division by zero.
  if (frames->dark->exposure > 0 && s.optimizeDark) frames->darkScale = reference.GetExposure() / frames->dark->exposure;
  return true;
}

// Bias plus scaled dark into layer 15 of the reference's pass; returns its background median.
double BuildMasterLayer(CImgData& reference, const SETTINGS_CALIBRATE& s, const CalibrationFrames& frames) {
  GpuContext* context = reference.GetGlobalBuffer();
  ComputeLayer* master = reference.GetComputePass()->GetClearedLayer(context, kLayerCalibrationDark);
  // Either frame may be null; the flags beside the pointers tell the combiner which ones exist, so
  // a run with only a flat or a scale passes through here as well.
  CombineDarkAndBias(frames.dark.get(), frames.dark != nullptr, master->m_pPixels, frames.bias.get(),
                     frames.bias != nullptr, s.calibrateDark != 0, frames.darkScale, reference.GetWidth(),
                     reference.GetHeight());
  // The combination was written to host memory, so it has to be uploaded before the kernels can
  // subtract it.
  UploadLayer(context, master);
  double median = 0;
  SampleBackgroundMedian(master->m_pPixels, reference.GetWidth(), reference.GetHeight(), &median);
  return median;
}

bool LoadFlats(CalibrationHost& host, const SETTINGS_CALIBRATE& s, const CalibrationFrames& frames,
               CImgData& reference, FlatFrameMap* flats) {
  // Flats get the same bias and dark as the lights, under the user's own switches. The pointers
  // are borrowed from frames.
  const FlatCalibration calibration{frames.bias.get(), frames.dark.get(), s.calibrateDark != 0,
                                    s.calibrateFlat != 0, s.optimizeDark != 0, reference.GetWidth(),
                                    reference.GetHeight()};
  if (s.flatMode == kCalibrateApplyFile) {
    if (!LoadSingleFlat(s.flatPath, reference, flats, calibration)) {
      CalibrationFailure(host, "Unable to load flat frame; please verify calibration settings");
      return false;
    }
  } else if (s.flatMode == kCalibrateFromFolder) {
    // A folder may supply different flats for different images, so the matching needs all loaded
    // images, not just the reference.
    std::vector<CImgData*> images;
    for (int i = 0; i < host.GetImageCount(); ++i) {
      if (CImgData* image = host.GetImage(i)) images.push_back(image);
    }
    if (!LoadFlatFrames(s.flatPath, images, flats, calibration)) {
      CalibrationFailure(
          host, "Unable to find matching flat frames in specified directory; please verify calibration settings");
      return false;
    }
  }
  // With flats skipped the map is still empty here and nothing is logged.
  for (const auto& [key, flat] : *flats) {
    CalibrationStatus(s.flatMode == kCalibrateFromFolder ? "Flat=[" + key + "]->[" + flat->path + "]"
                                                         : "Flat=[" + flat->path + "]");
  }
  return true;
}

// Passes 0 without the pseudo-flat.
SETTINGS_PSEUDO_FLAT PseudoFlatRunSettings(bool apply) {
  SETTINGS_PSEUDO_FLAT settings;
  // Defaults go in first and the stored values second, so that what the load sets wins.
  InitPseudoFlatSettings(&settings);
  LoadPseudoFlatSettings(&settings);
  // The pass count doubles as the on/off switch: PseudoFlatTargetLevel, the smoothing call and the
  // edge trim all go by it.
  if (!apply) settings.nNumPasses = 0;
  return settings;
}

// Gives the background level the pseudo-flat should leave: 0 without passes, the user's level when
// the background is not to be maintained, else the reference's sampled level times the scale.
float PseudoFlatTargetLevel(CImgData& reference, const SETTINGS_PSEUDO_FLAT& settings, float scale) {
  if (settings.nNumPasses <= 0) return 0.0f;
  if (!settings.bMaintainBkgnd) return static_cast<float>(settings.nNewBkgndLevel);
  const uint16_t* stack = reference.GetMedianStack();
  double atFraction = 0, median = 0, p75 = 0;
  if (stack != nullptr) {
    SampleImagePercentiles(stack, reference.GetWidth(), reference.GetHeight(), kKeepLevelSamples, &atFraction,
                           &median, 0.5, &p75);
  }
  // Rounds to a whole level: a scale of 1.5 and a sample of 333 give 499.5, plus 0.5 is 500.
  // Without a median stack the sample stays 0 and so does the result.
  return static_cast<float>(std::trunc(scale * atFraction + 0.5));
}

// Trims the border the pseudo-flat could not estimate and points the frame table at the moved
// pixels.
void TrimPseudoFlatEdges(CalibrationHost& host, int margin) {
  const int count = host.GetImageCount();
  CImgData* reference = host.GetImage(0);
  for (int i = 0; i < count; ++i) {
    if (host.IsAbortRequested()) break;
    CImgData* image = host.GetImage(i);
    if (image == nullptr) continue;
    image->CropBorder(margin, i);
    host.SetProgressStatus(i, count, "Trimming edges (pseudo flat)");
  }
  // Runs over all images even after an abort, because those cropped before it have moved pixels
  // too and their table entries must follow.
  for (int i = 0; i < count; ++i) {
    if (CImgData* image = host.GetImage(i)) image->StoreAsFrame(reference, i);
  }
}

// Releases the reference's compute layers and makes the device see the host pixels again.
void RefreshCalibrationBuffers(CalibrationHost& host) {
  // The master layer goes with the others, so call this only once the calibration kernels are done
  // with it.
  if (CImgData* reference = host.GetImage(0)) reference->GetComputePass()->Clear();
  if (GpuContext* context = host.GetGpuContext()) context->RefreshGlobalBuffer();
}

void RunPostSteps(CalibrationHost& host, const SETTINGS_CALIBRATE& s) {
  struct Step {
    bool on;
    void (*run)(CalibrationHost&);
  };
  // The array order is the run order: normalise, hot pixels, rows and columns, and inversion last,
  // so the earlier steps see uninverted pixels.
  const Step steps[] = {{s.normalize != 0, NormaliseImages},
                        {s.fixPixels != 0, FixHotPixels},
                        {s.fixLines != 0, FixRowsColumns},
                        {s.invertPixels != 0, InvertImages}};
  for (const Step& step : steps) {
    if (!step.on) continue;
    // Repeated before every step, since the step before may have changed the host pixels the
    // device works from.
    RefreshCalibrationBuffers(host);
    step.run(host);
  }
}

void ApplyResizeOverride(const CalibrationEngine& engine, SETTINGS_RESIZE* r) {
  r->desiredWidth = engine.GetResizeWidth();
  r->desiredHeight = engine.GetResizeHeight();
  r->cropTop = engine.GetCropTop();
  r->cropRight = engine.GetCropRight();
  r->cropBottom = engine.GetCropBottom();
  r->cropLeft = engine.GetCropLeft();
  r->unitPercent = engine.GetUnitPercent();
  // The engine holds factors while the record holds 0-based indices: a bin factor of 2 is stored
  // as index 1, which ResizeBinFactor turns back into 2. The divisions work alike.
  r->binning = engine.GetBinFactor() - 1;
  r->horzDivisions = engine.GetHorzDivisions() - 1;
  r->vertDivisions = engine.GetVertDivisions() - 1;
}

// Later sources win: stored settings, then the engine's override, then the options. outputDir is
// left as it came in unless one of the last two replaces it.
SETTINGS_RESIZE ResizeRunSettings(CalibrationHost& host, const ResizeOptions* options, std::string* outputDir) {
  SETTINGS_RESIZE settings{};
  host.ReadResizeSettings(&settings);
  const CalibrationEngine& engine = host.GetCalibrationEngine();
  if (engine.IsResizeOverride()) {
    ApplyResizeOverride(engine, &settings);
    *outputDir = engine.GetOutputDir();
  }
  if (options != nullptr) {
    ApplyResizeOptions(*options, &settings);
    if (options->overrideOutputDir) *outputDir = options->outputDir;
  }
  return settings;
}

void StartResizeBatch(CalibrationHost& host, const SETTINGS_RESIZE& r, const std::string& outputDir,
                      std::set<std::string>* names, bool finishRun, RESIZE_BATCH_RESULT* result) {
  RefreshCalibrationBuffers(host);
  ResizeEngine& engine = host.GetResizeEngine();
  engine.SetDesiredWidth(r.desiredWidth);
  engine.SetDesiredHeight(r.desiredHeight);
  engine.SetCropTop(r.cropTop);
  engine.SetCropRight(r.cropRight);
  engine.SetCropBottom(r.cropBottom);
  engine.SetCropLeft(r.cropLeft);
  engine.SetUnitPercent(r.unitPercent ? 1 : 0);
  // From here the indices become factors again, as the engine expects; passing the raw index would
  // give 0 for "no binning".
  engine.SetBinFactor(ResizeBinFactor(r));
  engine.SetHorzDivisions(ResizeHorzDivisions(r));
  engine.SetVertDivisions(ResizeVertDivisions(r));
  engine.SetOutputFolder(outputDir);
  const RESIZE_BATCH_RESULT batch = engine.RunBatch(host.GetResizeHost(), names, finishRun);
  // The batch result is dropped when the caller gave no place for it.
  if (result != nullptr) *result = batch;
}

// The output folder beside the first listed image, or the one an override gave; an override is
// announced (in the status log for a command-line job, which has no one to answer a message box).
std::string CalibrationOutputDir(CalibrationHost& host, const std::string& overrideDir) {
  if (overrideDir.empty()) {
    const std::string first = host.GetFirstListedFile();
    return MakeOutputPath(std::filesystem::path(first).parent_path().string(), kCalibrationFolderSuffix);
  }
  const std::string text = "szUserOutputDir=[" + overrideDir + "]";
  if (host.GetCalibrationEngine().IsAnyOverride()) {
    CalibrationStatus("bOverrideOutputDir=TRUE: " + text);
  } else {
    MessageBox("bOverrideOutputDir=TRUE", text.c_str(), MessageBoxStyle::kInfo);
  }
  return overrideDir;
}

}  // namespace

SETTINGS_CALIBRATE CalibrationRunSettings(CalibrationHost& host, const CalibrateOptions* options,
                                          std::string* outputDir) {
  // Options replace every calibration field, so with options given the engine's overrides survive
  // only in the output folder, and there only if the options bring none.
  SETTINGS_CALIBRATE s;
  ReadCalibrateSettings(&s);
  const CalibrationEngine& engine = host.GetCalibrationEngine();
  if (engine.IsCalibrationOverride()) {
    CopyCalibratePath(engine.GetDarkPath(), s.darkPath, sizeof s.darkPath);
    CopyCalibratePath(engine.GetFlatPath(), s.flatPath, sizeof s.flatPath);
    s.darkMode = engine.GetDarkMode();
    s.flatMode = engine.GetFlatMode();
    s.applyPseudoFlat = engine.GetPseudoFlat();
    s.normalize = engine.GetNormalise();
    s.fixPixels = engine.GetFixHotPixels();
    *outputDir = engine.GetOutputDir();
  }
  if (options != nullptr) {
    ApplyCalibrateOptions(*options, &s);
    if (options->overrideOutputDir) *outputDir = options->outputDir;
  }
  // Comes after all sources are merged, so the pseudo-flat rules out normalisation whichever of
  // them asked for it.
  if (s.applyPseudoFlat) s.normalize = 0;
  return s;
}

bool PerformCalibration(CalibrationHost& host, const SETTINGS_CALIBRATE& s) {
  // An abort counts as success here, so the caller does not log it as a calibration error.
  if (host.IsAbortRequested()) return true;
  // Clears the reason left by an earlier run, which would otherwise be reported for this one.
  host.GetCalibrationEngine().SetLastFailure(std::string());
  CalibrationStatus("Begin calibration...");
  const float scale = s.applyScale ? static_cast<float>(s.scale) : 1.0f;
  float pedestal = s.applyOffset ? static_cast<float>(s.offset) : 0.0f;
  // With no frame, scale, offset or pseudo-flat there is nothing for the kernels to do. Returning
  // true still lets the caller run the post-steps.
  if (s.biasMode == kCalibrateSkip && s.darkMode == kCalibrateSkip && s.flatMode == kCalibrateSkip && !s.applyScale &&
      !s.applyPseudoFlat && !s.applyOffset) {
    host.SetProgressText("Calibration: skipping dark and flat frames");
    return true;
  }
  CImgData* reference = host.GetImage(0);
  if (reference == nullptr || reference->GetGlobalBuffer() == nullptr) return false;
  const double background = reference->GetBackgroundMedian();
  CalibrationFrames frames;
  if (!LoadBiasFrame(host, s, reference->GetWidth(), reference->GetHeight(), &frames)) return false;
  if (!LoadDarkFrame(host, s, *reference, &frames)) return false;
  const double masterBackground = BuildMasterLayer(*reference, s, frames);
  CalibrationStatus(FormatCalibration("Bkgnd_Reference=[%.0f]", background) +
                    FormatCalibration(" Bkgnd_Subtract=[%.0f]", masterBackground));
  // Guards against clipping at 0 when the master nearly equals the background. With a background
  // of 500, a master of 450 gives 550, so an offset below 1 becomes 100; a master of 300 gives 400
  // and the offset stays. A user offset of 1 or more is never replaced.
  if (masterBackground + kCalibrationDefaultPedestal > background && pedestal < 1.0f) {
    pedestal = kCalibrationDefaultPedestal;
    CalibrationStatus(FormatCalibration("Pedestal not defined; setting pedestal=[%.0f] ADU", pedestal));
  } else {
    CalibrationStatus(FormatCalibration("Pedestal (offset)=[%.0f] ADU", pedestal));
  }
  FlatFrameMap flats;
  if (!LoadFlats(host, s, frames, *reference, &flats)) return false;
  const SETTINGS_PSEUDO_FLAT pseudo = PseudoFlatRunSettings(s.applyPseudoFlat != 0);
  const float target = PseudoFlatTargetLevel(*reference, pseudo, scale);

  CalibrationStatus("Calibrating images...");
  const int count = host.GetImageCount();
  // An abort ends the loop between two images; those already done keep their calibration and the
  // function still returns true.
  for (int i = 0; i < count; ++i) {
    if (host.IsAbortRequested()) break;
    CImgData* image = host.GetImage(i);
    if (image == nullptr) continue;
    // A mean of 1 and no layer stand for "no flat" unless GetFlatForImage fills in a match.
    double flatMean = 1.0;
    int32_t flatLayer = kNoFlatLayer;
    GetFlatForImage(s.flatMode, *image, flats, &flatMean, &flatLayer);
    // Called on the reference for every image, since it holds the master layer and the frame
    // table; i selects the frame to work on.
    reference->RunCalibrationSmoothing(false, i, 1, flatLayer, pseudo.nWindowWidth, scale, pedestal, 1.0, flatMean,
                                       pseudo.nNumPasses, pseudo.nOrderStatistic, target);
    // Bias and dark are flagged by mode, as a failed load has already returned. The flat is
    // flagged by the layer actually found for this image.
    image->SetCalibrationFlags(s.biasMode == kCalibrateApplyFile,
                               s.darkMode == kCalibrateApplyFile || s.darkMode == kCalibrateFromFolder,
                               flatLayer != kNoFlatLayer);
    host.SetProgressStatus(i, count, "Applying Image Calibration");
  }
  // Half the window is the border where the window would reach outside the image: a width of 41
  // trims 20 pixels per side.
  if (pseudo.nNumPasses > 0) TrimPseudoFlatEdges(host, pseudo.nWindowWidth / 2);
  CalibrationStatus("Saving result...");
  return true;
}

bool CalibrateImages(CalibrationHost& host, bool* resizeTookOver, const CalibrateOptions* calibrateOptions,
                     const ResizeOptions* resizeOptions, std::set<std::string>* names, bool finishRun,
                     RESIZE_BATCH_RESULT* resizeResult) {
  *resizeTookOver = false;
  // A bit mask, so calibration and resize can be asked for separately or together.
  const int step = host.GetCalibrationStep();
  if (host.IsAbortRequested()) return false;
  const int count = host.GetImageCount();
  host.SetProgressStatus(0, count, "Processing Images...");
  // Shared by the two calls below; the resize settings are read second, so their output folder
  // replaces the calibration's.
  std::string overrideDir;
  const SETTINGS_CALIBRATE settings = CalibrationRunSettings(host, calibrateOptions, &overrideDir);
  const SETTINGS_RESIZE resize = ResizeRunSettings(host, resizeOptions, &overrideDir);
  CImgData* reference = host.GetImage(0);
  if (reference == nullptr) return false;
  const std::string outputDir = CalibrationOutputDir(host, overrideDir);

  // The table must exist before StoreAsFrame fills it, and PerformCalibration addresses the images
  // by these same indices.
  reference->AllocFrameTable(count);
  for (int i = 0; i < count; ++i) {
    if (CImgData* image = host.GetImage(i)) image->StoreAsFrame(reference, i);
  }
  SetCalibrationThresholds(*reference);
  // Done for every run, whichever steps are selected, so the images know their folder and prefix
  // before anything can save them.
  for (int i = 0; i < count; ++i) {
    CImgData* image = host.GetImage(i);
    if (image == nullptr) continue;
    image->SetSaveEnabled(true);
    image->SetOutputDir(outputDir);
    image->SetSavePrefix("g_");
  }
  if ((step & CALIBRATION_STEP_CALIBRATE) != 0) {
    if (!PerformCalibration(host, settings)) {
      CalibrationStatus("Error returned from PerformCalibration(...)");
      return false;
    }
    // Also reached when PerformCalibration had nothing to do, so hot pixel repair or inversion can
    // run alone.
    RunPostSteps(host, settings);
  }
  // Without a resize, resizeTookOver stays false and the caller knows the images have not been
  // written by the batch.
  if ((step & CALIBRATION_STEP_RESIZE) == 0) return true;
  StartResizeBatch(host, resize, outputDir, names, finishRun, resizeResult);
  *resizeTookOver = true;
  return true;
}
