// The repositories window, the repository view and the modal runs of both over the controller.
#pragma once

#include <string>
#include <vector>

#include "controller/app_core/shared_hosts.h"
#include "orbits/object_repositories.h"
#include "orbits/object_repositories_host.h"

class AppCoreObjectRepositoriesHost : public ObjectRepositoriesHost {
 public:
  bool RunAddRepository(std::string* name, std::string* path) override;
  int RunRepositoryView(int mode, const std::string& folder, std::string* chosen) override;
  void StartConfirmationDownload() override;
  void StartElementUpdate() override;
};
