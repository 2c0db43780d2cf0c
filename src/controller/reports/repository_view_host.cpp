/*
 * Replaces the text of the existing-observations window with the content of one file and, when
 * fitOrbit is set, starts the orbit computation once that text is in place.
 */
#include "controller/reports/repository_view_host.h"

#include "controller/app_core.h"
#include "reports/existing_observations_dlg.h"

void AppCoreRepositoryViewHost::ShowInExistingObservations(const std::string& path, bool fitOrbit) {
  if (g_pAppCore == nullptr) return;
  g_pAppCore->ShowExistingObservations(true);
  CExistingObservationsDlg* dlg = g_pAppCore->GetDlgExistingObservations();
  if (dlg == nullptr) return;
  dlg->ClearText();
  dlg->AppendFile(path);
  if (fitOrbit) dlg->OnComputeOrbit();
}
