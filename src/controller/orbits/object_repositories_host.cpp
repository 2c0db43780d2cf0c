// The repository windows' hosts and modal runs over the controller.
#include "controller/orbits/object_repositories_host.h"

#include "controller/app_core.h"
#include "controller/app_core/shared_hosts.h"
#include "core/window_controller_link.h"
#include "orbits/add_repo_prompt.h"
#include "orbits/object_repositories_dlg.h"
#include "reports/existing_observations_dlg.h"
#include "reports/repository_view_dlg.h"

// Runs the repository windows modally and starts downloads through the existing-observations
// window. Each run hands RunModalWindow a callback that reads the results out of the window, and
// where the window needs a mode, another that sets it up first. The callbacks write straight into
// the caller's outputs and locals by reference, which holds because the run ends before the
// function returns.
bool SelectRepositories(int mode, std::vector<REPOSITORY_RECORD>* selection, std::string* chosenFile) {
  if (g_pAppCore == nullptr) return false;
  // Set only when the second callback found the window's logic. Success needs this as well as the
  // confirmation, so true means that the outputs asked for were filled.
  bool collected = false;
  const bool confirmed = g_pAppCore->RunModalWindow(
      "WndObjectRepositories",
      [&](WindowControllerLink& wnd) {
        if (auto* logic = wnd.Logic().As<CObjectRepositoriesDlg>()) {
          logic->SetMode(mode);
          // Comes after SetMode, because it acts on the mode stored there.
          logic->ApplyMode();
        }
      },
      [&](WindowControllerLink& wnd) {
        const auto* logic = wnd.Logic().As<CObjectRepositoriesDlg>();
        if (logic == nullptr) return;
        collected = true;
        // Either output may be null when the caller has no use for it.
        if (selection) *selection = logic->GetSelection();
        if (chosenFile) *chosenFile = logic->GetChosenFile();
      });
  return confirmed && collected;
}

// Returns 1 when the view was confirmed and 0 when it was cancelled or there is no controller. The
// chosen file is optional; it is written only if the view's logic is found, so the caller should
// give the string a known value beforehand.
int ShowRepositoryView(int mode, const std::string& folder, std::string* chosen) {
  if (g_pAppCore == nullptr) return 0;
  const bool confirmed = g_pAppCore->RunModalWindow(
      "WndRepositoryView",
      [&](WindowControllerLink& wnd) {
        if (auto* logic = wnd.Logic().As<CRepositoryViewDlg>()) logic->Open(mode, folder);
      },
      [&](WindowControllerLink& wnd) {
        if (const auto* logic = wnd.Logic().As<CRepositoryViewDlg>(); logic && chosen) *chosen = logic->GetChosenFile();
      });
  return confirmed ? 1 : 0;
}

bool AppCoreObjectRepositoriesHost::RunAddRepository(std::string* name, std::string* path) {
  // No setup callback is needed here. The results are read from the window object itself, hence
  // the cast to AddRepoPrompt instead of a look-up of its logic. Name and path must not be null.
  return g_pAppCore && g_pAppCore->RunModalWindow("WndAddRepo", nullptr, [&](WindowControllerLink& wnd) {
    if (const auto* prompt = dynamic_cast<const AddRepoPrompt*>(&wnd)) {
      *name = prompt->getName();
      *path = prompt->getPath();
    }
  });
}

int AppCoreObjectRepositoriesHost::RunRepositoryView(int mode, const std::string& folder, std::string* chosen) {
  return ShowRepositoryView(mode, folder, chosen);
}

namespace {

// The existing-observations window's logic, its window created hidden when it is not open.
CExistingObservationsDlg* ExistingObservationsLogic() {
  if (g_pAppCore == nullptr) return nullptr;
  if (CExistingObservationsDlg* dlg = g_pAppCore->GetDlgExistingObservations()) return dlg;
  g_pAppCore->ShowExistingObservations(false);
  // Asked for a second time because the call above may have created the window. The result can
  // still be null, which both callers test.
  return g_pAppCore->GetDlgExistingObservations();
}

}  // namespace

void AppCoreObjectRepositoriesHost::StartConfirmationDownload() {
  if (CExistingObservationsDlg* dlg = ExistingObservationsLogic()) dlg->DownloadNEOCPPages();
}

void AppCoreObjectRepositoriesHost::StartElementUpdate() {
  if (CExistingObservationsDlg* dlg = ExistingObservationsLogic()) dlg->UpdateNEOCPElements();
}
