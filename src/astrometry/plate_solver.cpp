// The plate-solve engine's run.
#include "astrometry/plate_solver.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "astrometry/batch_plate_solve.h"
#include "astrometry/plate_solve_client.h"
#include "astrometry/reference_image.h"
#include "astrometry/solve_service_account.h"
#include "astrometry/solve_star_detector.h"
#include "astrometry/work_image.h"
#include "astrometry/xy_list_generator.h"
#include "core/sexagesimal.h"
#include "image/fits_header.h"
#include "image/image_sampling.h"
#include "image/value_list_stats.h"
#include "image/wcs_keywords.h"
#include "platform/dispatch.h"
#include "platform/main_thread.h"

namespace {

// The buffer holds 255 characters and a terminator, so longer text, such as a status line with a
// long path, is cut off and not overrun.
std::string Format(const char* format, auto... args) {
  char buffer[256];
  std::snprintf(buffer, sizeof(buffer), format, args...);
  return buffer;
}

// Serves twice: as the most stars StarSharpness measures and as the fewest stars ChooseOptimal
// accepts for Standard extraction.
constexpr int kSharpnessStars = 40;

}  // namespace

// Only_Reference is the inverse of solveAll, here and in CopyOptionsToSettings; both must change
// together. The position source and text have no option, so they keep their value from the
// settings.
void FillOptionsFromSettings(const SETTINGS_PLATESOLVE& s, PLATESOLVE_OPTIONS* o) {
  o->Scale_Lower = s.scaleLower;
  o->Scale_Upper = s.scaleUpper;
  o->Mode_Extraction = s.mode;
  o->Downsample = s.downsample;
  o->Reference_Image = s.refImage;
  o->Only_Reference = s.solveAll ? 0 : 1;
  o->Narrow_Search = s.narrowSearch;
  o->Search_Radius = s.searchRadius;
}

void CopyOptionsToSettings(const PLATESOLVE_OPTIONS& o, SETTINGS_PLATESOLVE* s) {
  s->scaleLower = o.Scale_Lower;
  s->scaleUpper = o.Scale_Upper;
  s->mode = o.Mode_Extraction;
  s->downsample = o.Downsample;
  s->refImage = o.Reference_Image;
  s->solveAll = o.Only_Reference ? 0 : 1;
  s->narrowSearch = o.Narrow_Search ? 1 : 0;
  s->searchRadius = o.Search_Radius;
}

// Collects runs of number characters and converts each when another character ends it. For RA, '12
// 30 00' gives 12, 30 and 0, hence (12 + 0.5) x 15 = 187.5 degrees.
bool ParseHeaderAngle(const char* text, bool isRa, double* degrees) {
  std::vector<double> numbers;
  std::vector<bool> negative;
  std::string current;
  bool inQuote = false;
  auto flush = [&] {
    if (current.empty()) return;
    numbers.push_back(std::atof(current.c_str()));
    // The sign is kept from the text because "-00" converts to a zero that does not compare below
    // 0; without it, -00 30 00 would come out as +0.5 instead of -0.5.
    negative.push_back(current[0] == '-');
    current.clear();
  };
  for (const char* p = text; p && *p; ++p) {
    const char c = *p;
    // The first quote opens a string value and the second ends it, so a card comment after it is
    // not read as numbers.
    if (c == '\'') {
      if (inQuote) break;
      inQuote = true;
      continue;
    }
    // A slash starts the card's comment, and a line break ends the card.
    if (c == '\n' || c == '\r' || c == '/') break;
    if (std::isdigit(static_cast<unsigned char>(c)) || c == 'E' || c == 'e' || c == '+' || c == '-' || c == '.') {
      current.push_back(c);
    } else {
      flush();
    }
  }
  flush();
  if (numbers.size() == 1) {
    *degrees = numbers[0];
    return true;
  }
  if (numbers.size() != 3) return false;
  const double a = std::trunc(numbers[0]), m = std::trunc(numbers[1]), s = numbers[2];
  if (isRa) {
    *degrees = (a + m / 60 + s / 3600) * 15;
  } else {
    const double v = std::fabs(a) + m / 60 + s / 3600;
    *degrees = (a < 0 || negative[0]) ? -v : v;
  }
  return true;
}

// The result is cleared first, so each early return leaves no valid position and Attempt then
// submits without one.
void FindExpectedPosition(const PlateSolveEnv& env, SETTINGS_PLATESOLVE* s) {
  s->expectedValid = 0;
  s->expectedRa = 0;
  s->expectedDec = 0;
  if (!s->narrowSearch) return;
  if (s->positionSource == 1) {
    double ra = 0, dec = 0;
    if (ParseCoordinatePair(s->positionText, &ra, &dec)) {
      s->expectedRa = ra;
      s->expectedDec = dec;
      s->expectedValid = 1;
    }
    return;
  }
  std::string path;
  CFITSHeader header;
  // Only the first image's header is consulted, whichever image becomes the reference.
  if (!env.ImagePath(0, &path) || !header.ReadFile(path, false)) return;
  static constexpr const char* kPairs[][2] = {{"OBJCTRA", "OBJCTDEC"}, {"OBJRA", "OBJDEC"}, {"RA", "DEC"}};
  for (const auto& pair : kPairs) {
    const char* raText = header.GetValueText(pair[0]);
    const char* decText = header.GetValueText(pair[1]);
    double ra = 0, dec = 0;
    // A pair counts only when both keywords are present and both values parse; otherwise the next
    // pair is tried.
    if (!raText || !decText) continue;
    // The value text follows the "= " of the card.
    auto value = [](const char* rest) { return rest[0] == '=' ? rest + 1 : rest; };
    if (!ParseHeaderAngle(value(raText), true, &ra) || !ParseHeaderAngle(value(decText), false, &dec)) continue;
    // A 0/0 pair ends the search; later pairs are not tried.
    if (ra == 0 && dec == 0) return;
    s->expectedRa = ra;
    s->expectedDec = dec;
    s->expectedValid = 1;
    return;
  }
}

// Fills in whichever of the two choices is Auto; two fixed choices stay as they are. With
// downsample 3, mode Auto and an optimum of 4, the mode becomes Extended, because the optimal mode
// was found for another downsample.
void ResolveConfiguration(SETTINGS_PLATESOLVE* s, int optimalDownsample, int optimalMode) {
  if (s->downsample != 0 && s->mode != kExtractionAuto) return;
  if (s->downsample != 0) {
    s->mode = s->downsample == optimalDownsample ? optimalMode : kExtractionExtended;
  } else if (s->mode == kExtractionAuto) {
    s->downsample = optimalDownsample;
    s->mode = optimalMode;
  } else {
    s->downsample = s->mode == kExtractionStandard ? 4 : 2;
  }
}

// failedMode is passed by value, which lets Run pass the same settings field as input and as
// output.
void RetryConfiguration(int failedMode, int* mode, int* downsample) {
  const bool wasStandard = failedMode == kExtractionStandard;
  *mode = wasStandard ? kExtractionExtended : kExtractionStandard;
  *downsample = wasStandard ? 2 : 4;
}

// Indices count from 0: for 5 images Middle is 2 and Last is 4, for 4 images Middle is 2. Any
// other choice gives the first image. The count must be at least 1, or Last yields -1.
int FixedReferenceIndex(int choice, int count) {
  if (choice == kRefImageMiddle) return count / 2;
  if (choice == kRefImageLast) return count - 1;
  return 0;
}

// A star whose light sits in one pixel scores high, a broad one near 1. With background 100 and
// brightest pixels 1100 and 600 the ratio is 1000 / 500 = 2.
double StarSharpness(const uint16_t* pixels, int width, int height, double background, const double* xs,
                     const double* ys, int count) {
  ValueList values;
  for (int i = 0; i < std::min(count, kSharpnessStars); ++i) {
    const int cx = static_cast<int>(xs[i] + 0.5), cy = static_cast<int>(ys[i] + 0.5);
    double t = -1, s = -1;
    for (int r = cy - 2; r <= cy + 2; ++r) {
      for (int c = cx - 2; c <= cx + 2; ++c) {
        // Pixels beyond the image edge are left out, so a star at the border is judged by the part
        // of its box that exists.
        if (c < 0 || r < 0 || c >= width || r >= height) continue;
        const double v = pixels[static_cast<size_t>(r) * width + c];
        // The old maximum moves down to second place before it is replaced. A pixel equal to the
        // maximum fails this test and becomes the second value, giving a ratio of 1.
        if (v > t) {
          s = t;
          t = v;
        } else if (v > s) {
          s = v;
        }
      }
    }
    // A second pixel less than 1 above the background would make the division meaningless or by
    // zero. Such a star still counts, as 0, and pulls the median down.
    values.push_back(s - background >= 1 ? (t - background) / (s - background) : 0);
  }
  double median = 0;
  ListMedian(values, &median);
  return median;
}

void ChooseOptimal(int starCount, double sharpness, int* downsample, int* mode) {
  // Both conditions must hold: 40 stars at 1.4 give Standard, while 39 stars at 1.4 or 40 stars at
  // 1.5 give Extended.
  const bool standard = starCount >= kSharpnessStars && sharpness < 1.5;
  *downsample = standard ? 4 : 2;
  *mode = standard ? kExtractionStandard : kExtractionExtended;
}

bool RemoveWcsFromFile(const PlateSolveEnv& env, const std::string& path) {
  CFITSHeader header;
  if (!header.ReadFile(path, false)) {
    env.Status("Unable to read FITS header");
    return false;
  }
  RemoveWcsKeywords(&header);
  if (!header.WriteIntoFile(path)) {
    env.Status("Unable to open file for writing");
    return false;
  }
  return true;
}

// The test for an empty user name reads the member, which is declared and so initialised before
// the flag; the parameter has been moved from by then. It also runs before the service defaults
// are filled in.
PlateSolver::PlateSolver(PlateSolveEnv env) : env_(std::move(env)), accountFromFile_(env_.username.empty()) {
  InitPlateSolveSettings(&settings_);
  FillSolveServiceDefaults(&env_);
  // The solver's own request counts besides the caller's, so that destroying the solver ends a run.
  env_.abortRequested = [this, callerAbort = std::move(env_.abortRequested)] {
    // The callback captures this solver's address, so the solver must stay where it is; its copy
    // operations are deleted.
    return abort_.load() || (callerAbort && callerAbort());
  };
}

PlateSolver::~PlateSolver() {
  // The abort goes first so that the worker can stop early. ownerGone is set under the lock before
  // waiting, so the worker sees it as soon as it clears working. Without a run the wait returns at
  // once.
  abort_ = true;
  std::unique_lock lock(runState_->mutex);
  runState_->ownerGone = true;
  runState_->workerDone.wait(lock, [this] { return !runState_->working; });
}

bool PlateSolver::IsAbortRequested() const { return env_.IsAbortRequested(); }

bool PlateSolver::PrepareForSolving(const PLATESOLVE_OPTIONS* options, const PlateSolveOverrideSource* overrides) {
  // A running worker reads and changes settings_, so nothing may be reloaded until the run's end
  // has been handled.
  if (busy_) {
    env_.Error("Plate solving in progress; please wait.");
    return false;
  }
  if (accountFromFile_) {
    // The plate-solve window may have set or changed the account since the solver was made.
    SOLVE_ACCOUNT account;
    std::string error;
    // An unreadable account file leaves an empty user name and password rather than those of an
    // earlier run.
    if (!ReadSolveAccount(&account, &error)) account = {};
    env_.username = account.username;
    env_.password = account.password;
  }
  LoadPlateSolveSettings(&settings_, overrides);
  // The caller's options override the loaded settings, and this must come before
  // FindExpectedPosition, which depends on the narrow-search flag.
  if (options) CopyOptionsToSettings(*options, &settings_);
  if (env_.ImageCount() <= 0) {
    env_.Error("File list is empty -- cannot proceed");
    return false;
  }
  FindExpectedPosition(env_, &settings_);
  return true;
}

bool PlateSolver::Start(bool wait) {
  busy_ = true;
  abort_ = false;
  {
    const std::lock_guard lock(runState_->mutex);
    // Set before the work is queued, so that a destructor or FinishIfDone called before the thread
    // starts already sees a run going.
    runState_->working = true;
  }
  // The run holds the shared state: once the worker part is over the solver may be gone, which
  // the end checks before and after its hop onto the main thread.
  auto run = [this, state = runState_] {
    // The solver is certain to exist here, because its destructor waits until working is cleared
    // below.
    Run();
    {
      const std::lock_guard lock(state->mutex);
      state->working = false;
      state->workerDone.notify_all();
      // From here on the solver may be destroyed at any moment, so its members are touched again
      // only on the main thread, after a second check.
      if (state->ownerGone) return;
    }
    platform::RunOnMainSync([this, &state] {
      {
        const std::lock_guard lock(state->mutex);
        if (state->ownerGone) return;
      }
      OnFinished();
    });
  };
  if (!wait) {
    // Nothing may wait for the run here: its end needs the caller's (main) thread.
    platform::DispatchAsync(run);
    return true;
  }
  platform::DispatchGroup group;
  group.Async(run);
  group.Wait();
  // Attempt has stored this result before the worker part ended.
  return result_;
}

bool PlateSolver::FinishIfDone() {
  {
    const std::lock_guard lock(runState_->mutex);
    // The lock covers only this check and is released before OnFinished runs the handler.
    if (runState_->working) return false;
  }
  if (!busy_) return false;
  OnFinished();
  return true;
}

void PlateSolver::OnFinished() {
  // A run ends once, whether its own end or the controller's message comes first.
  if (!busy_) return;
  env_.Status(result_ ? "Plate solving finished OK." : "Plate solving failed.");
  if (finished_) finished_(result_);
  // Cleared last, so a PrepareForSolving called from within the finished handler is still refused.
  busy_ = false;
}

// Settles the reference image and the configuration, then makes one attempt and at most one more.
// The work folder is deleted here rather than in Attempt, so that it goes whichever way Attempt
// returns.
bool PlateSolver::Run() {
  const int count = env_.ImageCount();
  env_.Status("Identifying reference image...");
  int reference = 0;
  if (settings_.refImage == kRefImageAuto) {
    FindBestReferenceImage(env_, &reference, false, false);
  } else {
    reference = FixedReferenceIndex(settings_.refImage, count);
  }
  env_.Status(Format("Index of reference image=[%i]", reference));

  int optimalDownsample = 4, optimalMode = kExtractionStandard;
  // The return value is not needed: when the image cannot be loaded, the outputs hold downsample 4
  // and Standard, and the run goes on with these.
  DetermineOptimal(reference, &optimalDownsample, &optimalMode);
  ResolveConfiguration(&settings_, optimalDownsample, optimalMode);

  PlateSolveClient client(env_);
  bool retry = false;
  double scale = 0;
  bool ok = Attempt(reference, &retry, &scale);
  client.DeleteWorkFolder();
  // A retry can be asked for even after a successful attempt, when the batch solved too few
  // images; the second result then replaces the first. The flag set by the second attempt is not
  // looked at.
  if (retry) {
    RetryConfiguration(settings_.mode, &settings_.mode, &settings_.downsample);
    env_.Status(Format("Retrying with mode=[%i] downsample=[%i]", settings_.mode, settings_.downsample));
    retry = false;
    scale = 0;
    ok = Attempt(reference, &retry, &scale);
    client.DeleteWorkFolder();
  }
  if (ok && scale > 0.01) env_.Status(Format("Found plate scale=[%.2f]", scale));
  return ok;
}

// Each way out passes through finish, which stores the result that OnFinished and a waiting Start
// read later.
bool PlateSolver::Attempt(int reference, bool* retry, double* plateScale) {
  auto finish = [this](bool r) {
    result_ = r;
    return r;
  };
  const int count = env_.ImageCount();
  PlateSolveClient client(env_);
  client.CreateWorkFolder();
  SOLVE_SUBMIT submit;
  submit.downsample = settings_.downsample;
  submit.mode = settings_.mode;
  // Without a valid position a narrow search is submitted as an ordinary one.
  submit.useExpected = settings_.narrowSearch && settings_.expectedValid;
  submit.referenceIndex = reference;
  submit.expectedRa = settings_.expectedRa;
  submit.expectedDec = settings_.expectedDec;
  submit.searchRadius = settings_.searchRadius;
  submit.scaleLower = settings_.scaleLower;
  submit.scaleUpper = settings_.scaleUpper;
  submit.solveAll = settings_.solveAll != 0;
  SOLVE_IMAGE_INFO info;
  if (!client.SubmitImage(submit, &info)) return finish(false);
  if (!client.CheckQueueStatus(false)) return finish(false);
  // Only a failed solve or verification is worth another extraction mode; failures to submit, to
  // queue or to fetch the solution end the run. An aborted run is not retried.
  if (!client.CheckSolveStatus() || !client.CheckVerification()) {
    *retry = !IsAbortRequested();
    return finish(false);
  }
  std::string id2;
  if (!client.RetrieveSolution(&id2)) return finish(false);
  env_.Status("Applying solution...");
  if (!client.ApplySolutionToImage(reference, true, plateScale)) return finish(false);
  // With one image, or when only the reference is wanted, the work is done here.
  if (count == 1 || !settings_.solveAll) return finish(true);
  return finish(RunBatch(reference, id2, count, info, retry));
}

bool PlateSolver::RunBatch(int reference, const std::string& id2, int count, const SOLVE_IMAGE_INFO& info,
                           bool* retry) {
  PlateSolveClient client(env_);
  BatchPlateSolve batch(client);
  int made = 0;
  if (!batch.DownloadSolvedFilename() ||
      !batch.CreateRemainingXYFiles(settings_.downsample, settings_.mode, &made)) {
    return false;
  }
  // With no further lists made there is nothing to upload, and the solved reference alone counts
  // as success.
  if (made == 0) return true;
  int solved = 0, total = 0;
  SOLVE_IMAGE_INFO batchInfo = info;
  batchInfo.imageCount = count;
  // The steps run in this order and the first failure skips the rest.
  if (!batch.ZipRemainingXYFiles(id2, reference, settings_.downsample) || !batch.UploadXYLists(batchInfo) ||
      !client.CheckQueueStatus(true) || !batch.CheckSolveStatusBatch(&solved, &total)) {
    return false;
  }
  // Sets below 6 images never trigger this. For 7 images the limit is 7 / 2 = 3, so 2 solved asks
  // for a retry and 3 does not. The solutions found are still applied below.
  if (total >= 6 && solved < total / 2) {
    env_.Status("Note: Fewer than half of the images could be solved.");
    *retry = !IsAbortRequested();
  }
  if (!batch.RetrieveCombinedSolution() || !batch.ExtractCombinedSolution()) return false;
  return batch.ApplyCombinedSolution(reference);
}

bool PlateSolver::DetermineOptimal(int reference, int* downsample, int* mode) {
  *downsample = 4;
  *mode = kExtractionStandard;
  env_.Status("Determining optimal configuration...");
  // The star extraction and the pixel reads below use the image inside this object, so it must
  // live until the end of the method.
  auto work = LoadImgAtIndex(env_, reference, nullptr, true);
  if (!work) {
    env_.Status("DetermineOptimal: Could not load image.");
    return false;
  }
  CImgData& image = work->image;
  ExtractedStarList stars;
  ExtractStarsForSolve(&image, &stars, 4);
  std::vector<double> xs, ys;
  for (const EXTRACTED_STAR& s : stars) {
    xs.push_back(s.x);
    ys.push_back(s.y);
  }
  double background = 0;
  SampleBackgroundMedian(image.GetPixels(), image.GetWidth(), image.GetHeight(), &background);
  const double sharpness = StarSharpness(image.GetPixels(), image.GetWidth(), image.GetHeight(), background, xs.data(),
                                         ys.data(), static_cast<int>(xs.size()));
  env_.Status(Format("Standard_DS4: %i (%.3f)", static_cast<int>(stars.size()), sharpness));
  ChooseOptimal(static_cast<int>(stars.size()), sharpness, downsample, mode);
  env_.Status(Format("Optimal DS and mode: [%i] [%i]", *downsample, *mode));
  return true;
}

// Stops at the first failure without undoing anything: if the second of three files fails, the
// first is already rewritten and the third untouched.
bool PlateSolver::RemoveWcsFromImages() {
  const int count = env_.ImageCount();
  for (int i = 0; i < count; ++i) {
    std::string path;
    if (!env_.ImagePath(i, &path)) {
      env_.Error("GetImageFilename(...) failed");
      return false;
    }
    env_.Status(Format("[%i/%i] %s", i + 1, count, path.c_str()));
    if (!RemoveWcsFromFile(env_, path)) return false;
  }
  return true;
}
