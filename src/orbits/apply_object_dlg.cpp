// The apply-object window's logic: the search, the applying and the store's messages.
#include "orbits/apply_object_dlg.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <memory>

#include "core/message_box.h"
#include "core/message_codes.h"
#include "orbits/chosen_object_file.h"
#include "orbits/element_columns.h"
#include "orbits/findorb_client.h"
#include "orbits/known_objects_csv.h"
#include "orbits/mpcorb.h"

namespace {

// Finds known objects in the element store and turns the chosen one into an ephemeris job. A
// search fills m_matches with pointers to the store's own records, selecting a row copies its
// texts into the number and name, and applying writes the record and queues the job. The pointers
// hold only while the store keeps its records, so m_matchesRemovalCount remembers the store's
// state at the search and DropStaleRows() must run before a row is used. The store reports the end
// of a load through HandleMessage().
std::string ApplyObjectCut(const std::string& text) { return text.substr(0, kApplyObjectTextMax); }

bool ApplyObjectError(const char* text) {
  MessageBox("Error", text, MessageBoxStyle::kCritical);
  return false;
}

std::string ApplyObjectLowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

int64_t GetPureNumber(std::string_view text) {
  constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
  int64_t value = 0;
  int digits = 0;
  for (const char c : text) {
    if (c == ' ' || c == '(' || c == ')') continue;
    if (!std::isdigit(static_cast<unsigned char>(c)) || digits == 31) break;
    ++digits;
    const int d = c - '0';
    // Tests before multiplying, so the sum cannot overflow. With 922337203685477580 so far, a 7
    // still fits and gives exactly kTop, while an 8 lowers the limit to 922337203685477579 and the
    // value is held at kTop. Once there, further digits leave it there.
    value = value > (kTop - d) / 10 ? kTop : value * 10 + d;
  }
  return value;
}

CApplyObjectDlg::CApplyObjectDlg(ApplyObjectHost& host, ApplyObjectView& view) : m_host(host), m_view(view) {}

CApplyObjectDlg::~CApplyObjectDlg() = default;

void CApplyObjectDlg::HandleMessage(int code, int64_t /*wParam*/, int64_t lParam) {
  if (code != MSG_MPCORB_LOADED) return;
  // Runs for a failed load too, since the rows found earlier may point to records that are gone.
  DropStaleRows();
  if (lParam == kMpcorbLoadFinished) {
    m_view.EnableControls(true);
  } else {
    MessageBox("Error", "Unable to load known objects", MessageBoxStyle::kCritical);
  }
}

void CApplyObjectDlg::LoadObjects() {
  MPCORB* store = m_host.GetElementStore();
  if (store == nullptr) return;
  // Ownership is taken before BeginLoad(), so this object is already the store's owner when the
  // load reports its result.
  store->SetOwnerWnd(this);
  if (store->CountElements(-1) == 0) {
    store->BeginLoad(false);
  } else {
    m_view.EnableControls(true);
  }
  m_timerCheckStore.Start(0.5, true, [this] { DropStaleRows(); });
}

void CApplyObjectDlg::DropStaleRows() {
  if (m_matches.empty()) return;
  const MPCORB* store = m_host.GetElementStore();
  // Rows survive only if the store exists, is not loading and has the removal count noted at the
  // search. The pointers themselves are not read here, as they may already dangle.
  if (store != nullptr && !store->IsLoading() && store->GetRemovalCount() == m_matchesRemovalCount) return;
  m_matches.clear();
  m_view.ReloadTable();
}

void CApplyObjectDlg::UpdateObjectNumberNameDesig() {
  m_number = ApplyObjectCut(m_view.GetNumberText());
  m_name = ApplyObjectCut(m_view.GetNameText());
}

bool CApplyObjectDlg::RefreshFoundObjects(bool byNumber) {
  UpdateObjectNumberNameDesig();
  MPCORB* store = m_host.GetElementStore();
  std::vector<const OBJ_KNOWN*> matches;
  if (byNumber) {
    if (m_number.empty()) return ApplyObjectError("Please specify an object number.");
    const int64_t number = GetPureNumber(m_number);
    // Zero must be refused: GetPureNumber() also gives 0 for a text without digits, so a search
    // for 0 would match every record that has no number.
    if (number <= 0) return ApplyObjectError("Invalid object number.");
    // While the store is loading its records are not touched; the search then succeeds with an
    // empty table.
    if (store != nullptr && !store->IsLoading()) {
      for (const OBJ_KNOWN& record : store->GetElements()) {
        if (GetPureNumber(KnownObjectNumberText(record)) == number) matches.push_back(&record);
      }
    }
  } else {
    if (m_name.empty()) return ApplyObjectError("Please specify an object name.");
    const std::string wanted = ApplyObjectLowerCase(m_name);
    if (store != nullptr && !store->IsLoading()) {
      for (const OBJ_KNOWN& record : store->GetElements()) {
        if (matches.size() >= kApplyObjectMaxNameMatches) break;
        // A match anywhere in the name counts, with case ignored: "eres" finds "Ceres".
        if (ApplyObjectLowerCase(TrimBlanks(KnownObjectNameText(record))).find(wanted) != std::string::npos) {
          matches.push_back(&record);
        }
      }
    }
  }
  // Reached only after the input was accepted, so an error above leaves the old rows together with
  // their old removal count. The two must change together.
  m_matches = std::move(matches);
  m_matchesRemovalCount = store != nullptr ? store->GetRemovalCount() : 0;
  m_view.ReloadTable();
  return true;
}

void CApplyObjectDlg::OnRowSelected(int row) {
  // Dropping first empties m_matches if the rows are stale, and the range check below then rejects
  // the row instead of following a dead pointer.
  DropStaleRows();
  if (row < 0 || row >= static_cast<int>(m_matches.size())) return;
  const OBJ_KNOWN& record = *m_matches[static_cast<size_t>(row)];
  m_number = ApplyObjectCut(KnownObjectNumberText(record));
  m_name = ApplyObjectCut(KnownObjectNameText(record));
  m_view.SetNumberAndName(m_number, m_name);
  SetApplyOption(kApplyOptionSelected);
}

void CApplyObjectDlg::SetApplyOption(int option) {
  // Any value other than kApplyOptionFromObservations falls back to the selected object, so
  // m_applyOption holds one of the two options.
  m_applyOption = option == kApplyOptionFromObservations ? kApplyOptionFromObservations : kApplyOptionSelected;
  m_view.ShowApplyOption(m_applyOption);
}

void CApplyObjectDlg::SetObjectNumberNameDesig(const std::string& number, const std::string& name,
                                               const std::string& desig) {
  m_number = ApplyObjectCut(number);
  m_name = ApplyObjectCut(name);
  m_desig = ApplyObjectCut(desig);
  m_view.SetNumberAndName(m_number, m_name);
}

void CApplyObjectDlg::ApplySelectedObject() {
  if (m_applyOption == kApplyOptionFromObservations) {
    if (m_reqAttach == kEphemerisPhotometry) {
      MessageBox("Info", "Please choose \"Ephemeris->Attach to Photometry\" from the desired orbit window.",
                 MessageBoxStyle::kInfo);
    } else {
      MessageBox("Info", "Please choose \"Ephemeris->Attach to Image Viewer\" from the desired orbit window.",
                 MessageBoxStyle::kInfo);
    }
    m_host.ShowExistingObservations();
    return;
  }
  // The timer checks only at intervals, so the rows are checked again right before one is used.
  DropStaleRows();
  const int row = m_view.FirstSelectedRow();
  if (row < 0 || row >= static_cast<int>(m_matches.size())) {
    ApplyObjectError("No object selected.");
    return;
  }
  ApplyChosenObject(m_matches[static_cast<size_t>(row)]);
}

bool CApplyObjectDlg::ApplyChosenObject(const OBJ_KNOWN* record) {
  ApplyObjectPhotometry* photometry = m_host.GetPhotometry();
  if (record == nullptr) return ApplyObjectError("ApplyObject: Invalid object returned.");
  // Photometry without its window would have no sets to attach to: nothing is written or queued.
  if (m_reqAttach == kEphemerisPhotometry && photometry == nullptr) {
    return ApplyObjectError("Photometry window is not open.");
  }
  // A copy, so the steps below do not depend on the store keeping the record that the pointer
  // leads to.
  const OBJ_KNOWN chosen = *record;
  WriteChosenObject(chosen);
  auto job = std::make_unique<EPHEMERIS_JOB>();
  if (m_reqAttach == kEphemerisPhotometry) {
    photometry->FillEphemerisRequests(*job);
    // The sets get the window's kept texts, already cut to kApplyObjectTextMax, rather than texts
    // read from the record again.
    photometry->SetSelectedSetsObject(m_number, m_name);
  }
  FindOrbClient::FillEphemerisJobFromObject(job.get(), chosen);
  // Every destination other than photometry is queued as a viewer job.
  job->kind = m_reqAttach == kEphemerisPhotometry ? kEphemerisPhotometry : kEphemerisViewer;
  return m_host.QueueEphemerisJob(std::move(job));
}
