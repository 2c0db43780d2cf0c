// Running the find-track dialogs.
#include "controller/find_track_dialogs.h"

#include "controller/app_core.h"
#include "core/window_controller_link.h"
#include "review/find_track_radec_dlg.h"
#include "review/find_track_xy_dlg.h"

namespace {

// Runs the window modally and copies its logic's record once it is confirmed.
template <class Dlg, class Record>
bool AskFindTrack(const char* window, Record* settings) {
  // Both find-track windows run through this one template, whose type arguments choose the logic
  // class and the record. The record is copied in the callback, where the window's logic can be
  // reached.
  if (g_pAppCore == nullptr) return false;
  bool collected = false;
  const bool confirmed = g_pAppCore->RunModalWindow(window, nullptr, [&](WindowControllerLink& wnd) {
    const auto* logic = wnd.Logic().As<Dlg>();
    if (logic == nullptr) return;
    collected = true;
    *settings = logic->GetSettings();
  });
  // Confirmation alone is not enough: if the logic was not of type Dlg, settings was never filled.
  return confirmed && collected;
}

}  // namespace

bool AskFindTrackXY(SETTINGS_FIND_TRACK_XY* settings) {
  return AskFindTrack<CFindTrackXYDlg>("WndFindTrackXY", settings);
}

bool AskFindTrackRADEC(SETTINGS_FIND_TRACK_RADEC* settings) {
  return AskFindTrack<CFindTrackRADECDlg>("WndFindTrackRADEC", settings);
}
