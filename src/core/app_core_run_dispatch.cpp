// Handing a loaded image set to the engine of its run type. The median combine stacks the set
// here; the run types whose engines this build lacks end with a status line naming them.
#include <algorithm>
#include <cstdio>

#include "core/app_core.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/run_types.h"
#include "core/status_log.h"
#include "image/img_data.h"
#include "processing/align2.h"

namespace {

// Starts the work chosen by m_iRunType on the loaded images: a median combine stacks them into the
// first image, an alignment runs Align2 and saves the results, and other types end as failed with
// a status line. Stacking ends by posting MSG_STACKING_COMPLETE, and saving a stack is left to
// OnStackingComplete.
constexpr uint16_t kDefaultMinThreshold = 70;
constexpr int kDefaultSensitivity = 50;

std::string UnavailableRunText(int runType) {
  char text[160];
  // snprintf cuts a long name to fit the buffer and still ends the text with a zero.
  std::snprintf(text, sizeof text, "The %s run (run type %i) is not available in this build.", RunTypeName(runType),
                runType);
  return text;
}

}  // namespace

void CAppCore::RunSelectedOperation() {
  const int type = m_iRunType;
  if (type == RUN_MEDIAN_COMBINE) {
    SetProgressText("Starting median combine...");
    // False means only that there was no image. An abort returns true, because StackImages has
    // already reported it and a second outcome must not follow.
    if (!StackImages()) FailRun(RunOutcome::kFailed);
    return;
  }
  if (type == RUN_ALIGN) {
    RunStarAlignment();
    return;
  }
  // Relies on the processing run types lying between these two constants; a number outside them is
  // reported by its value alone, one inside by name too.
  if (type < RUN_MEDIAN_COMBINE || type > RUN_FAST_TRACKER) {
    char text[64];
    std::snprintf(text, sizeof text, "Run type %i is not a processing run.", type);
    AddStatus(text, false);
  } else {
    AddStatus(UnavailableRunText(type).c_str(), false);
  }
  ResetAll();
  FailRun(RunOutcome::kFailed);
}

void CAppCore::RunStarAlignment() {
  SetProgressText("Aligning images");
  Align2 align;
  if (!align.Run(m_vecImages, this, [this] { return IsAbortRequested(); })) {
    ResetAll();
    FailRun(RunOutcome::kFailed);
    return;
  }
  // An abort requested during an alignment that still succeeded ends the run here, before any
  // image is renamed or saved.
  if (IsAbortRequested()) {
    FailRun(RunOutcome::kAborted);
    return;
  }
  for (CImgData* image : m_vecImages) image->SetSavePrefix("a_");
  SaveImages(false, false);
}

bool CAppCore::StackImages() {
  SetProgressText("StackImages: (1)");
  const int count = GetImageCount();
  if (count < 1) return false;
  CImgData* reference = m_vecImages.front();
  // The first image collects the frames of the whole set, its own included, so its table needs
  // room for all of them before the first store. Five images fill slots 0 to 4, the loop doing 1
  // to 4.
  reference->AllocFrameTable(count);
  reference->StoreAsFrame(reference, 0);
  for (int i = 1; i < count; ++i) {
    m_vecImages[static_cast<size_t>(i)]->StoreAsFrame(reference, i);
    // Checked after each frame, so an abort waits for at most one store.
    if (IsAbortRequested()) {
      FailRun(RunOutcome::kAborted);
      return true;
    }
  }
  SetProgressText("StackImages: (2)");
  reference->ComputeMedianStack();
  // Clamped before the cast, since converting a double outside the range of uint16_t is undefined:
  // 70000.0 becomes 65535 and -3.2 becomes 0.
  reference->SetThreshold(static_cast<uint16_t>(std::clamp(reference->GetLevelSigma3(), 0.0, 65535.0)));
  reference->SetMinThreshold(kDefaultMinThreshold);
  reference->SetSensitivity(kDefaultSensitivity);
  SetProgressText("Ready.");
  // Cleared before the message is posted, so its receiver already finds processing ended.
  m_bProcessingImages = false;
  PostMessage(MSG_STACKING_COMPLETE, 0, 0);
  return true;
}

void CAppCore::OnStackingComplete(bool fromJob, int stage) {
  // Only a stacking without search ends here; the search stages belong to the tracker.
  const int type = m_iRunType;
  // A message from a job or with a nonzero stage is reported as unhandled whatever the run type.
  if (fromJob || stage != 0 || (type != RUN_MEDIAN_COMBINE && type != RUN_LOAD_TRACKS)) {
    ReportUnhandledMessage(MSG_STACKING_COMPLETE);
    return;
  }
  if (type == RUN_LOAD_TRACKS) {
    AddStatus0(UnavailableRunText(type), false);
    return;
  }
  SaveImages(false, false);
}

void CAppCore::OnViewTracks() {
  const int type = m_iRunType;
  if (IsTrackerRunType(type)) {
    AddStatus0("The track results are not available in this build.", false);
    return;
  }
  MessageBox("Error", "MSG_VIEW_TRACKS message (701)", MB_STYLE_CRITICAL);
}
