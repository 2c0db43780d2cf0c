// CExistingObservationsDlg, the logic of the existing-observations window: a text of observations
// of one object that can be loaded and saved, converted from ADES PSV, given one designation,
// truncated by age, cleared of the observer's own observations, and handed to an orbit fit.
#pragma once

#include <cstdint>
#include <cstddef>
#include <string>

#include "core/wnd.h"
#include "orbits/findorb_records.h"
#include "orbits/neocp_bulk_jobs.h"
#include "orbits/orbit_fit_result.h"

class ExistingObservationsDlgHost;

// "settings_existing_obs.dat" after its version word 0x1FFFF.
struct SETTINGS_EXISTING_OBS {
  uint8_t autoTruncate;  // 1: drop observations older than ten years before the compute-orbit fit
  uint8_t reserved[575];
};
static_assert(sizeof(SETTINGS_EXISTING_OBS) == 576);
static_assert(offsetof(SETTINGS_EXISTING_OBS, reserved) == 1);

constexpr const char* kExistingObsSettingsFile = "settings_existing_obs.dat";
constexpr int kExistingObsComputeOrbitDownloadKind = 9;
// ComputeOrbit kinds: the fit's elements go to the custom element files, or to a result window.
constexpr int kExistingObsCustomElementsKind = 0;
constexpr int kExistingObsResultWindowKind = 1;

// The text of the window, kept by its controller.
class ExistingObservationsView {
 public:
  virtual ~ExistingObservationsView() = default;
  virtual std::string GetText() const = 0;  // UTF-8
  virtual void SetText(const std::string& text) = 0;
  // Appends and scrolls to the end.
  virtual void AppendText(const std::string& text) = 0;
  virtual void SetAutoTruncate(bool on) = 0;
  // Opens the file in the platform's text editor.
  virtual void OpenFileInTextEditor(const std::string& path) = 0;
};

class CExistingObservationsDlg : public CWnd {
 public:
  CExistingObservationsDlg(ExistingObservationsDlgHost& host, ExistingObservationsView& view);

  // Cancels a running confirmation-page job and waits for it.
  ~CExistingObservationsDlg() override;

  // Reads the settings and shows the check box.
  void OnInitDialog();
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  const SETTINGS_EXISTING_OBS& Settings() const { return m_settings; }
  // The check box: flips the flag, shows it and writes the settings file.
  void OnAutoTruncate();

  void LoadFile(const std::string& path);
  void ClearText();
  // Appends the file's text and one line feed; nothing when it cannot be read.
  void AppendFile(const std::string& path);
  // Writes the text without its last line end; appending puts "\r\n" first when the file does not
  // end with one. False when the file could not be opened.
  bool SaveText(const std::string& path, bool append);

  // Shows the downloaded result; kind 9 first removes the observer's own observations from it.
  void ShowDownloadedObservations(int kind);
  // As ShowDownloadedObservations for the download window, appending the file as it is.
  void LoadResponseFile(int64_t kind);

  bool TruncateOlderThan(double years) { return TruncateFrom(0, years); }
  // Drops observations `years` or more older than the reference (seconds since 1970; 0: the newest).
  bool TruncateFrom(int64_t referenceTime, double years);
  bool ConvertAdesToMpc1992();
  // One designation field for every observation: the given one, or that of the first (empty).
  bool UseCommonDesignation(const std::string& designation);
  // "Apply common (custom)": the label prompt's designation for every observation.
  void UseCustomDesignation();

  // Saves the text and queues an orbit fit; kind 1 opens a result window, kind 0 adds the elements
  // to the custom element files.
  bool ComputeOrbit(int kind);
  // The compute-orbit button: truncation to ten years first when auto-truncate is on.
  void OnComputeOrbit();
  // The quality analysis's local orbit run on the text; listWindow receives its end.
  bool ComputeOrbitLocally(const std::string& trackId, CWnd* listWindow);

  // Repository items: load a file of a repository; save the text into one.
  void LoadFromRepository();
  void SaveToRepository(bool append);
  void EditCustomElements();

  // The confirmation-page jobs: the page chain ending in the bulk observation download into the two
  // confirmation-page repositories, and the element update over them.
  void DownloadNEOCPPages() { m_bulkJobs.DownloadNEOCPPages(); }
  void UpdateNEOCPElements() { m_bulkJobs.UpdateNEOCPElements(); }
  const CNeocpBulkJobs& BulkJobs() const { return m_bulkJobs; }

 private:
  // Saves the text to the input, runs `rewrite` (which reads the input and writes the output, or
  // shows its refusal and returns false) and puts the output in place of the text.
  template <class Rewrite>
  bool RewriteText(const char* inputName, const char* outputName, Rewrite rewrite);
  void RemoveOwnObservations();
  void AddElementsToCustomFile();

  ExistingObservationsDlgHost& m_host;
  ExistingObservationsView& m_view;
  SETTINGS_EXISTING_OBS m_settings{};
  FINDORB_ORBIT m_orbit{};
  FINDORB_ORBIT_STATS m_stats{};
  OrbitResiduals m_residuals;
  // Last: destroyed first, so a running job ends before the rest of the object goes.
  CNeocpBulkJobs m_bulkJobs;
};
