// The known variable stars of the field and their load.
#include "photometry/variable_stars_dlg.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <utility>

#include "astrometry/vizier_download.h"
#include "astrometry/vizier_mirrors.h"
#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/file_utils.h"
#include "core/format_text.h"
#include "core/https_transfers.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/status_log.h"
#include "image/img_data.h"
#include "photometry/variable_star_sources.h"
#include "photometry/variable_stars_host.h"
#include "platform/dispatch.h"
#include "platform/http.h"
#include "platform/main_thread.h"

// Loads the known variable stars of the first image's field into a shared index and serves the
// table, the export and the viewer from it. StartLoad copies the image's facts and the stored
// settings into a job; a worker scans the Gaia file and sends the VizieR query, and the answer is
// parsed back on the main thread. Each path of a begun load ends in EndLoad, which clears the busy
// flag and posts the message that refills or empties the table. The job shares ownership of the
// index and the cancel flag, so both outlive a closed window.
const char* const kVariableStarColumns[10] = {"Num",      "RA",          "DE",   "MagMax", "MagMin",
                                              "Amp",      "PeriodDays", "PeriodHours", "Type", "Name"};

namespace {

constexpr double kVariableStarTransferSeconds = 15;
constexpr double kSelectStarNearPixels = 5;
constexpr const char* kVariableStarsTitle = "Known Variable Stars";

// The last progress text of any variable-star transfer, milliseconds of the steady clock.
std::atomic<int64_t> g_lastVariableStarProgress{-1000000};

// A 0 stands for a missing value in these columns and is shown as dashes.
std::string ValueOrDashes(double value) { return value == 0 ? std::string("---") : FormatText("%.3f", value); }

// The number a column sorts by; NaN for the two text columns.
double VariableStarSortNumber(const MyVariableStar& row, const std::string& column) {
  if (column == "Num") return row.Num;
  if (column == "RA") return row.RA;
  if (column == "DE") return row.DE;
  if (column == "MagMax") return row.MagMax;
  if (column == "MagMin") return row.MagMin;
  if (column == "Amp") return row.Amp;
  if (column == "PeriodDays") return row.PeriodDays;
  if (column == "PeriodHours") return row.PeriodHours;
  return 0;
}

}  // namespace

std::string VariableStarCellText(const MyVariableStar& row, const std::string& column) {
  // Num is stored from 0 and shown from 1.
  if (column == "Num") return FormatText("%i", row.Num + 1);
  if (column == "RA") return FormatText("%f", row.RA);
  if (column == "DE") return FormatText("%f", row.DE);
  if (column == "Type") return row.Type;
  if (column == "Name") return row.Name;
  // Unknown columns give an empty cell; without this test they would reach the number lookup, read
  // 0 and show dashes.
  if (std::find(std::begin(kVariableStarColumns), std::end(kVariableStarColumns), column) ==
      std::end(kVariableStarColumns)) {
    return {};
  }
  return ValueOrDashes(VariableStarSortNumber(row, column));
}

void SortVariableStarRows(std::vector<MyVariableStar>& rows, const std::string& column, bool ascending) {
  const bool text = column == "Type" || column == "Name";
  std::stable_sort(rows.begin(), rows.end(), [&](const MyVariableStar& a, const MyVariableStar& b) {
    // Descending order swaps the operands instead of negating the result. A negated comparison
    // would call equal rows smaller than each other, which std::stable_sort does not allow; this
    // way equal rows keep their previous order in both directions.
    const MyVariableStar& l = ascending ? a : b;
    const MyVariableStar& r = ascending ? b : a;
    if (text) return (column == "Type" ? l.Type < r.Type : l.Name < r.Name);
    return VariableStarSortNumber(l, column) < VariableStarSortNumber(r, column);
  });
}

// What a load works with, taken on the main thread when it starts: it never reads the image or
// the window again.
struct CVariableStarsDlg::LoadJob {
  std::shared_ptr<CVariableStarIndex> index;
  std::shared_ptr<std::atomic<bool>> cancel;
  // A handle rather than a pointer, because the window may be destroyed while the worker still
  // runs.
  WndHandle receiver;
  VARIABLE_STAR_FIELD field;
  bool online = false, offlineGaia = false;
  std::string gaiaPath;
  std::string host, body;
};

CVariableStarsDlg::CVariableStarsDlg(VariableStarsHost* host) : m_host(host) {}

CVariableStarsDlg::~CVariableStarsDlg() {
  // The worker is not waited for. It sees the flag between two blocks of the Gaia file, before
  // connecting and during the transfer.
  if (m_cancel) *m_cancel = true;
}

void CVariableStarsDlg::OnWindowLoaded(VariableStarsView* view) {
  m_view = view;
  ReadSettingsVariableStars(&m_settings);
  if (m_view) m_view->UpdateMenuItems(m_settings);
  StartLoad();
}

void CVariableStarsDlg::StartLoad() {
  // Claims the busy flag in one atomic step. From here on each way out must reach EndLoad, or
  // later loads would be refused for good.
  if (!m_index->TryBeginLoad()) {
    MessageBox("Error", "Loading in progress -- please wait", MessageBoxStyle::kCritical);
    return;
  }
  auto job = std::make_shared<LoadJob>();
  job->index = m_index;
  job->receiver = WndHandle(this);
  // A new flag for each load, so that a cancel never carries over to the next one. It is replaced
  // only after the busy flag was won.
  m_cancel = std::make_shared<std::atomic<bool>>(false);
  job->cancel = m_cancel;
  const CImgData* image = m_host ? m_host->GetFirstImage() : nullptr;
  if (image == nullptr || !image->HasWCS()) {
    EndLoad(job, true);
    return;
  }
  VARIABLE_STAR_QUERY query;
  image->GetCenterRaDec(&query.centerRa, &query.centerDec);
  // Twice the distance to the farthest point, turned from arcseconds into degrees: 1000 arcseconds
  // give 0.556 degrees, which the query below states as 33 whole arcminutes.
  query.radius = 2.0 * image->ComputeMaxDistanceFrom(query.centerRa, query.centerDec) / 3600.0;
  m_index->SetQuery(query);

  SETTINGS_VARIABLE_STARS2 sources;
  // Both records are read from their files, as the settings window writes its own and this object
  // holds no copy of the sources.
  ReadSettingsVariableStars2(&sources);
  SETTINGS_VARIABLE_STARS settings;
  ReadSettingsVariableStars(&settings);
  VARIABLE_STAR_FIELD& field = job->field;
  // The solution is copied by value, so the worker needs no access to the image.
  field.wcs = *image->GetWCS();
  field.width = image->GetWidth();
  field.height = image->GetHeight();
  field.centerRa = query.centerRa;
  field.centerDec = query.centerDec;
  double fieldWidth = 0, fieldHeight = 0, diagonal = 0;
  image->ComputeFieldSize(&fieldWidth, &fieldHeight, &diagonal);
  field.fieldArcmin = std::max(fieldWidth, fieldHeight);
  field.useLimitMag = sources.useLimitMag;
  field.limitMag = sources.limitMag;
  job->online = sources.online;
  job->offlineGaia = sources.offlineGaia;
  job->gaiaPath = sources.gaiaPath;
  job->host = GetVizierMirrorName(settings.server);
  job->body = VsxQueryBody(static_cast<int>(query.radius * 60), query.centerRa, query.centerDec);
  // The lambda holds its own reference to the job, which keeps it alive after this function
  // returns.
  platform::DispatchAsync([job] { RunLoad(job); });
}

void CVariableStarsDlg::RunLoad(const std::shared_ptr<LoadJob>& job) {
  // The old stars go before the new ones are gathered, so readers find an empty list in the
  // meantime.
  job->index->Clear();
  if (job->offlineGaia) {
    // Read in blocks of whole records: the file of the whole sky runs to hundreds of megabytes.
    std::ifstream file(job->gaiaPath, std::ios::binary);
    // A multiple of the record size, 23 * 65536 = 1507328 bytes, so no record is split between two
    // full blocks.
    std::vector<uint8_t> block(kGaiaVariableRecordSize * 65536);
    std::vector<VARIABLE_STAR> stars;
    // A file that cannot be opened skips the loop and adds no stars, without a message. A short
    // last read ends the loop only after its bytes, reported by gcount, have been scanned.
    while (file && !*job->cancel) {
      file.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
      const auto got = static_cast<size_t>(file.gcount());
      if (got == 0) break;
      ScanGaiaVariableStars(std::span<const uint8_t>(block.data(), got), job->field, &stars);
    }
    // Added in one call, so the index is locked once and not for each block.
    job->index->Append(stars);
  }
  if (!job->online) {
    // With the online source off the load counts as successful even if nothing was found, and the
    // table is filled from the index.
    EndLoad(job, false);
    return;
  }
  if (*job->cancel) {
    EndLoad(job, true);
    return;
  }
  const WndHandle receiver = job->receiver;
  auto showTitle = [receiver](std::string title) {
    // The window belongs to the main thread. Whether it still exists is tested there, when the
    // title is set, not when the worker asks for it.
    platform::RunOnMain([receiver, title = std::move(title)] {
      auto* dlg = receiver.IsAlive() ? dynamic_cast<CVariableStarsDlg*>(receiver.Get()) : nullptr;
      if (dlg != nullptr && dlg->m_view != nullptr) dlg->m_view->SetWindowTitle(title);
    });
  };
  showTitle("Connecting...");
  AddStatusString(FormatText("Connecting to [%s]...", job->host.c_str()));

  platform::HttpOptions options = HttpsTransferOptions();
  options.timeoutSeconds = kVariableStarTransferSeconds;
  options.connectTimeoutSeconds = kVariableStarTransferSeconds;
  options.stallSeconds = kVariableStarTransferSeconds;
  bool tooLarge = false;
  // Returning false stops the transfer. The lambda refers to locals of this function, so it must
  // not be called after HttpPostBody has returned.
  options.received = [&job, &tooLarge, &showTitle](int64_t received) {
    if (*job->cancel) return false;
    if (received > kVariableStarsReplyLimit) {
      tooLarge = true;
      return false;
    }
    if (received <= 0) return true;
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    int64_t last = g_lastVariableStarProgress.load();
    // At most one progress text a second over all transfers: after one at 5000 ms, a call at 5400
    // stays silent and one at 6000 reports. The exchange lets a single thread claim the slot when
    // two arrive together.
    if (now - last < 1000 || !g_lastVariableStarProgress.compare_exchange_strong(last, now)) return true;
    const std::string text = VizierDownload::ProgressText(static_cast<uint64_t>(received));
    AddStatusString(text);
    showTitle(text);
    return true;
  };
  platform::HttpResult result = platform::HttpPostBody(BuildHttpsUrl(job->host.c_str(), kVizierQueryPath), job->body,
                                                       "application/x-www-form-urlencoded", options);
  // Only a whole 200 reply is an answer: an error page is no list of stars.
  const bool ok = result.ok() && result.status == 200 && !tooLarge && !*job->cancel;
  // The lambda is mutable so that the reply can be moved on instead of copied.
  platform::RunOnMain([job, ok, body = std::move(result.body)]() mutable { FinishTransfer(job, ok, std::move(body)); });
}

void CVariableStarsDlg::FinishTransfer(const std::shared_ptr<LoadJob>& job, bool ok, std::string body) {
  auto* dlg = job->receiver.IsAlive() ? dynamic_cast<CVariableStarsDlg*>(job->receiver.Get()) : nullptr;
  if (dlg == nullptr) {
    // The window has closed: nobody shows the answer.
    EndLoad(job, true);
    return;
  }
  if (dlg->m_view) dlg->m_view->SetWindowTitle(kVariableStarsTitle);
  if (!ok) {
    AddStatusString("Connection failed");
    MessageBox("Error", "Could not retrieve data (check server connection)", MessageBoxStyle::kCritical);
    EndLoad(job, true);
    return;
  }
  AddStatusString("Download OK");
  const std::string path = GetAppDataDir() + "/" + kVariableStarsResultsFile;
  const auto* bytes = reinterpret_cast<const uint8_t*>(body.data());
  // The reply is stored first and parsed from the text read back, so a failed write or read ends
  // the load even though the download succeeded.
  if (!WriteFileAtomic(path, std::span<const uint8_t>(bytes, body.size()))) {
    MessageBox("Error", "Unable to open vizier_results_variable_stars.txt for writing", MessageBoxStyle::kCritical);
    EndLoad(job, true);
    return;
  }
  std::string text;
  if (!ReadTextFile(path, text)) {
    MessageBox("Error", "Unable to read data file", MessageBoxStyle::kCritical);
    EndLoad(job, true);
    return;
  }
  std::vector<VARIABLE_STAR> stars;
  ParseVizierVariableStars(text, job->field, &stars);
  // Joins the Gaia stars already in the index. Duplicates are not looked for, so a star found in
  // both sources is listed twice.
  job->index->Append(stars);
  EndLoad(job, false);
}

void CVariableStarsDlg::EndLoad(const std::shared_ptr<LoadJob>& job, bool failed) {
  // The flag is cleared before the message is posted, so whoever handles the message can start
  // another load at once.
  job->index->EndLoad();
  job->receiver.Deliver(MessageEnvelope::Plain(MSG_VARIABLE_STARS_LOADED, 0, failed ? 1 : 0), MessageDelivery::kPost);
}

void CVariableStarsDlg::HandleMessage(int code, int64_t /*wParam*/, int64_t lParam) {
  if (code != MSG_VARIABLE_STARS_LOADED) return;
  // A value of 1 marks a failed load: the table is emptied without the notice about an empty
  // field.
  if (lParam == 1) {
    if (m_view) m_view->ShowRows({});
  } else {
    FillTable();
  }
  if (m_host) m_host->RefreshImgViewer();
}

void CVariableStarsDlg::FillTable() {
  std::vector<MyVariableStar> rows;
  // Rows are copied while the index is locked; showing them and the message box wait until the
  // lock is released.
  m_index->Read([&rows](const std::vector<VARIABLE_STAR>& stars) {
    for (const VARIABLE_STAR& star : stars) {
      const VariableStarMagnitudes mags = SplitVariableStarMagnitudes(star.max, star.min);
      MyVariableStar row;
      row.Num = static_cast<int>(rows.size());
      row.RA = star.ra;
      row.DE = star.dec;
      row.MagMax = mags.magMax;
      row.MagMin = mags.magMin;
      row.Amp = mags.amplitude;
      row.PeriodDays = star.period;
      row.PeriodHours = star.period * 24;
      row.Type = star.type;
      row.Name = star.name;
      row.X = star.x;
      row.Y = star.y;
      rows.push_back(std::move(row));
    }
  });
  // Must be asked before the rows are moved into the view.
  const bool empty = rows.empty();
  if (m_view) m_view->ShowRows(std::move(rows));
  if (empty) MessageBox("Info", "No known variable stars in this field", MessageBoxStyle::kInfo);
}

void CVariableStarsDlg::ToggleShowInViewer() {
  m_settings.showInViewer = !m_settings.showInViewer;
  if (m_view) m_view->UpdateMenuItems(m_settings);
  WriteSettingsVariableStars(m_settings);
  if (m_host) m_host->RefreshImgViewer();
}

void CVariableStarsDlg::SetServer(int server) {
  // A number out of range changes nothing. A valid one is saved and used by the next load, while a
  // running load keeps the host it started with.
  if (server < 0 || server >= kVizierMirrorCount) return;
  m_settings.server = server;
  if (m_view) m_view->UpdateMenuItems(m_settings);
  WriteSettingsVariableStars(m_settings);
}

void CVariableStarsDlg::ShowSettings() {
  if (m_host) m_host->ShowWndSettingsVariableStars(true);
}

void CVariableStarsDlg::ExportCsv() {
  if (!m_view) return;
  const std::optional<std::string> chosen = m_view->ChooseSaveFile("CSV", "CSV files");
  if (!chosen || chosen->empty()) return;
  std::filesystem::path path(*chosen);
  // Replaces an existing extension as well: "field.txt" and "field.v2" both become "field.csv".
  path.replace_extension(".csv");
  WriteCsv(path.string());
}

bool CVariableStarsDlg::WriteCsv(const std::string& path) {
  std::string text;
  // The text follows the order of the index, whatever the table is sorted by. The file is written
  // after the lock is released.
  m_index->Read([&text](const std::vector<VARIABLE_STAR>& stars) { text = VariableStarsCsv(stars); });
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  if (!WriteFileAtomic(path, std::span<const uint8_t>(bytes, text.size()))) {
    MessageBox("Error", "Unable to open file for writing", MessageBoxStyle::kCritical);
    return false;
  }
  return true;
}

void CVariableStarsDlg::CenterViewerOn(double x, double y) {
  if (m_host) m_host->CenterViewerOn(x, y);
}

void CVariableStarsDlg::ShowStarInfo(double x, double y) {
  if (m_host) m_host->ShowStarInfoAtPixel(x, y);
}

bool CVariableStarsDlg::SelectStarNear(double x, double y) {
  if (!m_view) return false;
  // Searches the view's rows in their present order, so the index found is the one SelectRow
  // expects.
  const std::vector<MyVariableStar>& rows = m_view->Rows();
  int nearest = -1;
  double best = kSelectStarNearPixels;
  for (size_t i = 0; i < rows.size(); ++i) {
    const double distance = std::hypot(rows[i].X - x, rows[i].Y - y);
    // Starting from the limit with a strict comparison leaves out a star exactly 5 pixels away and
    // keeps the first of two equally near ones.
    if (distance < best) {
      best = distance;
      nearest = static_cast<int>(i);
    }
  }
  if (nearest < 0) return false;
  m_view->SelectRow(nearest);
  return true;
}
