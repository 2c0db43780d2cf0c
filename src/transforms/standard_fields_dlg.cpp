// The standard fields window's logic: the lists, their update from the web and the stars' place
// on the current image.
#include "transforms/standard_fields_dlg.h"

#include "core/file_utils.h"
#include "core/format_text.h"
#include "core/https_transfers.h"
#include "core/local_time_stamp.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/message_dispatch.h"
#include "core/message_payload.h"
#include "core/service_hosts.h"
#include "core/status_log.h"
#include "image/wcs_solution.h"
#include "platform/dispatch.h"
#include "transforms/std_field_parse.h"

// The lists of an update and its busy flags. The worker touches the new lists only while its busy
// flag is set; the main thread clears the flag when it handles the worker's end message, in the
// step that reads the lists, so no second update can start before a finished one is read.
struct CStandardFieldsDlg::Update {
  std::atomic<bool> listBusy{false};
  std::atomic<bool> fieldsBusy{false};
  std::vector<STD_FIELD_ITEM> newFields;
  std::vector<STD_FIELD_STAR> newStars;
};

namespace {

void DeliverLog(const WndHandle& window, const std::string& text) {
  window.Deliver(MessageEnvelope::WithWParam(MSG_LOG_TEXT, MessagePayload::Text(text), 0), MessageDelivery::kPost);
}

bool Download(const std::string& host, const std::string& path, const std::string& file) {
  int status = 0;
  char errText[kHttpErrorTextSize];
  return HttpDownloadToFile(host.c_str(), 443, path.c_str(), file.c_str(), &status, errText, nullptr, true);
}

// Fetches and reads every field's page into the update's new stars (worker thread).
void DownloadFieldStars(CStandardFieldsDlg::Update& update, const std::string& host, const WndHandle& window) {
  const std::string file = StdFieldFilePath(kStdFieldExtractResponseFile);
  const int n = static_cast<int>(update.newFields.size());
  for (int k = 0; k < n; ++k) {
    STD_FIELD_ITEM& field = update.newFields[k];
    DeliverLog(window, FormatText("Downloading field %i/%i ([%s]: [%s])...", k + 1, n, field.id, field.name));
    if (!Download(host, FieldPhotometryPath(field), file)) {
      AddStatusString("ExtractFields: Failed to download file.");
    } else {
      std::string text;
      if (!ReadTextFile(file, text))
        DeliverLog(window, "ExtractField: Unable to open response file for reading.");
      else
        ParseFieldPhotometry(text, field, update.newStars);
    }
    DeliverLog(window, FormatText("....[%i] stars received (Total stars=[%i])", field.actual,
                                  static_cast<int>(update.newStars.size())));
  }
}

}  // namespace

std::string StdFieldServiceHost() { return ServiceHost("NORVEX_AAVSO_HOST", kDefaultAavsoHost); }

CStandardFieldsDlg::CStandardFieldsDlg(StandardFieldsView* view, StandardFieldsHost* host)
    : m_update(std::make_shared<Update>()),
      m_fieldListPath(kStdFieldListPath),
      m_host(StdFieldServiceHost()),
      m_pView(view),
      m_pHost(host) {}

CStandardFieldsDlg::~CStandardFieldsDlg() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_savedStars.clear();
}

void CStandardFieldsDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  if (code == MSG_LOG_TEXT) {
    const std::unique_ptr<char[]> text = TakeMessageText(wParam);
    if (!text) return;
    m_pView->AppendLogText(lParam == 0 ? LocalLogTimeStamp() + text.get() + "\r\n" : std::string(text.get()));
    return;
  }
  if (code != MSG_JOB_FINISHED) return;
  if (wParam == 2) {
    m_update->listBusy = false;
    Log("DownloadListStdFields: Unable to download file.");
  } else if (wParam == 0) {
    m_update->listBusy = false;
    std::string text;
    if (!ReadTextFile(StdFieldFilePath(kStdFieldListResponseFile), text)) {
      Log("Unable to open field list file.");
      return;
    }
    m_update->newFields = ParseFieldList(text);
    m_update->newStars.clear();
    OnFieldListReceived();
  } else if (wParam == 1) {
    m_update->fieldsBusy = false;
    ConfirmReplaceStdFields();
    m_pView->ReloadFieldTable();
    LocateStdStarsOnImage();
  }
}

void CStandardFieldsDlg::Init() {
  SeedStdFieldListFile();
  SeedStdStarListFile();
  m_savedFields = LoadStdFieldList();
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_savedStars = LoadStdStarList();
  }
  m_pView->ReloadFieldTable();
  LocateStdStarsOnImage();
  Log(FormatText("Number of fields loaded=[%i]", static_cast<int>(m_savedFields.size())));
  Log(FormatText("Total number of stars loaded=[%i]", static_cast<int>(m_savedStars.size())));
  Log("Ready.");
}

void CStandardFieldsDlg::Log(const std::string& text) { DeliverLog(WndHandle(this), text); }

bool CStandardFieldsDlg::IsUpdating() const { return m_update->listBusy || m_update->fieldsBusy; }

void CStandardFieldsDlg::LoadStdFields() {
  if (IsUpdating()) {
    Log("LoadStdFields: Operation in progress -- please wait");
    return;
  }
  if (MessageBox("Warning", "Are you sure you wish to replace the existing standard fields?",
                 MessageBoxStyle::kYesNo) != MB_RESULT_YES)
    return;
  m_update->listBusy = true;
  platform::DispatchAsync([update = m_update, host = m_host, path = m_fieldListPath, window = WndHandle(this)] {
    const bool ok = Download(host, path, StdFieldFilePath(kStdFieldListResponseFile));
    window.Deliver(MessageEnvelope::Plain(MSG_JOB_FINISHED, ok ? 0 : 2, 0), MessageDelivery::kPost);
  });
}

void CStandardFieldsDlg::OnFieldListReceived() {
  if (m_update->newFields.empty()) {
    Log("Error: No standard fields could be identified in the returned data.");
    Log("Update aborted.");
    return;
  }
  Log(FormatText("Received [%i] standard fields", static_cast<int>(m_update->newFields.size())));
  DownloadEachField();
}

void CStandardFieldsDlg::DownloadEachField() {
  if (IsUpdating()) {
    Log("DownloadEachField: Operation in progress -- please wait");
    return;
  }
  m_update->fieldsBusy = true;
  platform::DispatchAsync([update = m_update, host = m_host, window = WndHandle(this)] {
    DownloadFieldStars(*update, host, window);
    window.Deliver(MessageEnvelope::Plain(MSG_JOB_FINISHED, 1, 0), MessageDelivery::kPost);
  });
}

void CStandardFieldsDlg::ConfirmReplaceStdFields() {
  const Update& update = *m_update;
  if (update.newFields.empty()) {
    Log("No fields received");
    return;
  }
  if (update.newStars.empty()) {
    Log("No field stars received");
    return;
  }
  const std::string text = FormatText(
      "Old list contains [%i] fields and [%i] total stars\r\nNew list contains [%i] fields and [%i] total "
      "stars\r\nProceed with replacement?",
      static_cast<int>(m_savedFields.size()), static_cast<int>(m_savedStars.size()),
      static_cast<int>(update.newFields.size()), static_cast<int>(update.newStars.size()));
  if (MessageBox("Confirm", text.c_str(), MessageBoxStyle::kYesNo) == MB_RESULT_YES) ReplaceStdFields();
}

void CStandardFieldsDlg::ReplaceStdFields() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_savedFields = std::move(m_update->newFields);
  m_savedStars = std::move(m_update->newStars);
  m_update->newFields.clear();
  m_update->newStars.clear();
  SaveStdFieldList(m_savedFields);
  SaveStdStarList(m_savedStars);
  Log("Fields and stars have been updated and saved to disk.");
}

void CStandardFieldsDlg::LocateStdStarsOnImage() {
  {
    WCS_SOLUTION wcs;
    int width = 0, height = 0;
    const bool solved = m_pHost && m_pHost->GetFirstImageSolution(&wcs, &width, &height);
    std::lock_guard<std::mutex> guard(m_lock);
    LocateStdStars(m_savedStars, solved ? &wcs : nullptr, width, height);
  }
  m_pView->SetTimerAnimation();
}

const STD_FIELD_STAR* CStandardFieldsDlg::FindNearestStdStar(double ra, double dec, double pixelScale) const {
  return ::FindNearestStdStar(m_savedStars, ra, dec, pixelScale);
}
