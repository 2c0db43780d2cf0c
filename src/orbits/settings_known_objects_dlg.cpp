// The known-objects settings logic: settings, interactive downloads and verification.
#include "orbits/settings_known_objects_dlg.h"

#include <cstdio>
#include <memory>

#include "core/download_helper2.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/message_payload.h"
#include "core/text_values.h"
#include "orbits/mpcorb.h"
#include "platform/dispatch.h"

// A download runs as a chain of steps joined by messages: OnDownload starts the transfer,
// OnDownloadData takes progress and result, OnDownloadComplete installs the file, OnVerify has the
// store reload, and OnLoaded reports the outcome. Local file reading and asteroid unpacking run on
// the pool, work on their own copies and post results back to HandleMessage, so they do not touch
// the members. The busy state lasts from OnDownload until EndDownload, which each failing step
// calls before it returns.
CSettingsKnownObjectsDlg::CSettingsKnownObjectsDlg(MPCORB* store, SettingsKnownObjectsView* view)
    : m_pStore(store), m_pView(view) {
  ResetOrbitalElementsSettings(m_settings);
}

void CSettingsKnownObjectsDlg::Init() {
  LoadOrbitalElementsSettings(m_settings);
  m_bDownloading = false;
  m_downloadType = ElementDownloadType::kNone;
  Output("Ready.");
  RefreshLabels();
}

std::string CSettingsKnownObjectsDlg::TimeStampedLine(const std::string& line) {
  return "[" + ElementsDownloadTimeText(ElementsClockNow()) + "] " + line;
}

void CSettingsKnownObjectsDlg::Output(const std::string& line) {
  if (m_pView != nullptr) m_pView->AppendOutputLine(TimeStampedLine(line));
}

void CSettingsKnownObjectsDlg::RefreshLabels() {
  if (m_pView == nullptr) return;
  m_pView->ShowLastDownloads(ElementsDownloadTimeText(m_settings.lastAsteroidDownload),
                             ElementsDownloadTimeText(m_settings.lastCometDownload));
}

void CSettingsKnownObjectsDlg::OnDownloadTimesChanged() {
  SETTINGS_ORBITAL_ELEMENTS stored;
  // Just the two download times are taken over, so other values held by the window are not
  // replaced by the file's. When the file can't be read, the times in memory stay.
  if (LoadOrbitalElementsSettings(stored)) {
    m_settings.lastAsteroidDownload = stored.lastAsteroidDownload;
    m_settings.lastCometDownload = stored.lastCometDownload;
  }
  RefreshLabels();
}

bool CSettingsKnownObjectsDlg::ValidateAndSave() {
  const KNOWN_OBJECTS_SETTINGS_FIELDS fields = m_pView->ReadFields();
  if (fields.asteroidUrl.empty()) {
    MessageBox("Error", "Please specify a URL for the asteroid elements.", MessageBoxStyle::kCritical);
    return false;
  }
  if (fields.cometUrl.empty()) {
    MessageBox("Error", "Please specify a URL for the comet elements.", MessageBoxStyle::kCritical);
    return false;
  }
  // The fields are written into the existing record, so values the window does not show here, such
  // as the custom path and the download times, are saved unchanged.
  CopyTextBounded(m_settings.asteroidUrl, fields.asteroidUrl.c_str(), sizeof m_settings.asteroidUrl);
  CopyTextBounded(m_settings.cometUrl, fields.cometUrl.c_str(), sizeof m_settings.cometUrl);
  m_settings.windowMargin = TextDoubleValue(fields.windowMargin);
  m_settings.matchDistance = TextDoubleValue(fields.matchDistance);
  m_settings.matchSpeed = TextDoubleValue(fields.matchSpeed);
  m_settings.matchPA = TextDoubleValue(fields.matchPA);
  SaveOrbitalElementsSettings(m_settings);
  return true;
}

// Common end of a download or verification, successful or not. A path that skipped it would leave
// the buttons disabled and later downloads refused.
void CSettingsKnownObjectsDlg::EndDownload() {
  m_bDownloading = false;
  m_downloadType = ElementDownloadType::kNone;
  if (m_pView != nullptr) m_pView->EnableControls(true);
}

void CSettingsKnownObjectsDlg::OnDownload(ElementDownloadType type) {
  // Saving comes first so that the download uses the address now in the field. It happens even
  // when the request is then refused because another download is running.
  if (!ValidateAndSave()) return;
  if (m_bDownloading) {
    MessageBox("Error", "Download in progress -- please wait.", MessageBoxStyle::kCritical);
    return;
  }
  m_bDownloading = true;
  if (m_pView != nullptr) m_pView->EnableControls(false);
  Output("Beginning download...");
  m_downloadType = type;
  // The address is copied into a string of its own, which the pool task below captures by value,
  // so later edits of m_settings don't affect a running read.
  const std::string url = type == ElementDownloadType::kAsteroids ? m_settings.asteroidUrl : m_settings.cometUrl;
  m_failureReason.clear();
  std::string path;
  if (!IsLocalElementSource(url, &path)) {
    DownloadFileAsync(this, url.c_str(), "", "", true);
    return;
  }
  // A file on this computer is read on the pool and handed over as a finished download.
  platform::DispatchAsync([self = WndHandle(this), url] {
    std::string body, reason;
    if (!FetchElementSource(url, &body, &reason)) {
      // The reason is posted ahead of the failure message because OnDownloadData reads
      // m_failureReason when it handles the failure.
      self.Deliver(MessageEnvelope::WithWParam(MSG_LOG_TEXT, MessagePayload::Text(reason), 0), MessageDelivery::kPost);
      // An empty wParam with length -1 is the form OnDownloadData takes as failure; a length of 0
      // or more would count as progress.
      self.Deliver(MessageEnvelope::Plain(MSG_DOWNLOAD_DATA, 0, -1), MessageDelivery::kPost);
      return;
    }
    // The length travels beside the text because the asteroid file may be compressed and contain
    // zero bytes, where a search for the end would stop early.
    const auto length = static_cast<int64_t>(body.size());
    self.Deliver(MessageEnvelope::WithWParam(MSG_DOWNLOAD_DATA, MessagePayload::Text(body), length),
                 MessageDelivery::kPost);
  });
}

void CSettingsKnownObjectsDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  switch (code) {
    case MSG_DOWNLOAD_DATA:
      OnDownloadData(wParam, lParam);
      break;
    case MSG_LOG_TEXT:
      // The text is copied into the string before the temporary owner returned by TakeMessageText
      // frees its buffer at the end of the statement.
      m_failureReason = TakeMessageText(wParam).get();
      break;
    case MSG_JOB_FINISHED:
      OnAsteroidsExtracted(lParam != 0);
      break;
    case MSG_MPCORB_LOADED:
      OnLoaded(lParam);
      break;
    default:
      break;
  }
}

void CSettingsKnownObjectsDlg::OnDownloadData(int64_t wParam, int64_t lParam) {
  // The two parameters tell three cases apart: no data and a length of 0 or more is progress, no
  // data and a negative length is failure, and data is the finished file.
  if (wParam == 0 && lParam >= 0) {
    char text[64];
    // 1023 is shown as bytes and 1024 as 1 KB. The division drops the remainder, so 2047 is also 1
    // KB.
    if (lParam > 1023) {
      std::snprintf(text, sizeof text, "%lu KB received...", static_cast<unsigned long>(lParam / 1024));
    } else {
      std::snprintf(text, sizeof text, "%lu bytes received...", static_cast<unsigned long>(lParam));
    }
    Output(text);
    return;
  }
  if (wParam == 0) {
    Output(m_failureReason.empty() ? std::string("Failed to download file")
                                   : "Failed to download file (" + m_failureReason + ")");
    EndDownload();
    return;
  }
  std::unique_ptr<char[]> data = TakeMessageText(wParam);
  Output("Download OK");
  OnDownloadComplete(std::string(data.get(), static_cast<size_t>(lParam)));
}

void CSettingsKnownObjectsDlg::OnDownloadComplete(std::string data) {
  // The reply does not say which file it carries, so the type remembered by OnDownload decides.
  // Comet elements are installed directly in this call.
  if (m_downloadType == ElementDownloadType::kComets) {
    if (InstallCometElements(data) != ElementInstall::kOk) {
      Output("Unable to open [" + ElementFilePath(kCometElementsFileName) + "] for writing");
      Output("Failed to create file");
      EndDownload();
      return;
    }
    // The time is stamped after the install succeeded, so a failed attempt keeps the previous
    // download time.
    StampElementsDownload(m_settings, false, ElementsClockNow());
    RefreshLabels();
    // EndDownload is not called here: the controls stay disabled through the reload, and OnLoaded
    // releases them.
    OnVerify();
    return;
  }
  Output("Extracting contents...");
  // Unpacking a full asteroid file takes seconds: it runs on the pool and reports back here.
  m_failureReason.clear();
  platform::DispatchAsync([self = WndHandle(this), data = std::move(data)] {
    std::string error;
    const ElementInstall result = InstallAsteroidElements(data, &error);
    if (result != ElementInstall::kOk && !error.empty()) {
      // Posted before the finish message so that OnAsteroidsExtracted finds the reason already
      // stored.
      self.Deliver(MessageEnvelope::WithWParam(MSG_LOG_TEXT, MessagePayload::Text(error), 0), MessageDelivery::kPost);
    }
    self.Deliver(MessageEnvelope::Plain(MSG_JOB_FINISHED, 0, result == ElementInstall::kOk ? 1 : 0),
                 MessageDelivery::kPost);
  });
}

void CSettingsKnownObjectsDlg::OnAsteroidsExtracted(bool ok) {
  if (!ok) {
    Output(m_failureReason.empty() ? std::string("Unable to extract file")
                                   : "Unable to extract file (" + m_failureReason + ")");
    EndDownload();
    return;
  }
  Output("Contents extracted OK");
  StampElementsDownload(m_settings, true, ElementsClockNow());
  RefreshLabels();
  OnVerify();
}

void CSettingsKnownObjectsDlg::OnVerify() {
  if (m_pView != nullptr) m_pView->EnableControls(false);
  // The owner is set before the load starts so that the store's messages come to this object.
  m_pStore->SetOwnerWnd(this);
  // If the load does not start, the controls are released here instead of in OnLoaded.
  if (!m_pStore->BeginLoad(true)) EndDownload();
}

void CSettingsKnownObjectsDlg::OnLoaded(int64_t code) {
  // The busy state ends first, whatever the code, so the window is already usable when a message
  // box appears.
  EndDownload();
  switch (code) {
    case kMpcorbFileNotOpened: {
      // The store posts this when the asteroid element file could not be opened.
      const std::string text = "Failed to load Asteroid Elements.\r\n" + ElementFilePath(kAsteroidElementsFileName) +
                               " cannot be opened: download the asteroid elements first (Download beside the "
                               "asteroid elements address).";
      MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical);
      break;
    }
    case kMpcorbLoadAborted:
      MessageBox("Canceled", "Load process aborted by user.", MessageBoxStyle::kCritical);
      break;
    case kMpcorbLoadFinished: {
      int asteroids = 0;
      int comets = 0;
      int custom = 0;
      m_pStore->CountBySource(&asteroids, &comets, &custom);
      char text[64];
      std::snprintf(text, sizeof text, "Asteroids=[%i]", asteroids);
      Output(text);
      std::snprintf(text, sizeof text, "   Comets=[%i]", comets);
      Output(text);
      std::snprintf(text, sizeof text, "   Custom=[%i]", custom);
      Output(text);
      Output("Ready.");
      break;
    }
    default: {
      char text[96];
      std::snprintf(text, sizeof text, "Received unrecognized status code: [%i]", static_cast<int>(code));
      MessageBox("Error", text, MessageBoxStyle::kCritical);
      break;
    }
  }
}
