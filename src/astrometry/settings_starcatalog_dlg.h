// CSettingsStarCatalogDlg, the logic of the star-catalogue settings window: it edits a private copy
// of the star-catalogue settings through the state of the window's controls (lists, selections,
// check marks, enabling, texts), validates it and, on OK only, writes it and has the
// star-catalogue manager re-read it. Main thread.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "astrometry/settings_starcatalog.h"
#include "core/wnd.h"

class StarCatalogSettingsHost;

// The window's controls as the logic sets them. The window shows them and writes back what the
// user types into the text fields; every other change goes through the logic's actions.
struct StarCatalogControls {
  // First tab: pop-up items and the selected item (-1: none).
  std::vector<std::string> catalogItems, bandItems, filterItems, serverItems;
  int catalog = -1, band = -1, filter = -1, server = -1;
  std::string magMin, magMax, region, regionLabel;
  bool loadAuto = false, exclude = false, select = false, autoMatch = false, online = false;
  bool magEnabled = false, regionEnabled = false, onlineEnabled = false, serverEnabled = false;
  bool filterTranslatorEnabled = false;
  // The folder field of each catalogue tab, by kind.
  std::array<std::string, kCatalogKindCount> folders;
  // Advanced tab.
  bool use3rdOrder = false, invalidatePlateSolution = false, minRequiredCheck = false;
  bool localAstrometry = false, fallback = false, zeroPtGlobal = false;
  bool fallbackEnabled = false;
  std::string minRequired;
};

class CSettingsStarCatalogDlg : public CWnd {
 public:
  // host: not owned, outlives the object; null gives a window whose OK only writes the file.
  explicit CSettingsStarCatalogDlg(StarCatalogSettingsHost* host);

  void HandleMessage(int, int64_t, int64_t) override {}

  // Reads the settings file into the private record (defaults when it cannot be read) and fills
  // every control from it.
  void InitControls();
  void FillCatalogList();
  // The kind's bands with its default item selected.
  void FillBandList();
  void FillFilterList();
  void FillServerList();
  void FillValues();
  // Only UCAC4 and Gaia DR2 can be queried online: for the other kinds online is cleared and its
  // box and the server pop-up disabled.
  void UpdateOnlineAvailability();
  void UpdateAdvancedTab();
  void SetRegionLabel(int size);

  // Actions of the controls.
  void OnComboCatalog(int index);
  void OnComboServer(int index);
  void OnComboMagBand(int index);
  void OnComboFilter(int index);
  void OnChkLoadAuto();
  void OnChkExclude();
  void OnChkBrightest();
  void OnChkAutoMatch();
  void OnChkOnline();
  void OnChkUse3rdOrder();
  void OnChkInvalidatePlateSolution();
  void OnChkMinStars();
  void OnChkLocalAstrometry();
  void OnChkFallback();
  void OnChkZeroPtGlobal();
  // The region field's text changed: the label follows its integer value.
  void OnRegionTextChanged();
  void OnFilterTranslator();
  // A folder chosen with a tab's Browse button goes into that tab's folder field.
  void SetFolder(int kind, const std::string& folder);

  // Copies the controls into the record.
  void ReadControls();
  // Shows the first refusal ("Error") and gives false; true when the record can be written.
  bool Validate();
  // Reads and validates the controls, writes the settings and has the manager re-read them (and
  // load the catalogue again when it holds stars); false, with the window to stay open, when
  // the settings were refused.
  bool OnOK();

  StarCatalogControls& GetControls() { return m_controls; }
  const SETTINGS_STARCATALOG& GetSettings() const { return m_settings; }

 private:
  StarCatalogControls m_controls;
  SETTINGS_STARCATALOG m_settings;
  StarCatalogSettingsHost* m_pHost;
};
