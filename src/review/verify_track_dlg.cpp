// The verify-track window's observation logic: settings, busy state, the job's completion and
// the start of an observation job for the ADES list.
#include "review/verify_track_dlg.h"

#include <cctype>
#include <cstring>
#include <string>

#include "core/app_core.h"
#include "core/message_box.h"
#include "core/message_codes.h"
#include "orbits/obj_known.h"
#include "reports/obs_list_ades_dlg.h"
#include "review/tracklet_counter.h"

namespace {

constexpr size_t kIdentSize = 50;

void Alert(const char* text) { MessageBox("Error", text, MB_STYLE_CRITICAL); }

// Digits and the letters D, I and P of a number text.
std::string NormalizedNumber(const char* text) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (std::isdigit(c) || c == 'D' || c == 'I' || c == 'P') out += static_cast<char>(c);
  }
  return out;
}

// Letters, digits, '-' and '/' of a name text, with single blanks between words.
std::string NormalizedName(const char* text) {
  std::string out;
  bool blank = false;
  for (const char* p = text; *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (std::isalnum(c) || c == '-' || c == '/') {
      if (blank && !out.empty()) out += ' ';
      out += static_cast<char>(c);
      blank = false;
    } else if (c == ' ') {
      blank = true;
    }
  }
  return out;
}

void CopyText(char* out, size_t size, const std::string& text) {
  VerifyTrack::CopyBoundedText(out, size, text.c_str());
}

}  // namespace

CVerifyTrackDlg::CVerifyTrackDlg() : m_control(std::make_shared<ObservationJobControl>()) {
  LoadSettingsVerifyTrackObs(m_settings);
}

CVerifyTrackDlg::~CVerifyTrackDlg() { m_control->cancel = true; }

void CVerifyTrackDlg::HandleMessage(int code, int64_t wParam, int64_t lParam) {
  (void)lParam;
  if (code == MSG_TRACK_OBSERVATIONS) OnObservationsDone(TakeMessageObject<OBSERVATION_JOB>(wParam));
}

void CVerifyTrackDlg::SaveSettings() { SaveSettingsVerifyTrackObs(m_settings); }

void CVerifyTrackDlg::SetBusy(bool busy) {
  m_control->cancel = false;
  m_bBusyShown = busy;
}

void CVerifyTrackDlg::OnObservationsDone(std::unique_ptr<OBSERVATION_JOB> job) {
  SetBusy(false);
  if (job == nullptr || job->mode == kObservationModePhotometry || g_pAppCore == nullptr) return;
  CObsListADESDlg* list = g_pAppCore->GetDlgObsListADES();
  if (list == nullptr) return;
  for (const ObservationPtr& entry : job->observations) {
    CopyText(entry->permID, kObsTextSize, job->permID);
    CopyText(entry->provID, kObsTextSize, job->provID);
    CopyText(entry->trkSub, kObsTextSize, job->trkSub);
    list->AddEntry(*entry, job->known != 0);
  }
  list->RefreshTable();
}

namespace VerifyTrack {

bool TrackObjectIdent(const IMG_TRACK& track, char* number, char* name, size_t size) {
  std::memset(number, 0, size);
  std::memset(name, 0, size);
  if (track.knownObject == nullptr) return false;
  CopyText(number, size, NormalizedNumber(track.knownObject->number));
  CopyText(name, size, NormalizedName(track.knownObject->name));
  return true;
}

bool IsProvisionalDesignationText(const char* text) {
  const size_t n = std::strlen(text);
  auto digitsThenBlank = [&](size_t at) {
    for (size_t i = at; i < at + 4; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return text[at + 4] == ' ';
  };
  if (n >= 6 && digitsThenBlank(0)) return true;
  return n >= 8 && text[1] == '/' && digitsThenBlank(2);
}

bool AddToADESReport(CVerifyTrackDlg* dialog, bool automatic) {
  if (dialog == nullptr || g_pAppCore == nullptr) return false;
  if (g_pAppCore->GetImage(0) == nullptr) {
    Alert("VerifyTrack::AddToADESReport: GetImgFromIdx(0) returned NULL");
    return false;
  }
  const IMG_TRACK* track = dialog->GetCurrentTrack();
  if (track == nullptr) {
    Alert("VerifyTrack::AddToADESReport: m_pCurTrack is NULL");
    return false;
  }
  char permID[kIdentSize], provID[kIdentSize], trkSub[kIdentSize] = {};
  const bool known = TrackObjectIdent(*track, permID, provID, kIdentSize);
  if (automatic) {
    if (!IsProvisionalDesignationText(provID)) provID[0] = '\0';
    CopyText(trkSub, kIdentSize, NextTrackletName());
  }
  g_pAppCore->ShowObsListADES();
  if (g_pAppCore->GetDlgObsListADES() == nullptr) return false;
  const bool keepStacks = dialog->GetSettings().photometryMethod == kPhotometryHighestAccuracy;
  return CreateObservations(dialog, nullptr, nullptr, track, dialog->GetNumObservations(), permID, provID, trkSub,
                            known, dialog, kObservationModeADES, keepStacks) != nullptr;
}

}  // namespace VerifyTrack
