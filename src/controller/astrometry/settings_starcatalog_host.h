// AppCoreStarCatalogSettingsHost: the star-catalogue settings window's way to the controller's
// star-catalogue manager, its image list and the filter-translator window.
#pragma once

#include "astrometry/settings_starcatalog_host.h"

class AppCoreStarCatalogSettingsHost : public StarCatalogSettingsHost {
 public:
  StarCatalog* GetStarCatalog() override;
  void RefreshImageManagerList() override;
  void ShowFilterTranslator() override;
};
