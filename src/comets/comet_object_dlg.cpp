// The COBS lookup window's logic.
#include "comets/comet_object_dlg.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <span>

#include "comets/cobs_server.h"
#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/https_transfers.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "core/time_utils.h"
#include "platform/dispatch.h"

using nlohmann::json;

// What the worker of a lookup shares with the window: the busy flag (set and cleared on the main
// thread, so a lookup stays busy until its result is shown) and whether the service answered with
// status 200.
struct CCometObjectDlg::LookupState {
  // Runs one COBS lookup at a time and shows the returned page of observations. StartLookup marks
  // the state busy, clears the tables and sends a worker to fetch the page; the worker writes the
  // answer to the result file and posts MSG_COBS_RESULT, on which the window parses that file,
  // builds entries and rows, and clears the flag. Rows point into the objects held by m_entries,
  // so they must never outlive them. The state is shared by pointer, which lets a worker finish
  // after the window is gone.
  std::atomic<bool> busy{false};
  std::atomic<bool> retrieved{false};
};

namespace {

std::string CometObjectResultPath() { return GetAppDataDir() + "/" + kCometObjectResultFile; }

// A member as the detail table shows it.
std::string JsonMemberText(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) return "";
  const json& v = *it;
  if (v.is_string()) return v.get<std::string>();
  // Tested before the signed case, because the JSON library reports unsigned numbers as integers
  // too, and a value above the int64_t range would come out negative.
  if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_number_float()) {
    char text[512];
    // Always six decimals: 12.5 becomes "12.500000". The buffer holds even the largest double,
    // which needs a little over 300 characters.
    std::snprintf(text, sizeof text, "%f", v.get<double>());
    return text;
  }
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  // Null, arrays and objects show as empty text, the same as a missing member.
  return "";
}

std::string JsonNestedMemberText(const json& object, const char* a, const char* b) {
  const auto it = object.find(a);
  // A parent that is missing, null or not an object gives empty text, so callers need no check of
  // their own.
  return it != object.end() && it->is_object() ? JsonMemberText(*it, b) : "";
}

// An integer member of `info`: a float cut, a boolean 0 or 1, anything else 0.
int JsonInfoInt(const json& info, const char* key) {
  const auto it = info.find(key);
  if (it == info.end()) return 0;
  if (it->is_number_integer()) return static_cast<int>(it->get<int64_t>());
  if (it->is_number_float()) {
    const double v = it->get<double>();
    // Converting a double outside the int range is undefined, so NaN, infinities and anything from
    // 2e9 up in size give 0.
    return std::isfinite(v) && std::fabs(v) < 2e9 ? static_cast<int>(v) : 0;
  }
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  return 0;
}

// The detail rows: key shown and source member (a dot separates a nested member).
struct CobsDetailKey {
  const char* key;
  const char* member;
  const char* nested;  // null for a plain member
};
// The order of this table is the order of the detail rows of every observation.
constexpr CobsDetailKey kCobsDetailKeys[] = {
    {"Obs_Date", "obs_date", nullptr},
    {"Comet_Name", "comet", "name"},
    {"Comet_Full_Name", "comet", "fullname"},
    {"Comet_MPC_Name", "comet", "mpc_name"},
    {"Comet_ICQ_Name", "comet", "icq_name"},
    {"Obs_FirstName", "observer", "first_name"},
    {"Obs_LastName", "observer", "last_name"},
    {"Obs_ICQName", "observer", "icq_name"},
    {"Obs_Assoc", "observer", "association"},
    {"Obs_Country", "observer", "country"},
    {"Location", "location", nullptr},
    {"Obs_Method", "obs_method", "name"},
    {"Obs_Comment", "obs_comment", nullptr},
    {"Magnitude", "magnitude", nullptr},
    {"Mag_Error", "magnitude_error", nullptr},
    {"Mag_Comp_Star", "comparison_star_magnitude", nullptr},
    {"Ref_Catalog", "ref_catalog", "name"},
    {"Inst_Aperture", "instrument_aperture", nullptr},
    {"Inst_Type", "instrument_type", "name"},
    {"Inst_Focal_Ratio", "instrument_focal_ratio", nullptr},
    {"Inst_Power", "instrument_power", nullptr},
    {"Coma_Diameter", "coma_diameter", nullptr},
    {"Tail_Visibility", "tail_visibility", nullptr},
    {"Tail_Length", "tail_length", nullptr},
    {"Tail_Length_Unit", "tail_length_unit", nullptr},
    {"Tail_PA", "tail_pa", nullptr},
    {"Aper_Shape", "photometry_aperture_shape", nullptr},
    {"Aper_Size", "photometry_aperture_size", nullptr},
    {"Aper_Unit", "photometry_aperture_unit", nullptr},
    {"Camera_Name", "camera_type", "name"},
    {"Software_Name", "software_type", "name"},
    {"Image_Correction", "image_correction", nullptr},
    {"Image_Number", "image_number", nullptr},
    {"Image_Coadded", "image_coadded", nullptr},
    {"Pixel_Size_X", "pixel_size_x", nullptr},
    {"Pixel_Size_Y", "pixel_size_y", nullptr},
    {"Pixel_Size_Unit", "pixel_size_unit", nullptr},
    {"Date_Added", "date_added", nullptr},
};
static_assert(std::size(kCobsDetailKeys) == 38);

// The number at characters [from, from + count) of text, like atoi; 0 past its end.
int CobsDatePart(const std::string& text, size_t from, size_t count) {
  // substr throws when the start lies beyond the end, so short or empty dates are caught here.
  if (from >= text.size()) return 0;
  return std::atoi(text.substr(from, count).c_str());
}

}  // namespace

CCometObjectDlg::CCometObjectDlg(CometObjectHost* host, CometObjectView* view)
    : m_pHost(host), m_pView(view), m_state(std::make_shared<LookupState>()) {}

CCometObjectDlg::~CCometObjectDlg() {
  // A lookup still running reports to nobody once the window is gone: Download comes back now.
  if (m_state->busy) m_pHost->OnLookupFinished();
}

void CCometObjectDlg::HandleMessage(int code, int64_t, int64_t) {
  if (code == MSG_COBS_RESULT) OnCobsResult();
}

void CCometObjectDlg::OnInitDialog() {
  m_pView->SetStatus("Ready");
  m_pView->EnablePrevNext(false, false);
}

void CCometObjectDlg::SetCometName(const std::string& name) { m_designation = name.substr(0, 1023); }

bool CCometObjectDlg::IsBusy() const { return m_state->busy; }

void CCometObjectDlg::ClearTables() {
  m_rows.clear();
  m_pView->SetMeasurementRows(m_rows);
  m_pView->SetDetailRows({});
}

void CCometObjectDlg::StartLookup(const std::string& designation, int page) {
  if (m_state->busy) {
    MessageBox("Error", "Processing in progress...please wait.", MessageBoxStyle::kCritical);
    return;
  }
  // Set on the main thread before the dispatch, so no second lookup can slip in before the worker
  // begins.
  m_state->busy = true;
  // substr builds a new string before the assignment, which is why OnPrev and OnNext may pass
  // m_designation itself.
  m_designation = designation.substr(0, 1023);
  m_requestedPage = page;
  m_pView->SetStatus("Retrieving object [" + m_designation + "]...");
  m_pView->EnablePrevNext(false, false);
  ClearTables();
  // The worker takes copies: the window may close, or start another lookup, while it waits.
  const CobsServerDefaults server = GetCobsServerDefaults();
  // The designation is one query value: "&" or "#" in it cannot change the query.
  const std::string url = server.baseUrl + "/api/obs_list.api?format=json&des=" + EscapeQueryValue(m_designation) +
                          "&obs_type=C&exclude_faint=true&exclude_not_accurate=true&exclude_issue=true&page=" +
                          std::to_string(page);
  const std::shared_ptr<LookupState> state = m_state;
  // The worker gets a handle in place of the window's own pointer, since the window may be
  // destroyed while the request waits.
  const WndHandle self(this);
  platform::DispatchAsync([url, server, state, self] {
    int len = 0, status = 0;
    const char* headerField = server.headerName.empty() ? nullptr : server.headerName.c_str();
    char* body = HttpGetToMemory(url.c_str(), &len, &status, server.headerValue.c_str(), headerField, false);
    // Any other status leaves the result file as it was; ShowCobsResult does not read it then,
    // because retrieved is false.
    if (body != nullptr && status == 200) {
      WriteFileAtomic(CometObjectResultPath(),
                      std::span(reinterpret_cast<const uint8_t*>(body), static_cast<size_t>(len)));
    }
    delete[] body;
    // Stored before the message is posted, so the main thread reads the outcome of this lookup and
    // not of the one before.
    state->retrieved = status == 200;
    self.Deliver(MessageEnvelope::Plain(MSG_COBS_RESULT, 0, 0), MessageDelivery::kPost);
  });
}

void CCometObjectDlg::OnCobsResult() {
  ShowCobsResult();
  // Cleared here, after ShowCobsResult has returned, so each of its early returns ends the lookup
  // as well.
  m_state->busy = false;
}

void CCometObjectDlg::ShowCobsResult() {
  // Comes before the checks, so the lookup window gets its Download button back on failure too.
  m_pHost->OnLookupFinished();
  if (!m_state->retrieved) {
    m_pView->SetStatus("Unable to retrieve object from COBS website.");
    return;
  }
  // The rows were emptied when the lookup started, so none of them points at the entries dropped
  // here.
  m_entries.clear();
  std::ifstream in(CometObjectResultPath(), std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.is_open() || !ParseResult(text)) {
    m_entries.clear();
    m_pView->SetStatus("Unable to parse comet information.");
    return;
  }
  m_rows.clear();
  AddRows();
  m_pView->SetMeasurementRows(m_rows);
  m_pView->SetDetailRows({});
  char status[64];
  std::snprintf(status, sizeof status, "Page %i of %i", m_page, m_pages);
  m_pView->SetStatus(status);
  // On page 1 of 3 only Next is enabled, on page 3 of 3 only Previous.
  m_pView->EnablePrevNext(m_page >= 2, m_page < m_pages);
  ShowWindow(true);
}

bool CCometObjectDlg::ParseResult(const std::string& text) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // line tests.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) return false;
  if (!root.is_object()) return true;
  // A reply with a "code" member is treated as an error report: the user gets a message box, and
  // false makes the caller drop the entries and set its failure status.
  if (root.contains("code")) {
    MessageBox("Error", "Unable to retrieve the specified object.", MessageBoxStyle::kCritical);
    return false;
  }
  const auto info = root.find("info");
  // Without an info object the page numbers keep their earlier values; inside one, a missing
  // member becomes 0.
  if (info != root.end() && info->is_object()) {
    m_page = JsonInfoInt(*info, "page");
    m_pages = JsonInfoInt(*info, "pages");
    m_start = JsonInfoInt(*info, "start");
    m_end = JsonInfoInt(*info, "end");
    m_recordsTotal = JsonInfoInt(*info, "recordsTotal");
  }
  const auto objects = root.find("objects");
  if (objects != root.end() && objects->is_array()) {
    for (const json& o : *objects) {
      if (o.is_object()) AddEntry(o);
    }
  }
  return true;
}

void CCometObjectDlg::AddEntry(const json& o) {
  auto entry = std::make_unique<COBS_OBS_ENTRY>();
  for (const CobsDetailKey& k : kCobsDetailKeys) {
    // Absent members still add a row with empty text, so each observation has the same rows in the
    // same places.
    entry->details.emplace_back(k.key, k.nested ? JsonNestedMemberText(o, k.member, k.nested)
                                                : JsonMemberText(o, k.member));
  }
  entry->observer = JsonNestedMemberText(o, "observer", "icq_name");
  entry->comet = JsonNestedMemberText(o, "comet", "fullname");
  // Goes through the text form, so a magnitude sent as a number or as a string both work; a
  // missing one becomes 0.
  entry->magnitude = std::atof(JsonMemberText(o, "magnitude").c_str());
  // YYYY-MM-DD hh:mm:ss at fixed positions.
  const std::string date = JsonMemberText(o, "obs_date");
  double jd = 0;
  // For "2024-05-01 12:01:00" the parts start at 0, 5, 8, 11, 14 and 17. A date without a time
  // reads as 00:00:00. The seconds are the last argument, after the output pointer.
  CalendarToJD(CobsDatePart(date, 0, 4), CobsDatePart(date, 5, 2), CobsDatePart(date, 8, 2), CobsDatePart(date, 11, 2),
               CobsDatePart(date, 14, 2), &jd, CobsDatePart(date, 17, 2));
  JDToUnixTime(&entry->time, jd);
  m_entries.push_back(std::move(entry));
}

void CCometObjectDlg::AddRows() {
  // Newest first; observations with equal times keep the order in which the service sent them.
  std::stable_sort(m_entries.begin(), m_entries.end(),
                   [](const auto& a, const auto& b) { return a->time > b->time; });
  for (size_t i = 0; i < m_entries.size(); ++i) {
    COBS_OBS_ENTRY& e = *m_entries[i];
    e.index = static_cast<int>(i);
    // The time came from whole seconds: rounding drops the Julian date's round-off, which would
    // otherwise show 12:00:59 for 12:01:00.
    int year, month, day, hour, minute, second;
    SplitUnixTime(FloorUnixSeconds(e.time + 0.5), &year, &month, &day, &hour, &minute, &second);
    char date[64];
    std::snprintf(date, sizeof date, "%i-%02i-%02i %02i:%02i:%02i", year, month, day, hour, minute, second);
    // The number shown continues across pages: with m_start 51, the third row gets 53. The pointer
    // stays good because each entry is allocated on its own and does not move with the vector.
    m_rows.push_back({m_start + e.index, e.time, date, e.magnitude, e.observer, &e});
  }
}

void CCometObjectDlg::ShowDetails(int row) {
  // Rows are built in the order of m_rows, so the view's row number is used as the index; -1 or a
  // stale number is ignored.
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
  m_pView->SetDetailRows(m_rows[row].entry->details);
}

void CCometObjectDlg::OnPrev() {
  // Never goes below 1. ParseResult later replaces m_page with the page the service reports.
  m_page = std::max(1, m_page - 1);
  m_requestedPage = m_page;
  StartLookup(m_designation, m_requestedPage);
}

void CCometObjectDlg::OnNext() {
  // Capped at the page count: from page 3 of 3 the same page is requested again.
  m_page = std::min(m_pages, m_page + 1);
  m_requestedPage = m_page;
  StartLookup(m_designation, m_requestedPage);
}
