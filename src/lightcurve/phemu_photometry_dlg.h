// CPhemuPhotometryDlg, the logic of mutual-event photometry: the target, reference and sky region
// marked on one image in the viewer, passes that follow both objects over the loaded images on the
// global pool (optionally going on through the folder's other FITS files in batches), the
// "TARGET" and "REF" photometry sets and the CSV export. Main thread, except the passes.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "lightcurve/phemu_photometry_host.h"
#include "photometry/phemu_file_list.h"
#include "photometry/phemu_measure.h"
#include "photometry/phemu_pass.h"
#include "photometry/phemu_photometry_settings.h"
#include "reports/observation_entry.h"

// The window's controls as the logic sets them.
class PhemuPhotometryView {
 public:
  virtual ~PhemuPhotometryView() = default;
  virtual void SetGotoTarget(const char* title, bool enabled) = 0;
  virtual void SetGotoReference(const char* title, bool enabled) = 0;
  virtual void SetSkyText(const char* text) = 0;
  // chkProcAll, txtMaxSize ("%.2f", enabled only with processAll) and txtSchRadius ("%i").
  virtual void ShowSettings(const SETTINGS_PHEMU_PHOTOMETRY& settings) = 0;
  virtual void EnableMaxSize(bool enable) = 0;
  virtual std::string GetMaxSizeText() = 0;
  virtual std::string GetSearchRadiusText() = 0;
  // During a run every control is disabled but the run button, which reads "Abort"; after it the
  // controls are enabled again (the Go To buttons only while their location is set) and the
  // button reads "Generate Measurements".
  virtual void SetRunning(bool running, bool targetSet, bool referenceSet) = 0;
  // A save panel for "csv" files proposing the name; no value when cancelled.
  virtual std::optional<std::string> ChooseCsvPath(const std::string& proposedName) = 0;
  // Opens a text file in the text editor.
  virtual void OpenFileInTextEdit(const std::string& path) = 0;
};

// A location marked in the viewer (whole pixels).
struct PhemuLocation {
  bool set = false;
  int32_t x = 0, y = 0;
};

struct PhemuSkyRegion {
  bool set = false;
  PhemuRegion region;
};

class CPhemuPhotometryDlg : public CWnd {
 public:
  CPhemuPhotometryDlg(PhemuPhotometryHost* host, PhemuPhotometryView* view);
  // Aborts a pass still running; the pass keeps what it uses until it ends.
  ~CPhemuPhotometryDlg() override;

  // MSG_RESET_VIEW ends a pass; MSG_FILES_ADDED starts the median-combine run of a batch.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Reads the settings file and shows it.
  void LoadSettings();
  const SETTINGS_PHEMU_PHOTOMETRY& GetSettings() const { return m_settings; }
  void OnChkProcAll(bool on);

  void OnApplyTarget();
  void OnGotoTarget();
  void OnApplyReference();
  void OnGotoReference();
  void OnUpdateDrawnRegion();
  void OnUpdateApertures();
  // Starts a run, or during one asks it to stop.
  void OnGenerateMeasurements();
  void OnExportCSV();
  // The median-combine run of a batch has loaded its images: measures them on the pool.
  void OnImagesLoaded();

  bool IsRunning() const { return m_bRunning; }
  bool IsBatchPending() const { return m_bBatchPending; }
  int GetBatchSize() const { return m_iBatchSize; }
  int GetBatchDirection() const { return m_iBatchDirection; }
  const PhemuLocation& GetTarget() const { return m_target; }
  const PhemuLocation& GetReference() const { return m_reference; }
  const PhemuSkyRegion& GetSkyRegion() const { return m_sky; }
  int GetTargetImage() const { return m_iTargetImage; }
  const PhemuFileList& GetFileList() const { return m_files; }
  // The results of the last run (main thread, between passes).
  const std::vector<PhemuResultRow>& GetRows() const;
  const ObservationList& GetTargetResults() const;
  const ObservationList& GetReferenceResults() const;

 private:
  // What a pass works on; shared with the worker, so that closing the window frees nothing the
  // worker still uses.
  struct Job {
    std::atomic<bool> abort{false};
    PhemuImageSource images;
    PhemuPassSettings settings;
    PhemuObjects set, first, last;
    int targetImage = 0;
    double pixelScale = 0;
    std::vector<PhemuResultRow> rows;
    ObservationList targetResults, referenceResults;
    // An observation of each object on a measured image (the worker).
    void Record(const PhemuResultRow& row, const PhemuObjects& objects, const PhemuImage& image);
  };

  // With the target set and the viewer showing the target's image (a single frame when asked):
  // true; else false, after the refusal's message where there is one.
  bool MayMarkOnTargetImage(bool singleFrame);
  bool StartRun();
  void StartFirstPass();
  void OnPassEnded();
  // The next batch of the folder handed to the image manager; false when there is none or it
  // was refused.
  bool StartNextBatch();
  void EndRun();
  void ClearLocations();
  std::vector<std::string> LoadedPaths();

  PhemuPhotometryHost* m_pHost;
  PhemuPhotometryView* m_pView;
  SETTINGS_PHEMU_PHOTOMETRY m_settings{};
  bool m_bRunning = false;
  bool m_bBatchPending = false;
  bool m_bWaitingForBatch = false;  // files handed to the image manager, not yet measured
  int32_t m_iBatchDirection = 0;
  int32_t m_iFirstLoaded = -1, m_iLastLoaded = -1;
  int32_t m_iBatchSize = 1;
  PhemuFileList m_files;
  std::vector<std::string> m_passLoadedPaths;
  PhemuSkyRegion m_sky;
  PhemuLocation m_target, m_reference;
  int32_t m_iTargetImage = -1;
  std::shared_ptr<Job> m_job;
};

// The observation of one object on one measured image, as the sets receive it: cleared, then
// the magnitude of max(1, flux), its error 1 / max(1, snr), flux and snr, the tracked pixel,
// the image index, exposure and time (each for first and last), the pixel scale and the aperture
// radius in arcseconds ((radius1 + 0.5) x scale).
OBSERVATION_ENTRY MakePhemuObservation(double flux, double snr, const PhemuTrack& track, int imageIndex,
                                       double exposure, double time, double pixelScale, double radius1);
