// The light-curve archive browser's logic.
#include "lightcurve/alcdef_browser_dlg.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "core/app_data_paths.h"
#include "core/https_transfers.h"
#include "core/message_codes.h"
#include "core/service_hosts.h"
#include "core/time_utils.h"
#include "lightcurve/photometry_dlg.h"
#include "platform/dispatch.h"
#include "platform/main_thread.h"

namespace {

// Searches a local copy of the light-curve archive's index and imports the light curves of a
// chosen object. OnSearch stores the filters and then uses the copy at hand or downloads a new
// one; both ways end in MSG_PROCESSING_COMPLETE with code 0. DisplayResults reads the file and
// fills m_shown, which SortRows and OnImport work on. OnImport downloads with code 1, which leads
// to ImportDownloadedObject. Downloads run on a worker and reach the dialog only on the main
// thread, through the owner pointer of their Job.
constexpr size_t kAlcdefHistoryLimit = 10;

std::string BrowserFile(const char* name) { return GetAppDataDir() + "/" + name; }

std::string BrowserFormat(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string BrowserDate(double jd) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double second = 0;
  JDToCalendar(&year, &month, &day, &hour, &minute, &second, jd);
  char text[32];
  std::snprintf(text, sizeof text, "%i-%02i-%02i", year, month, day);
  return text;
}

bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
  // tolower is undefined for negative values, hence the casts to unsigned char.
  return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         }) != text.end();
}

// Both ends belong to the range; a NaN value is outside any range.
bool InRange(double value, double low, double high) { return value >= low && value <= high; }

// The numeric columns and their values; the others sort as texts.
bool NumericColumn(const ALCDEF_ASTEROID& a, const std::string& column, double* value) {
  const std::pair<const char*, double> columns[] = {{"Diam", a.diameter}, {"H", a.h},      {"G", a.g},
                                                    {"Albedo", a.albedo}, {"Period", a.period},
                                                    {"Amp", a.amplitude}, {"NumLC", static_cast<double>(a.lightCurves)}};
  for (const auto& [name, v] : columns) {
    if (column == name) {
      *value = v;
      return true;
    }
  }
  return false;
}

}  // namespace

CALCDEFBrowserDlg::CALCDEFBrowserDlg(LightcurveFormsHost& host, AlcdefBrowserView& view)
    : m_host(host), m_view(view), m_clock([] { return static_cast<int64_t>(std::time(nullptr)); }) {
  // A running download shares ownership of its job, so the job can outlive the dialog; owner is
  // its only way back here.
  m_index->owner = this;
  m_object->owner = this;
}

CALCDEFBrowserDlg::~CALCDEFBrowserDlg() {
  // A download that ends later finds a null owner and returns without touching the destroyed
  // dialog.
  m_index->owner = nullptr;
  m_object->owner = nullptr;
}

// wParam is the doneCode given to RunDownload: 0 for the index, 1 for an object file. Other
// messages are ignored.
void CALCDEFBrowserDlg::HandleMessage(int code, int64_t wParam, int64_t /*lParam*/) {
  if (code != MSG_PROCESSING_COMPLETE) return;
  if (wParam == 0) {
    Log("Displaying results...");
    m_view.StartDisplayTimer();
  } else if (wParam == 1) {
    ImportDownloadedObject();
  }
}

void CALCDEFBrowserDlg::OnInitDialog() {
  m_settings = LoadSettingsAlcdefBrowser();
  m_history = LoadAlcdefBrowserHistory();
  m_view.ShowFilters(m_settings);
  m_view.FillFindCombo(m_history, m_settings.findText);
  Log("Ready.");
}

void CALCDEFBrowserDlg::AddToHistory(const std::string& text) {
  // An older entry that differs only in case is removed first: with "Eros", "Ceres" in the list,
  // adding "ceres" gives "ceres", "Eros". The newest entry stands first, so the resize drops the
  // oldest.
  std::erase_if(m_history, [&](const std::string& entry) { return strcasecmp(entry.c_str(), text.c_str()) == 0; });
  m_history.insert(m_history.begin(), text);
  if (m_history.size() > kAlcdefHistoryLimit) m_history.resize(kAlcdefHistoryLimit);
}

// A missing index, a missing stamp and an unreadable stamp all count as stale. By age, 86400
// seconds is still fresh and 86401 is not.
bool CALCDEFBrowserDlg::IsIndexStale() const {
  if (!std::filesystem::exists(BrowserFile("alcdef_browser.csv"))) return true;
  FILE* file = std::fopen(BrowserFile("alcdef_browser_last_downloaded.dat").c_str(), "rb");
  if (file == nullptr) return true;
  int64_t stored = 0;
  const bool read = std::fread(&stored, sizeof stored, 1, file) == 1;
  std::fclose(file);
  return !read || m_clock() - stored >= 86401;
}

void CALCDEFBrowserDlg::OnSearch() {
  if (m_index->busy) {
    Log("Operation in progress -- please wait.");
    return;
  }
  // Disabled before any work starts; the waiting-time refusal below and a failed index download
  // enable it again.
  m_view.EnableSearch(false);
  // The find field holds at most 255 characters.
  const std::string find = m_view.FindText().substr(0, sizeof m_settings.findText - 1);
  // find is at least one byte shorter than the buffer, so clearing the whole buffer first leaves a
  // terminator after the copy.
  std::memset(m_settings.findText, 0, sizeof m_settings.findText);
  std::memcpy(m_settings.findText, find.data(), find.size());
  AddToHistory(find);
  m_view.FillFindCombo(m_history, find);
  SaveAlcdefBrowserHistory(m_history);
  m_view.ReadFilters(&m_settings);
  SaveSettingsAlcdefBrowser(m_settings);
  if (!IsIndexStale()) {
    // The same message and code that a finished index download delivers, so a fresh copy takes the
    // same way to the display.
    PostMessage(MSG_PROCESSING_COMPLETE, 0, 0);
    return;
  }
  const int64_t now = m_clock();
  // Zero means that no download was started yet. After 9 seconds a retry is refused, after 10 it
  // is allowed.
  if (m_lastIndexDownload != 0 && now - m_lastIndexDownload <= 9) {
    Log("Please wait at least 10 seconds before trying again.");
    m_view.EnableSearch(true);
    return;
  }
  // Stored before the transfer begins, so a failed attempt counts for the waiting time too.
  m_lastIndexDownload = now;
  RunDownload(m_index, m_indexPath, BrowserFile("alcdef_browser.csv"), 0, "Unable to download CSV file.");
}

// Fetches path into file on a worker, then reports on the main thread: doneCode goes to
// HandleMessage, or failure goes to the log. The worker keeps failure as a bare pointer, so the
// text must outlive the transfer; the callers pass string literals.
void CALCDEFBrowserDlg::RunDownload(const std::shared_ptr<Job>& job, const std::string& path, const std::string& file,
                                    int doneCode, const char* failure) {
  // Set before the work is dispatched, so a second request is refused at once.
  job->busy = true;
  const std::string host = DataServiceHost();
  // The worker gets copies of the clock and the paths rather than this, since the dialog may be
  // gone before it finishes.
  const std::function<int64_t()> clock = m_clock;
  const bool index = doneCode == 0;
  platform::DispatchAsync([job, host, path, file, doneCode, failure, clock, index] {
    int status = 0;
    char errText[kHttpErrorTextSize] = {};
    // An empty host name counts as a failure without any transfer being tried.
    const bool ok =
        !host.empty() && HttpDownloadToFile(host.c_str(), 443, path.c_str(), file.c_str(), &status, errText, nullptr, true);
    // The stamp is written only after a complete index download, so a failure does not make the
    // old copy look fresh.
    if (ok && index) {
      if (FILE* stamp = std::fopen(BrowserFile("alcdef_browser_last_downloaded.dat").c_str(), "wb")) {
        const int64_t now = clock();
        std::fwrite(&now, sizeof now, 1, stamp);
        std::fclose(stamp);
      }
    }
    platform::RunOnMain([job, ok, doneCode, failure, index] {
      // Cleared before the owner test, so the job is released whether or not the dialog still
      // exists.
      job->busy = false;
      CALCDEFBrowserDlg* owner = job->owner;
      if (owner == nullptr) return;
      if (ok) {
        owner->HandleMessage(MSG_PROCESSING_COMPLETE, doneCode, 0);
      } else {
        owner->Log(failure);
        // Only OnSearch disables the button, so a failed object download leaves it alone.
        if (index) owner->m_view.EnableSearch(true);
      }
    });
  });
}

// Every enabled range must hold, and then the find text must match; an empty find text lets all
// remaining objects through.
bool CALCDEFBrowserDlg::PassesFilters(const ALCDEF_ASTEROID& a) const {
  const SETTINGS_ALCDEF_BROWSER& s = m_settings;
  if (s.numberOn && !(a.number >= s.minNumber && a.number <= s.maxNumber)) return false;
  if (s.diameterOn && !InRange(a.diameter, s.minDiameter, s.maxDiameter)) return false;
  if (s.hOn && !InRange(a.h, s.minH, s.maxH)) return false;
  if (s.gOn && !InRange(a.g, s.minG, s.maxG)) return false;
  if (s.albedoOn && !InRange(a.albedo, s.minAlbedo, s.maxAlbedo)) return false;
  if (s.periodOn && !InRange(a.period, s.minPeriod, s.maxPeriod)) return false;
  if (s.amplitudeOn && !InRange(a.amplitude, s.minAmplitude, s.maxAmplitude)) return false;
  if (s.lightCurvesOn && !(a.lightCurves >= s.minLightCurves && a.lightCurves <= s.maxLightCurves)) return false;
  const std::string find(s.findText, strnlen(s.findText, sizeof s.findText));
  if (find.empty()) return true;
  const std::string number = std::to_string(a.number);
  // Whole-word mode compares the complete name, designation or number. Otherwise a part is enough:
  // "43" finds number 433.
  if (s.wholeWord) {
    return strcasecmp(a.name, find.c_str()) == 0 || strcasecmp(a.designation, find.c_str()) == 0 || number == find;
  }
  return ContainsIgnoringCase(a.name, find) || ContainsIgnoringCase(a.designation, find) ||
         ContainsIgnoringCase(number, find);
}

void CALCDEFBrowserDlg::DisplayResults() {
  // m_shown holds raw pointers into the objects of m_objects, so it is emptied before they are
  // destroyed.
  m_shown.clear();
  m_objects.clear();
  FILE* file = std::fopen(BrowserFile("alcdef_browser.csv").c_str(), "rb");
  if (file == nullptr) {
    Log("Unable to open CSV file for reading.");
  } else {
    char line[4096];
    while (std::fgets(line, 4095, file) != nullptr) {
      auto object = std::make_unique<ALCDEF_ASTEROID>();
      // Lines without exactly 16 fields are skipped.
      if (ParseAlcdefIndexLine(line, object.get())) m_objects.push_back(std::move(object));
    }
    std::fclose(file);
  }
  for (const auto& object : m_objects) {
    if (!PassesFilters(*object)) continue;
    m_shown.push_back(object.get());
    // Counts shown objects from 1. SortRows does not renumber, so the Row column keeps the order
    // of the file.
    object->row = static_cast<int32_t>(m_shown.size());
  }
  m_view.RowsChanged();
  Log("Ready.");
  m_view.StartOkTimer();
}

std::string CALCDEFBrowserDlg::CellText(const ALCDEF_ASTEROID& a, const std::string& column) {
  const bool unnumbered = a.number == kAlcdefNoNumber;
  // Without both dates the first, last and span cells all show "---".
  const bool dated = a.first > 0 && a.last > 0;
  if (column == "Row") return std::to_string(a.row);
  if (column == "Num") return unnumbered ? "---" : std::to_string(a.number);
  if (column == "Name") return unnumbered ? "---" : a.name;
  if (column == "Desig") return a.designation;
  if (column == "Diam") return BrowserFormat("%.3f", a.diameter);
  if (column == "H") return BrowserFormat("%.3f", a.h);
  if (column == "G") return BrowserFormat("%.3f", a.g);
  if (column == "Amp") return BrowserFormat("%.3f", a.amplitude);
  if (column == "Albedo") return BrowserFormat("%.4f", a.albedo);
  if (column == "Period") return BrowserFormat("%f", a.period);
  if (column == "NumLC") return std::to_string(a.lightCurves);
  if (column == "First") return dated ? BrowserDate(a.first) : "---";
  if (column == "Last") return dated ? BrowserDate(a.last) : "---";
  if (column == "Span") return dated ? BrowserFormat("%.2f", a.last - a.first) : "---";
  return "";
}

void CALCDEFBrowserDlg::SortRows(const std::string& column, bool ascending) {
  // The sort is stable, so rows with equal values keep the order of an earlier sort by another
  // column.
  std::stable_sort(m_shown.begin(), m_shown.end(), [&](const ALCDEF_ASTEROID* x, const ALCDEF_ASTEROID* y) {
    double vx = 0, vy = 0;
    // Numbers are compared as values because as texts "10.000" would come before "9.000".
    const bool less = NumericColumn(*x, column, &vx) && NumericColumn(*y, column, &vy)
                          ? vx < vy
                          : CellText(*x, column) < CellText(*y, column);
    // Descending order needs its own comparison: the negation of less would be true for equal
    // rows, which std::stable_sort does not permit.
    const bool greater = NumericColumn(*x, column, &vx) && NumericColumn(*y, column, &vy)
                             ? vy < vx
                             : CellText(*y, column) < CellText(*x, column);
    return ascending ? less : greater;
  });
  m_view.RowsChanged();
}

void CALCDEFBrowserDlg::OnImport() {
  const std::vector<int> rows = m_view.SelectedRows();
  if (rows.empty()) {
    Log("No object selected");
    return;
  }
  // With several rows selected only the topmost is imported.
  const int row = *std::min_element(rows.begin(), rows.end());
  // A row outside the list gives null, which becomes an empty path below and ends in the
  // invalid-object message.
  const ALCDEF_ASTEROID* object = row >= 0 && row < static_cast<int>(m_shown.size()) ? m_shown[row] : nullptr;
  if (m_object->busy) {
    Log("Download in progress -- please wait.");
    return;
  }
  const std::string path = object != nullptr ? AlcdefObjectPath(*object) : "";
  if (path.empty()) {
    Log("Invalid asteroid object.");
    return;
  }
  // object cannot be null here, because a null one has already returned with the empty path.
  if (object->lightCurves <= 0) {
    Log("The selected object has no lightcurves available.");
    return;
  }
  Log("Retrieving object...");
  // Objects have their own job, so an index download in progress does not block this one.
  RunDownload(m_object, path, BrowserFile("alcdef_downloaded_object.txt"), 1, "Failed to download object data.");
}

void CALCDEFBrowserDlg::ImportDownloadedObject() {
  // Runs only after a successful object download. Without a photometry window the import ends
  // here, and the downloaded file stays in the data folder.
  CPhotometryDlg* photometry = m_host.ShowPhotometry();
  if (photometry == nullptr) return;
  Log("Ready.");
  photometry->ImportAlcdef(BrowserFile("alcdef_downloaded_object.txt"), false);
}
