// Mutual-event photometry: marking, runs over the loaded images and the folder, sets and export.
#include "lightcurve/phemu_photometry_dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "core/atomic_file_writer.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/text_values.h"
#include "lightcurve/photometry_dlg.h"
#include "photometry/create_observation.h"
#include "platform/dispatch.h"

namespace {

// Follows a target and a reference object over images and turns their fluxes into photometry sets
// and a CSV file. StartRun checks the marked locations and the settings, then StartFirstPass hands
// a Job to a worker, whose end comes back as MSG_RESET_VIEW. OnPassEnded either ends the run or
// asks for a batch, which goes through AddFiles, MSG_FILES_ADDED, RunMedianCombine and
// OnImagesLoaded before the next pass. While a pass runs, the Job's rows and results belong to the
// worker, and the main thread touches just its abort flag.
constexpr const char* kPhemuNotSet = "[ Not Set ]";
constexpr const char* kPhemuGoTo = "Go To";

void PhemuError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

}  // namespace

OBSERVATION_ENTRY MakePhemuObservation(double flux, double snr, const PhemuTrack& track, int imageIndex,
                                       double exposure, double time, double pixelScale, double radius1) {
  OBSERVATION_ENTRY e;
  // Clears the fields not set below as well, so that pointers such as refStars start out null.
  std::memset(&e, 0, sizeof e);
  // The floor keeps zero, negative and NaN fluxes out of the logarithm: a flux of -20 gets the
  // magnitude of flux 1, while e.flux keeps -20.
  e.mag = FluxToMagnitude(std::max(1.0, flux));
  // An snr of 50 gives an error of 0.02; anything at or below 1 gives 1, so there is no division
  // by zero.
  e.rmsMag = 1.0 / std::max(1.0, snr);
  e.flux = flux;
  e.snr = snr;
  e.x = track.currentX;
  e.y = track.currentY;
  e.frameFirst = e.frameLast = imageIndex;
  e.exposureFirst = e.exposureLast = exposure;
  e.timeFirst = e.timeLast = time;
  e.pixelScale = pixelScale;
  // With radius1 = 4 and 0.5 arcseconds per pixel this is 4.5 x 0.5 = 2.25.
  e.photAp = (radius1 + 0.5) * pixelScale;
  return e;
}

// Starts with an empty Job, so m_job is never null and the getters and the destructor need no
// check.
CPhemuPhotometryDlg::CPhemuPhotometryDlg(PhemuPhotometryHost* host, PhemuPhotometryView* view)
    : m_pHost(host), m_pView(view), m_job(std::make_shared<Job>()) {}

CPhemuPhotometryDlg::~CPhemuPhotometryDlg() { m_job->abort = true; }

void CPhemuPhotometryDlg::HandleMessage(int code, int64_t /*wParam*/, int64_t /*lParam*/) {
  if (code == MSG_RESET_VIEW) {
    OnPassEnded();
  } else if (code == MSG_FILES_ADDED && m_bWaitingForBatch) {
    // Set before the call because OnImagesLoaded returns at once without this flag, even if the
    // images arrive while RunMedianCombine is still on the stack.
    m_bBatchPending = true;
    if (!m_pHost->RunMedianCombine()) {
      m_pHost->AddStatusLine("PhemuPhotometry: the images of the next batch could not be loaded");
      m_bBatchPending = false;
      m_bWaitingForBatch = false;
      // What earlier passes measured still goes to the photometry sets.
      EndRun();
    }
  }
}

void CPhemuPhotometryDlg::LoadSettings() {
  ReadPhemuPhotometrySettings(&m_settings);
  m_pView->ShowSettings(m_settings);
}

void CPhemuPhotometryDlg::OnChkProcAll(bool on) {
  m_settings.processAll = on ? 1 : 0;
  m_pView->EnableMaxSize(on);
}

const std::vector<PhemuResultRow>& CPhemuPhotometryDlg::GetRows() const { return m_job->rows; }
const ObservationList& CPhemuPhotometryDlg::GetTargetResults() const { return m_job->targetResults; }
const ObservationList& CPhemuPhotometryDlg::GetReferenceResults() const { return m_job->referenceResults; }

void CPhemuPhotometryDlg::OnApplyTarget() {
  if (!m_pHost->HasImgViewer()) return;
  int x = 0, y = 0, current = 0, other = 0;
  m_pHost->GetViewerCenter(&x, &y);
  m_pHost->GetViewerFrameIndexes(&current, &other);
  m_target = {true, x, y};
  // The reference and the sky region are pixel positions on the target's image, so a target on
  // another image makes them meaningless. Marking the target again on the same image keeps them.
  if (current != m_iTargetImage) {
    m_reference = {};
    m_sky = {};
    m_pView->SetGotoReference(kPhemuNotSet, false);
    m_pView->SetSkyText("Not Set");
  }
  m_iTargetImage = current;
  m_pView->SetGotoTarget(kPhemuGoTo, true);
}

// Checks in order: target set, viewer open, single frame if asked, same image as the target. A
// closed viewer is refused without a message.
bool CPhemuPhotometryDlg::MayMarkOnTargetImage(bool singleFrame) {
  if (!m_target.set) {
    PhemuError("Please set the target first.");
    return false;
  }
  if (!m_pHost->HasImgViewer()) return false;
  int current = 0, other = 0;
  m_pHost->GetViewerFrameIndexes(&current, &other);
  if (singleFrame && current != other) {
    PhemuError("Please select only a single image for PHEMU photometry (no stacked images).");
    return false;
  }
  if (current != m_iTargetImage) {
    PhemuError("Please use the same image as the target.");
    return false;
  }
  return true;
}

void CPhemuPhotometryDlg::OnApplyReference() {
  // A stacked range is accepted here as long as the frame shown is the target's image; the sky
  // region insists on a single frame.
  if (!MayMarkOnTargetImage(false)) return;
  int x = 0, y = 0;
  m_pHost->GetViewerCenter(&x, &y);
  m_reference = {true, x, y};
  m_pView->SetGotoReference(kPhemuGoTo, true);
}

void CPhemuPhotometryDlg::OnUpdateDrawnRegion() {
  if (!MayMarkOnTargetImage(true)) return;
  const PhemuRegion region = m_pHost->GetDrawnRegion();
  if (region.width <= 0 || region.height <= 0) {
    PhemuError("Please specify a region.\r\n(Hold down Shift key while dragging cursor inside Image Viewer)");
    return;
  }
  m_sky = {true, region};
  m_pView->SetSkyText("SET");
}

void CPhemuPhotometryDlg::OnGotoTarget() {
  if (m_target.set && m_pHost->HasImgViewer()) m_pHost->GoToImageLocation(m_iTargetImage, m_target.x, m_target.y);
}

void CPhemuPhotometryDlg::OnGotoReference() {
  if (m_reference.set && m_pHost->HasImgViewer()) {
    m_pHost->GoToImageLocation(m_iTargetImage, m_reference.x, m_reference.y);
  }
}

void CPhemuPhotometryDlg::OnUpdateApertures() {
  if (m_pHost->HasImgViewer()) m_pHost->ShowApertureSettings();
}

void CPhemuPhotometryDlg::OnGenerateMeasurements() {
  if (m_bRunning) {
    // Just raises the flag. The run ends when the pass reports back and OnPassEnded sees it, so
    // m_bRunning stays true until then and the rows measured so far are kept. If a batch is still
    // loading, its pass starts with the flag already up.
    m_job->abort = true;
    return;
  }
  StartRun();
}

bool CPhemuPhotometryDlg::StartRun() {
  if (!m_pHost->HasImgViewer()) {
    PhemuError("Image Viewer is not open; please load images and open the Image Viewer.");
    return false;
  }
  // Text that is not a number gives 0, which the check below refuses when the whole folder is to
  // be processed.
  m_settings.maxSizeGB = std::atof(m_pView->GetMaxSizeText().c_str());
  m_settings.searchRadius = TextIntValue(m_pView->GetSearchRadiusText());
  const char* refusal = nullptr;
  if (m_settings.searchRadius < 1) {
    // Written as a negated >= so that NaN is refused too.
    refusal = "Search radius must be at least 1 pixel";
  } else if (m_settings.processAll && !(m_settings.maxSizeGB >= 0.1)) {
    refusal = "Max size must be at least 0.1 GB";
  } else if (!m_target.set) {
    refusal = "Please set the target location.";
  } else if (!m_reference.set) {
    refusal = "Please set the reference location.";
  } else if (!m_sky.set) {
    refusal = "Please set the target sky background.";
  }
  if (refusal != nullptr) {
    PhemuError(refusal);
    return false;
  }
  // Saved once all checks have passed, so refused input never reaches the settings file.
  WritePhemuPhotometrySettings(m_settings);

  // Without image 0 there is no folder to list.
  const PhemuImage first = m_pHost->GetImageCount() > 0 ? m_pHost->GetImageSource()(0) : PhemuImage{};
  if (first.pixels == nullptr ||
      !m_files.Build(m_pHost->GetImagePath(0), first.width, first.height, LoadedPaths())) {
    PhemuError("Failed to initialize file list.");
    return false;
  }
  m_iBatchSize = PhemuBatchSize(m_settings.maxSizeGB, first.width, first.height);
  // -1 means not known yet; StartNextBatch looks the positions up after the first pass.
  m_iFirstLoaded = m_iLastLoaded = -1;
  m_iBatchDirection = 0;
  m_bBatchPending = m_bWaitingForBatch = false;
  m_pView->SetRunning(true, m_target.set, m_reference.set);
  m_pHost->ShowPhotometryWindow();
  // OnPassEnded ignores MSG_RESET_VIEW while this is false, so it has to be on before the first
  // pass can report.
  m_bRunning = true;
  StartFirstPass();
  return true;
}

// The paths come in image index order, and StartNextBatch relies on this when it takes the front
// and back as the ends of the loaded range.
std::vector<std::string> CPhemuPhotometryDlg::LoadedPaths() {
  std::vector<std::string> paths;
  for (int i = 0; i < m_pHost->GetImageCount(); ++i) paths.push_back(m_pHost->GetImagePath(i));
  return paths;
}

// Runs on the worker. Both lists grow by one per call, so entry i of each belongs to the same
// measured image.
void CPhemuPhotometryDlg::Job::Record(const PhemuResultRow& row, const PhemuObjects& objects, const PhemuImage& image) {
  const double radius1 = settings.aperture.radius1[0];
  targetResults.emplace_back(NewObservationCopy(MakePhemuObservation(
      row.targetFlux, row.targetSnr, objects.target, row.imageIndex, image.exposure, image.time, pixelScale, radius1)));
  referenceResults.emplace_back(NewObservationCopy(MakePhemuObservation(
      row.refFlux, row.refSnr, objects.reference, row.imageIndex, image.exposure, image.time, pixelScale, radius1)));
}

void CPhemuPhotometryDlg::StartFirstPass() {
  // A fresh record: a pass of an earlier run that is still ending keeps its own.
  auto job = std::make_shared<Job>();
  // All that the pass needs is fetched from the host here, on the main thread; the worker then
  // reads the Job and never calls the host's methods.
  job->images = m_pHost->GetImageSource();
  job->settings.aperture = m_pHost->GetApertureSettings();
  // Initialised first because the result of GetObservatory is not checked: without a defined
  // profile the pass still gets a filled record.
  InitObservatoryInfo(job->settings.observatory);
  m_pHost->GetObservatory(&job->settings.observatory);
  job->settings.sky = m_pHost->GetSkyBkgndSettings();
  job->settings.skyRegion = m_sky.region;
  job->settings.searchRadius = m_settings.searchRadius;
  // Both coordinate pairs of a track start at the marked pixel: a mark at (120, 80) gives {120,
  // 80, 120, 80}.
  job->set.target = {m_target.x, m_target.y, m_target.x, m_target.y};
  job->set.reference = {m_reference.x, m_reference.y, m_reference.x, m_reference.y};
  job->targetImage = m_iTargetImage;
  job->pixelScale = m_pHost->GetPixelScale();
  const int count = m_pHost->GetImageCount();
  // From here on the getters show the new, still empty run; the previous run's results are gone
  // from the dialog.
  m_job = job;
  m_passLoadedPaths = LoadedPaths();
  const WndHandle self(this);
  // The lambda holds the Job by shared_ptr and the window through a WndHandle, not through this,
  // because the dialog may be destroyed before the pass ends.
  platform::DispatchAsync([job, count, self] {
    RunPhemuFirstPass(job->images, count, job->targetImage, job->set, job->settings, job->abort, &job->rows,
                      &job->first, &job->last,
                      [&job](const PhemuResultRow& row, const PhemuObjects& objects, const PhemuImage& image) {
                        job->Record(row, objects, image);
                      });
    // Posted rather than handled here, so that OnPassEnded runs on the main thread after the
    // worker's last write to the Job.
    self.Deliver(MessageEnvelope::Plain(MSG_RESET_VIEW, 0, 0), MessageDelivery::kPost);
  });
}

void CPhemuPhotometryDlg::OnImagesLoaded() {
  // Images loaded by a run that was not started for a batch are ignored.
  if (!m_bBatchPending) return;
  m_bBatchPending = false;
  m_bWaitingForBatch = false;
  // The same Job goes on through all batches, so new rows and observations are appended to those
  // of the earlier passes.
  std::shared_ptr<Job> job = m_job;
  // ResetAll freed the previous images, so the pass needs a new source before it starts.
  job->images = m_pHost->GetImageSource();
  const int count = m_pHost->GetImageCount();
  const int direction = m_iBatchDirection;
  m_passLoadedPaths = LoadedPaths();
  const WndHandle self(this);
  platform::DispatchAsync([job, count, direction, self] {
    // Earlier files continue from the records at the first image, later ones from the last.
    PhemuObjects* objects = direction < 0 ? &job->first : &job->last;
    RunPhemuBatchPass(job->images, count, direction, job->settings, job->abort, objects, &job->rows,
                      [&job](const PhemuResultRow& row, const PhemuObjects& tracked, const PhemuImage& image) {
                        job->Record(row, tracked, image);
                      });
    self.Deliver(MessageEnvelope::Plain(MSG_RESET_VIEW, 0, 0), MessageDelivery::kPost);
  });
}

void CPhemuPhotometryDlg::OnPassEnded() {
  if (!m_bRunning) return;
  // Marked before StartNextBatch asks m_files for more, and also after an aborted pass.
  m_files.MarkLoaded(m_passLoadedPaths);
  if (m_settings.processAll && !m_job->abort && StartNextBatch()) return;
  EndRun();
}

bool CPhemuPhotometryDlg::StartNextBatch() {
  // Looked up while still unknown, from the images the user had loaded: these are the ends from
  // which the batches extend to earlier and later files.
  if (m_iFirstLoaded < 0 && !m_passLoadedPaths.empty()) m_iFirstLoaded = m_files.PositionOf(m_passLoadedPaths.front());
  if (m_iLastLoaded < 0 && !m_passLoadedPaths.empty()) m_iLastLoaded = m_files.PositionOf(m_passLoadedPaths.back());
  int direction = 0;
  const std::vector<std::string> batch = m_files.NextBatch(m_iFirstLoaded, m_iLastLoaded, m_iBatchSize, &direction);
  if (batch.empty()) return false;
  // Frees the measured images to make room for the batch. It comes after the empty check, so the
  // last images stay loaded once the folder is exhausted.
  m_pHost->ResetAll();
  m_iBatchDirection = direction;
  if (!m_pHost->AddFiles(this, batch)) {
    // Nothing will come back for this batch: the run ends with what was measured.
    m_pHost->AddStatusLine("PhemuPhotometry: Already adding files...please wait");
    return false;
  }
  m_bWaitingForBatch = true;
  return true;
}

void CPhemuPhotometryDlg::EndRun() {
  // With the photometry window closed no sets are made, but the results stay in m_job and can
  // still be exported.
  if (CPhotometryDlg* photometry = m_pHost->GetPhotometryDlg()) {
    OBSERVATORY_INFO observatory;
    const bool defined = m_pHost->GetObservatory(&observatory);
    const struct {
      ObservationList* results;
      const char* name;
    } sets[] = {{&m_job->targetResults, "TARGET"}, {&m_job->referenceResults, "REF"}};
    for (const auto& s : sets) {
      // Each object gets its own set: the points follow AddNewSet, and the metadata is filled in
      // once they are all there.
      photometry->AddNewSet();
      for (const ObservationPtr& entry : *s.results) {
        std::snprintf(entry->provID, sizeof entry->provID, "%s", s.name);
        photometry->AddDataPoint(defined ? &observatory : nullptr, "R", *entry);
      }
      photometry->InitSetMetadata(photometry->GetCurrentSet());
    }
    photometry->RefreshSets();
  }
  // Batches replace the loaded images, so the marks and their image index may no longer fit. Done
  // before SetRunning, which takes the set flags to decide on the Go To buttons.
  if (m_settings.processAll) ClearLocations();
  m_bRunning = false;
  m_bWaitingForBatch = m_bBatchPending = false;
  m_pView->SetRunning(false, m_target.set, m_reference.set);
}

void CPhemuPhotometryDlg::ClearLocations() {
  m_target = {};
  m_reference = {};
  m_sky = {};
  m_pView->SetGotoTarget(kPhemuNotSet, false);
  m_pView->SetGotoReference(kPhemuNotSet, false);
  m_pView->SetSkyText("");
}

void CPhemuPhotometryDlg::OnExportCSV() {
  if (m_bRunning) return;  // the rows are the pass's until it ends
  if (m_job->rows.empty()) {
    PhemuError("No measurements to export.");
    return;
  }
  const std::optional<std::string> path = m_pView->ChooseCsvPath("phemu_result.csv");
  if (!path) return;
  // The text is built in full before the file is touched. After a failed write the rows are still
  // there, so the export can be repeated.
  const std::string text = PhemuCsvText(m_job->rows);
  if (!WriteFileAtomic(*path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) {
    PhemuError("Unable to open file for writing. Please ensure it is not open in another application.");
    return;
  }
  if (MessageBox("Success", "Export OK; would you like to open the file for viewing?", MessageBoxStyle::kYesNo) ==
      MB_RESULT_YES) {
    m_pView->OpenFileInTextEdit(*path);
  }
}
