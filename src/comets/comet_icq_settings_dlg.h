// CCometICQSettingsDlg, the logic of the ICQ report settings window: the observer's codes picked
// from the four ICQ reference lists, the calibration choice and the report options, saved on OK,
// and a fresh download of the lists from the COBS service, one list at a time, that replaces the
// downloaded copies only when all four arrived usable.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "comets/icq_list.h"
#include "comets/settings_comet_icq.h"
#include "core/wnd.h"

enum class ICQField { kObserver, kMethod, kTelescope, kCamera, kChip, kDownloadProgress };
enum class ICQCheck { kIncludeLocation, kIncludeCometAlt, kAutoMethod, kIncludeMagErr, kIncludeFluxValue, kMakeUnique };

// The calibration choices, in the order of their index.
extern const std::array<const char*, 7> kICQCalibrationChoices;

// The window's controls as the logic sees them.
class CometICQSettingsView {
 public:
  virtual ~CometICQSettingsView() = default;
  virtual std::string GetFieldText(ICQField field) const = 0;
  virtual void SetFieldText(ICQField field, const std::string& text) = 0;
  // Replaces the list combo's items and selects one (-1: none).
  virtual void SetListItems(ICQListKind list, const std::vector<std::string>& titles, int selected) = 0;
  virtual void SetCalibrationItems(const std::vector<std::string>& titles, int selected) = 0;
  virtual void SetCheck(ICQCheck check, bool on) = 0;
};

class CCometICQSettingsDlg : public CWnd {
 public:
  // view (not owned) outlives this object.
  explicit CCometICQSettingsDlg(CometICQSettingsView* view) : m_pView(view) {}

  // MSG_DOWNLOAD_DATA goes to OnDownloadData; every other code is ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  void OnInitDialog();
  // Fills the four list combos in the order method, telescope, camera, chip.
  void FillListCombos();
  // The combo's entry at index puts its code into the list's text field.
  void OnComboList(ICQListKind list, int index);
  void OnComboCalibration(int index);
  // Toggles the flag in the record (kMakeUnique: the per-observatory flag file, written at once).
  void OnCheck(ICQCheck check);
  // Starts the download of the four lists unless one runs.
  void OnCheckICQ();
  // Takes the text fields; saves and closes unless a field is empty.
  void OnOK();
  void OnCancel() { CloseWnd(); }

  bool IsDownloading() const { return m_bDownloading; }
  int GetDownloadIndex() const { return m_downloadIndex; }
  bool IsPerObservatory() const { return m_bPerObservatory; }
  const SETTINGS_COMET_ICQ& GetSettings() const { return m_settings; }
  const std::vector<ICQ_LIST_ENTRY>& GetList(ICQListKind list) const { return m_lists[static_cast<int>(list)]; }

 private:
  void LoadList(ICQListKind list);
  void ShowFlags();
  void DownloadNextFile(int index);
  void OnDownloadData(int64_t wParam, int64_t lParam);
  void OnDownloadComplete();
  // Counts the valid lines of the four staged copies, logging each; false at the first list that
  // is not usable.
  bool ValidateICQLists();
  // Ends the download (whatever its outcome) and shows the error, when one is given.
  void EndDownload(const char* error);
  char* RecordCode(ICQListKind list);

  CometICQSettingsView* m_pView;
  int m_downloadIndex = 0;
  bool m_bDownloading = false;
  std::array<std::vector<ICQ_LIST_ENTRY>, kICQListCount> m_lists;  // by list index
  bool m_bPerObservatory = false;
  SETTINGS_COMET_ICQ m_settings = MakeDefaultCometICQSettings();
};
