// The repositories window, the repository view and the modal runs of both over the controller.
#pragma once

#include <string>
#include <vector>

#include "orbits/object_repositories.h"
#include "orbits/object_repositories_host.h"
#include "reports/repository_view_dlg.h"

// Runs the repositories window modally in `mode` (0: repositories, 1: a file); true after OK, with
// the selected entries (mode 0) or the chosen file (mode 1).
bool SelectRepositories(int mode, std::vector<REPOSITORY_RECORD>* selection, std::string* chosenFile);
// Runs the repository view modally on `folder` (1: choosing a file, 0: browsing); returns its
// code with the chosen file in *chosen.
int ShowRepositoryView(int mode, const std::string& folder, std::string* chosen);

class AppCoreObjectRepositoriesHost : public ObjectRepositoriesHost {
 public:
  bool RunAddRepository(std::string* name, std::string* path) override;
  int RunRepositoryView(int mode, const std::string& folder, std::string* chosen) override;
  void StartConfirmationDownload() override;
  void StartElementUpdate() override;
};

class AppCoreRepositoryViewHost : public RepositoryViewHost {
 public:
  void ShowInExistingObservations(const std::string& path, bool fitOrbit) override;
};
