// AppCoreRepositoryViewHost: the repository view's host over the controller.
#pragma once

#include "reports/repository_view_dlg.h"

class AppCoreRepositoryViewHost : public RepositoryViewHost {
 public:
  void ShowInExistingObservations(const std::string& path, bool fitOrbit) override;
};
