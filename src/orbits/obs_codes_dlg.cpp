// The observatory-code settings window's logic.
#include "orbits/obs_codes_dlg.h"

#include <memory>

#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/format_text.h"
#include "core/https_transfers.h"
#include "core/message_box.h"
#include "orbits/local_find_orb.h"
#include "orbits/obs_codes.h"
#include "platform/dispatch.h"
#include "platform/main_thread.h"

namespace {

// Runs the observatory-code settings window: it edits the page's address, downloads the page and
// saves the address. OnDownloadNow fetches on a background thread and hands the result to
// HandleDownload on the main thread, which replaces the file and has VerifyDownload count its
// entries. The address passes from the field into the settings object through ValidateInput, which
// both the download and OK call first. The in-progress flag is set and cleared on the main thread,
// so it needs no lock.
void ObsCodesError(const char* text) { MessageBox("Error", text, MessageBoxStyle::kCritical); }

// Replaces the file with the bytes through a temporary file; false leaves the old file.
bool ReplaceObsCodesFile(const std::string& path, const char* data, int length) {
  AtomicFileWriter writer(path);
  return writer.IsOpen() && writer.Write(data, static_cast<size_t>(length)) && writer.Commit();
}

}  // namespace

CObsCodesDlg::CObsCodesDlg(ObsCodesView* view) : m_pView(view), m_pObsCodes(std::make_unique<CObsCodes>()) {}

void CObsCodesDlg::OnInitDialog() {
  m_bDownloadInProgress = false;
  m_pObsCodes->ReadSettings();
  UpdateControls();
}

void CObsCodesDlg::UpdateControls() {
  if (m_pView != nullptr) m_pView->SetAddressText(m_pObsCodes->Settings().url);
}

void CObsCodesDlg::OnRestoreDefaults() {
  // A temporary CObsCodes supplies the default address, so the settings held by this window stay
  // untouched until ValidateInput takes the field.
  if (m_pView != nullptr) m_pView->SetAddressText(CObsCodes().Settings().url);
}

bool CObsCodesDlg::ValidateInput() {
  // Without a view the address already held is the one checked.
  const std::string text = m_pView != nullptr ? m_pView->GetAddressText() : std::string(m_pObsCodes->Settings().url);
  if (text.empty()) {
    ObsCodesError("Please specify a URL to the ObsCodes.html file");
    return false;
  }
  // The size limit keeps a long address from running past the fixed array.
  CopyTextBounded(m_pObsCodes->Settings().url, text.c_str(), sizeof m_pObsCodes->Settings().url);
  return true;
}

void CObsCodesDlg::OnDownloadNow() {
  // This runs before the progress check, so the address in memory follows the field even when a
  // second download is refused.
  if (!ValidateInput()) return;
  if (m_bDownloadInProgress) {
    ObsCodesError("Download in progress -- please wait.");
    return;
  }
  m_bDownloadInProgress = true;
  if (m_pView != nullptr) m_pView->EnableDownloadControls(false);
  // The worker gets its own copy of the address, since the settings can change on the main thread
  // while the transfer runs.
  const std::string url = m_pObsCodes->Settings().url;
  // The worker carries `this` but does not use it. Only the main-thread reply does, after the weak
  // pointer has shown that the window object still exists.
  platform::DispatchAsync([this, alive = std::weak_ptr<int>(m_alive), url] {
    int length = 0;
    int status = 0;
    // Shared ownership lets the reply closure, which must be copyable, keep the page alive until
    // HandleDownload returns, and frees it even when the window is gone.
    std::shared_ptr<char[]> data(HttpGetToMemory(url.c_str(), &length, &status, nullptr, nullptr, true));
    platform::RunOnMain([this, alive, data, length, status] {
      if (alive.lock()) HandleDownload(data.get(), length, status);
    });
  });
}

void CObsCodesDlg::HandleDownload(const char* data, int length, int statusCode) {
  // Cleared before any outcome is examined, so the user can try again after every kind of failure.
  m_bDownloadInProgress = false;
  if (m_pView != nullptr) m_pView->EnableDownloadControls(true);
  if (data == nullptr) {
    // Why, and what stays in use meanwhile.
    const std::string reason = statusCode > 0
                                   ? FormatText("The server answered with HTTP status %d.", statusCode)
                                   : std::string("No answer from the server: the network may be down.");
    // The same existence test decides which list GetObsCodesReadPath returns, so the message names
    // the list really in use.
    const char* kept = FileExists(GetObsCodesFilePath()) ? "The list downloaded before stays in use."
                                                         : "The list shipped with the program stays in use.";
    ObsCodesError(("Unable to download file.\r\n" + reason + "\r\n" + kept).c_str());
    return;
  }
  if (!ReplaceObsCodesFile(GetObsCodesFilePath(), data, length)) {
    ObsCodesError("Unable to open file for writing.\r\nPlease verify path to ObsCodes file.");
    return;
  }
  VerifyDownload();
}

void CObsCodesDlg::VerifyDownload() {
  const int count = CountObsCodes(GetObsCodesFilePath());
  if (count <= 0) {
    ObsCodesError("No observatories found in file.");
    return;
  }
  MessageBox("Info", FormatText("%i observatories found", count).c_str(), MessageBoxStyle::kInfo);
}

void CObsCodesDlg::OnCopyToFindOrb() { CopyObsCodesToFindOrb(); }

bool CObsCodesDlg::OnOK() {
  if (!ValidateInput()) return false;
  // When the write fails the window stays open and the new address remains in memory, so OK can be
  // pressed again.
  if (!m_pObsCodes->WriteSettings()) {
    ObsCodesError("Unable to write settings file.");
    return false;
  }
  CloseWnd();
  return true;
}

// Cancel writes no settings, but a page already downloaded stays in place.
void CObsCodesDlg::OnCancel() { CloseWnd(); }
