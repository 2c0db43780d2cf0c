// The ICQ report settings window's logic.
#include "comets/comet_icq_settings_dlg.h"

#include <cstdint>
#include <memory>
#include <span>

#include "comets/cobs_server.h"
#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/download_helper2.h"
#include "core/file_utils.h"
#include "core/format_text.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/status_log.h"

// Runs the ICQ report settings window through a view interface, with m_settings as the working
// copy. Opening the window loads the record and fills the controls; the report options and the
// calibration choice change the record at once, while the text fields are read back only on OK,
// which saves and closes. The list download is a chain of messages: each arriving file is staged
// and the next one requested, and after the last the staged files are validated, copied over the
// downloaded ones and loaded into the combos. m_downloadIndex and m_bDownloading carry the state
// of that chain between messages.
const std::array<const char*, 7> kICQCalibrationChoices = {
    "Auto (uses CALSTAT keyword)", "No correction",           "Bias corrected",
    "Flat field corrected",        "Bias and Flat corrected", "Bias and Dark corrected",
    "Bias, Dark, and Flat corrected"};

namespace {

constexpr const char* kICQWriteError = "Unable to open file for writing.";

ICQField FieldOf(ICQListKind list) {
  switch (list) {
    case ICQListKind::kTelescope: return ICQField::kTelescope;
    case ICQListKind::kMethod: return ICQField::kMethod;
    case ICQListKind::kCamera: return ICQField::kCamera;
    case ICQListKind::kChip: return ICQField::kChip;
  }
  // Reached only by a value outside the four kinds; RecordCode falls back to the method in the
  // same way, so field and record stay paired.
  return ICQField::kMethod;
}

}  // namespace

void CCometICQSettingsDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_DOWNLOAD_DATA) OnDownloadData(wParam, lParam);
}

// Returns a writable pointer into m_settings: LoadList and OnInitDialog read the code through it,
// and OnOK copies the typed text into it.
char* CCometICQSettingsDlg::RecordCode(ICQListKind list) {
  switch (list) {
    case ICQListKind::kTelescope: return m_settings.telescope;
    case ICQListKind::kMethod: return m_settings.method;
    case ICQListKind::kCamera: return m_settings.camera;
    case ICQListKind::kChip: return m_settings.chip;
  }
  return m_settings.method;
}

void CCometICQSettingsDlg::OnInitDialog() {
  m_bPerObservatory = ReadPerObservatoryFlag(kCometICQSettingsFile) != 0;
  m_pView->SetCheck(ICQCheck::kMakeUnique, m_bPerObservatory);
  LoadCometICQSettings(&m_settings);
  // The record has to be loaded by now, because LoadList picks each combo's entry by comparing
  // with the record's code.
  FillListCombos();
  const int calibration = m_settings.calibration;
  // A stored index outside 0 to 6, say 7, selects nothing in the combo; the record keeps that
  // value until the user picks a choice.
  const bool known = calibration >= 0 && calibration < static_cast<int>(kICQCalibrationChoices.size());
  m_pView->SetCalibrationItems({kICQCalibrationChoices.begin(), kICQCalibrationChoices.end()}, known ? calibration : -1);
  m_pView->SetFieldText(ICQField::kObserver, m_settings.observer);
  // The fields show the record's own codes, not the combos' selections. A code that is missing
  // from its list therefore stays visible although the combo falls back to its first entry.
  for (ICQListKind list : kICQListsInDownloadOrder) m_pView->SetFieldText(FieldOf(list), RecordCode(list));
  ShowFlags();
}

void CCometICQSettingsDlg::FillListCombos() {
  // Every combo is emptied first because LoadList returns without touching its combo when the file
  // cannot be read; old titles would then stay on screen with no entries behind them.
  for (ICQListKind list : kICQListsInDownloadOrder) m_pView->SetListItems(list, {}, -1);
  for (ICQListKind list : {ICQListKind::kMethod, ICQListKind::kTelescope, ICQListKind::kCamera, ICQListKind::kChip}) {
    LoadList(list);
  }
}

void CCometICQSettingsDlg::LoadList(ICQListKind list) {
  std::vector<ICQ_LIST_ENTRY>& entries = m_lists[static_cast<int>(list)];
  entries.clear();
  const std::string path = ChooseICQListFile(list);
  std::string text;
  if (!ReadTextFile(path, text)) {
    MessageBox("Info", FormatText("Could not open [%s] for reading", path.c_str()).c_str(), MessageBoxStyle::kInfo);
    return;
  }
  entries = ParseICQList(text);
  std::vector<std::string> titles;
  // The std::string copy makes the comparison below one of contents, not of pointers.
  const std::string code = RecordCode(list);
  int match = -1;
  for (size_t i = 0; i < entries.size(); ++i) {
    titles.push_back(entries[i].description);
    // The first matching entry wins when a code occurs more than once.
    if (match < 0 && entries[i].code == code) match = static_cast<int>(i);
  }
  // The record's entry, else the first one.
  m_pView->SetListItems(list, titles, match >= 0 ? match : (entries.empty() ? -1 : 0));
}

// Only the text field changes here. The record takes the code when OnOK reads the field, so Cancel
// drops the pick.
void CCometICQSettingsDlg::OnComboList(ICQListKind list, int index) {
  m_pView->SetFieldText(FieldOf(list), GetSelectedICQCode(m_lists[static_cast<int>(list)], index));
}

void CCometICQSettingsDlg::OnComboCalibration(int index) {
  // An index of -1 (nothing selected) or past the last choice leaves the record unchanged.
  if (index >= 0 && index < static_cast<int>(kICQCalibrationChoices.size())) m_settings.calibration = index;
}

void CCometICQSettingsDlg::ShowFlags() {
  m_pView->SetCheck(ICQCheck::kIncludeLocation, m_settings.includeLocation);
  m_pView->SetCheck(ICQCheck::kIncludeCometAlt, m_settings.includeCometAlt);
  m_pView->SetCheck(ICQCheck::kAutoMethod, m_settings.autoMethod);
  m_pView->SetCheck(ICQCheck::kIncludeMagErr, m_settings.includeMagErr);
  m_pView->SetCheck(ICQCheck::kIncludeFluxValue, m_settings.includeFluxValue);
}

void CCometICQSettingsDlg::OnCheck(ICQCheck check) {
  switch (check) {
    case ICQCheck::kIncludeLocation: m_settings.includeLocation = !m_settings.includeLocation; break;
    case ICQCheck::kIncludeCometAlt: m_settings.includeCometAlt = !m_settings.includeCometAlt; break;
    case ICQCheck::kAutoMethod: m_settings.autoMethod = !m_settings.autoMethod; break;
    case ICQCheck::kIncludeMagErr: m_settings.includeMagErr = !m_settings.includeMagErr; break;
    case ICQCheck::kIncludeFluxValue: m_settings.includeFluxValue = !m_settings.includeFluxValue; break;
    // This flag lives outside m_settings and is stored without waiting for OK, so Cancel does not
    // take it back.
    case ICQCheck::kMakeUnique:
      m_bPerObservatory = !m_bPerObservatory;
      WritePerObservatoryFlag(kCometICQSettingsFile, m_bPerObservatory ? 1 : 0);
      m_pView->SetCheck(ICQCheck::kMakeUnique, m_bPerObservatory);
      return;
  }
  // The toggle works on the record, not on the control's state, so the boxes are set again from
  // the record to keep both in step.
  ShowFlags();
}

void CCometICQSettingsDlg::OnOK() {
  // The fields are copied before they are checked, so after a refused OK the record in memory
  // already holds the typed texts while nothing has been saved.
  CopyTextBounded(m_settings.observer, m_pView->GetFieldText(ICQField::kObserver).c_str(), sizeof m_settings.observer);
  for (ICQListKind list : kICQListsInDownloadOrder) {
    // RecordCode gives a bare pointer without a size, so the method field's size bounds all four
    // copies; this requires the other three arrays to be no smaller.
    CopyTextBounded(RecordCode(list), m_pView->GetFieldText(FieldOf(list)).c_str(), sizeof m_settings.method);
  }
  const struct {
    const char* text;
    const char* message;
  } required[] = {{m_settings.observer, "Please specify observer"},
                  {m_settings.method, "Please specify method"},
                  {m_settings.telescope, "Please specify telescope"},
                  {m_settings.camera, "Please specify camera"},
                  {m_settings.chip, "Please specify chip"}};
  // Stops at the first empty field, so the user sees one message at a time, in the order of the
  // table.
  for (const auto& field : required) {
    if (field.text[0] == '\0') {
      MessageBox("Error", field.message, MessageBoxStyle::kCritical);
      return;
    }
  }
  // A record that could not be written keeps the window open, so nothing typed is lost.
  if (!SaveCometICQSettings(m_settings)) {
    MessageBox("Error", kICQWriteError, MessageBoxStyle::kCritical);
    return;
  }
  CloseWnd();
}

void CCometICQSettingsDlg::OnCheckICQ() {
  if (m_bDownloading) {
    MessageBox("Error", "Download in progress... Please wait.", MessageBoxStyle::kInfo);
    return;
  }
  m_pView->SetFieldText(ICQField::kDownloadProgress, "Download in progress...");
  // Set before the first request, so that a second click is refused from here until EndDownload
  // clears the flag.
  m_bDownloading = true;
  m_downloadIndex = 0;
  DownloadNextFile(0);
}

void CCometICQSettingsDlg::DownloadNextFile(int index) {
  if (index < 0 || index >= kICQListCount) {
    EndDownload("DownloadNextFile: Unsupported file index.");
    return;
  }
  const std::string url = ICQListUrl(GetCobsServerDefaults().baseUrl, static_cast<ICQListKind>(index));
  // The index counts from 0 and the display from 1: index 0 shows as file 1.
  m_pView->SetFieldText(ICQField::kDownloadProgress, FormatText("Downloading file %i/%i...", index + 1, kICQListCount));
  DownloadFileAsync(this, url.c_str(), "", "");
}

void CCometICQSettingsDlg::EndDownload(const char* error) {
  // Cleared before the message box, so whatever runs while the box is open already sees the
  // download as ended. A null error ends it without a message.
  m_bDownloading = false;
  if (error) MessageBox("Error", error, MessageBoxStyle::kCritical);
}

void CCometICQSettingsDlg::OnDownloadData(int64_t wParam, int64_t lParam) {
  // With wParam 0 the message carries no data: lParam of 0 or more is progress, a negative one is
  // a failure. Any other wParam holds one file's text, with its length in lParam.
  if (wParam == 0) {
    if (lParam >= 0) return;  // progress
    m_pView->SetFieldText(ICQField::kDownloadProgress, "");
    EndDownload("Download failed.");
    return;
  }
  // Ownership is taken before any check, so the text is released on every return below.
  const std::unique_ptr<char[]> data = TakeMessageText(wParam);
  if (m_downloadIndex < 0 || m_downloadIndex >= kICQListCount) {
    EndDownload("Unsupported ICQ file index.");
    return;
  }
  const auto length = static_cast<size_t>(lParam < 0 ? 0 : lParam);
  const std::string staged = ICQListStagedPath(static_cast<ICQListKind>(m_downloadIndex));
  // The data goes to a staged file first; the copies in use stay untouched until the whole set has
  // been validated.
  if (!WriteFileAtomic(staged, std::span(reinterpret_cast<const uint8_t*>(data.get()), length))) {
    EndDownload(kICQWriteError);
    return;
  }
  if (m_downloadIndex == kICQListCount - 1) {
    OnDownloadComplete();
    return;
  }
  // The index moves on only after its file was written, as it also tells the next message which
  // list its data belongs to.
  ++m_downloadIndex;
  DownloadNextFile(m_downloadIndex);
}

// Reads the staged files back from disk, so what is counted is what OnDownloadComplete will copy.
// The first bad list ends the check, and later ones are neither counted nor logged.
bool CCometICQSettingsDlg::ValidateICQLists() {
  for (int i = 0; i < kICQListCount; ++i) {
    const std::string staged = ICQListStagedPath(static_cast<ICQListKind>(i));
    std::string text;
    if (!ReadTextFile(staged, text)) {
      MessageBox("Error", FormatText("Could not open [%s] for reading.", staged.c_str()).c_str(),
                 MessageBoxStyle::kCritical);
      return false;
    }
    const int count = CountValidICQListLines(text);
    AddStatus(FormatText("ICQ file %i/%i: [%i] entries", i + 1, kICQListCount, count).c_str(), true);
    if (count < kICQListMinValidLines) {
      AddStatus(FormatText("ICQ file %i/%i: Insufficient entries; invalid.", i + 1, kICQListCount).c_str(), true);
      return false;
    }
  }
  return true;
}

void CCometICQSettingsDlg::OnDownloadComplete() {
  m_pView->SetFieldText(ICQField::kDownloadProgress, "");
  // All lists are checked before the first copy, so one bad list leaves every downloaded copy as
  // it was.
  if (!ValidateICQLists()) {
    EndDownload("One or more of the downloaded files is invalid.");
    return;
  }
  for (ICQListKind list : kICQListsInDownloadOrder) {
    // Each copy replaces its file whole; one that cannot be written is not reported as a success.
    if (!CopyFileOverwrite(ICQListStagedPath(list), ICQListDownloadedPath(list))) {
      EndDownload(kICQWriteError);
      return;
    }
    DeleteFileIfExists(ICQListStagedPath(list));
  }
  // Rereads the lists so that the combos offer the new entries; the code text fields are not
  // touched, so typed codes survive a download.
  FillListCombos();
  EndDownload(nullptr);
  MessageBox("Info", "Download OK", MessageBoxStyle::kInfo);
}
