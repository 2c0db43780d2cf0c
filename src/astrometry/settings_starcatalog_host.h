// What the star-catalogue settings window asks of the rest of the program: the star-catalogue
// manager that re-reads the settings after OK, the image list that shows the catalogue's bands,
// and the filter-translator window. The controller implements it; tests give their own.
#pragma once

class StarCatalog;

class StarCatalogSettingsHost {
 public:
  virtual ~StarCatalogSettingsHost() = default;
  // The program's star-catalogue manager; null when there is none.
  virtual StarCatalog* GetStarCatalog() = 0;
  // Redraws the image manager's list when it is open.
  virtual void RefreshImageManagerList() = 0;
  // Opens the filter-translator window.
  virtual void ShowFilterTranslator() = 0;
};
