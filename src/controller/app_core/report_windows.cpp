// The controller's operations on the observation list, report and ADES label windows.
#include <algorithm>
#include <cstring>
#include <string>

#include "controller/app_core.h"
#include "controller/reports/report_host.h"
#include "core/window_controller_link.h"
#include "platform/main_thread.h"
#include "reports/label_ades_dlg.h"
#include "reports/obs_list_ades_dlg.h"
#include "reports/report_ades_dlg.h"
#include "reports/report_dlg.h"
#include "reports/report_parameters_prompt.h"
#include "satellites/report_iod_dlg.h"

namespace {

// Copies a dialog text back into a caller's 50-byte text, cut to fit.
void CopyLabelBack(char* out, const std::string& text) {
  const size_t n = std::min(text.size(), kLabelPresetMax);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace

// File > "Load Observations...": the observation list's window, opened when needed and brought to
// the front, loads the observation file the chooser picks.
void CAppCore::LoadObservationsFile() {
  CObsListADESDlg* list = GetDlgObsListADES();
  if (list == nullptr) {
    ShowObsListADES();
    list = GetDlgObsListADES();
  }
  if (list == nullptr) return;
  list->ShowWindow(true);
  const std::string path = ChooseFilePath("obs", "Observation Files");
  if (!path.empty()) list->LoadFromObsFile(path);
}

// Tools > "Report (MPC 1992)" / "Report (ADES)": the observation list's report when the list
// holds observations (a writer that cannot write it says why), else the empty window.
void CAppCore::ShowToolsReport(bool ades) {
  AppCoreReportHost reportHost(*this);
  if (!ConfirmReportParameters(reportHost)) return;
  if (CObsListADESDlg* list = GetDlgObsListADES(); list != nullptr && !list->GetEntries().empty()) {
    if (ades) {
      list->GenerateADESReport();
    } else {
      list->GenerateMPC1992Report();
    }
    return;
  }
  if (ades) {
    ShowCatalogWindow("WndReportADES", true);
  } else {
    ShowCatalogWindow("WndReport", true);
  }
}

// The ADES label dialog, modal, over the three texts (50 bytes each, edited in place); true when
// the user confirmed with OK. Any thread: it runs on the main thread.
bool CAppCore::RunLabelADESDialog(char* permID, char* provID, char* trkSub, bool disableAutoIncrement) {
  std::string perm = permID, prov = provID, track = trkSub;
  const bool confirmed = RunModalWindow(
      "WndLabelADES",
      [&](WindowControllerLink& wnd) {
        CLabelADESDlg* dlg = wnd.Logic().As<CLabelADESDlg>();
        if (dlg == nullptr) return;
        dlg->SetPresets(perm.c_str(), prov.c_str());
        dlg->SetPresetTrackID(track.c_str());
        dlg->DisableAutoIncrement(disableAutoIncrement);
        dlg->Open();
      },
      [&](WindowControllerLink& wnd) {
        if (const CLabelADESDlg* dlg = wnd.Logic().As<CLabelADESDlg>()) {
          perm = dlg->GetPermID();
          prov = dlg->GetProvID();
          track = dlg->GetTrackID();
        }
      });
  CopyLabelBack(permID, perm);
  CopyLabelBack(provID, prov);
  CopyLabelBack(trkSub, track);
  return confirmed;
}

// The MPC 1992 report window's logic, null while it is not open.
CReportDlg* CAppCore::GetDlgReport() { return WindowLogic<CReportDlg>("WndReport"); }

// Shows the report window of the format (REPORT_FORMAT_*) with the file loaded; false when the
// window cannot be had.
bool CAppCore::OpenReportWindowWithFile(int format, const std::string& path) {
  bool shown = false;
  platform::RunOnMainSync([&] {
    if (format == REPORT_FORMAT_IOD) {
      ShowCatalogWindow("WndReportIOD", true);
      CReportIODDlg* report = WindowLogic<CReportIODDlg>("WndReportIOD");
      if (report == nullptr) return;
      report->LoadReportText(path);
      shown = true;
      return;
    }
    CReportTextDlg* dlg = nullptr;
    if (format == REPORT_FORMAT_ADES) {
      ShowCatalogWindow("WndReportADES", true);
      dlg = WindowLogic<CReportADESDlg>("WndReportADES");
    } else {
      ShowCatalogWindow("WndReport", true);
      dlg = GetDlgReport();
    }
    if (dlg == nullptr) return;
    dlg->SetReportPath(path);
    dlg->LoadReport();
    shown = true;
  });
  return shown;
}
