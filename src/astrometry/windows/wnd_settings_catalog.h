// WndSettingsCatalog, the star-catalogue settings window (Settings > "Star Catalog"): the catalogue,
// band, filter, server and selection controls of the first tab, one tab per catalogue with its
// local folder and a description, and the advanced tab.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "astrometry/settings_starcatalog.h"
#include "astrometry/settings_starcatalog_dlg.h"
#include "astrometry/settings_starcatalog_host.h"
#include "core/windows/my_window_controller.h"

// Holds the window side of the star-catalogue settings: the window owns a host and a logic object
// and keeps plain pointers to its widgets. The widget pointers start out null, and the inline
// accessors return whatever is stored, without a check and without passing on ownership. Widgets
// that exist once per catalogue sit in three parallel arrays under the same kind index, so one
// number picks a tab's folder field, about text and Browse button. The widget classes are only
// forward-declared, so a caller that uses a returned widget has to include its Qt header.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class WndSettingsCatalog : public MyWindowController {
  Q_OBJECT

 public:
  // The host is taken by unique_ptr, so the caller gives it up to the window.
  WndSettingsCatalog(std::string windowNibName, std::unique_ptr<StarCatalogSettingsHost> host);
  ~WndSettingsCatalog() override;

  // A borrowed pointer: the window's unique_ptr stays the owner, so callers must not delete it or
  // keep it after the logic is gone. Null while no logic object exists.
  CSettingsStarCatalogDlg* getDlgSettingsStarCatalog() const { return m_pDlgSettingsStarCatalog.get(); }
  // Built from the current pointer on each call, so a reference fetched before the logic is
  // created or replaced does not follow the change.
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgSettingsStarCatalog.get()); }
  void doClose() override;

  // Actions.
  void onOK();
  void onCancel();
  // A tab's Browse button: asks for a folder and puts it into the tab's folder field.
  void onBrowse(int kind);

  QTabWidget* tabs() const { return m_tabs; }
  QCheckBox* tab1_ChkLoadAuto() const { return m_chkLoadAuto; }
  QCheckBox* tab1_ChkExclude() const { return m_chkExclude; }
  QCheckBox* tab1_ChkSelect() const { return m_chkSelect; }
  QCheckBox* tab1_ChkAutoMatch() const { return m_chkAutoMatch; }
  QCheckBox* tab1_ChkOnline() const { return m_chkOnline; }
  QLineEdit* tab1_TxtMagMin() const { return m_txtMagMin; }
  QLineEdit* tab1_TxtMagMax() const { return m_txtMagMax; }
  QLineEdit* tab1_TxtRegion() const { return m_txtRegion; }
  QLabel* tab1_LblRegion() const { return m_lblRegion; }
  QComboBox* tab1_ComboCatalog() const { return m_comboCatalog; }
  QComboBox* tab1_ComboMagBand() const { return m_comboMagBand; }
  QComboBox* tab1_ComboFilter() const { return m_comboFilter; }
  QComboBox* tab1_ComboServer() const { return m_comboServer; }
  QPushButton* tab1_BtnFilterTranslator() const { return m_btnFilterTranslator; }
  // The folder field, about text and Browse button of a kind's tab.
  QLineEdit* txtPathLocal(int kind) const { return m_txtPathLocal[static_cast<size_t>(kind)]; }
  // Valid kinds run from 0 to kCatalogKindCount - 1. std::array's operator[] does no range check,
  // and the cast turns -1 into the largest size_t value.
  QPlainTextEdit* txtAbout(int kind) const { return m_txtAbout[static_cast<size_t>(kind)]; }
  QPushButton* btnBrowse(int kind) const { return m_btnBrowse[static_cast<size_t>(kind)]; }
  QCheckBox* tabAdvanced_chkUse3rdOrder() const { return m_chkUse3rdOrder; }
  QCheckBox* tabAdvanced_chkInvalidatePlateSolution() const { return m_chkInvalidate; }
  QCheckBox* tabAdvanced_chkMinRequired() const { return m_chkMinRequired; }
  QCheckBox* tabAdvanced_chkLocalAstrometry() const { return m_chkLocalAstrometry; }
  QCheckBox* tabAdvanced_chkFallback() const { return m_chkFallback; }
  QCheckBox* tabAdvanced_chkZeroPtGlobal() const { return m_chkZeroPtGlobal; }
  QLineEdit* tabAdvanced_txtMinRequired() const { return m_txtMinRequired; }
  QPushButton* btnOK() const { return m_btnOK; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();
  void BuildFirstTab();
  void BuildCatalogTab(int kind);
  void BuildAdvancedTab();
  // Shows the logic's control state.
  void ShowControls();
  // Runs a logic action, then shows the controls again.
  template <class Action>
  void Act(Action action);

  // Declared ahead of the logic object because members are destroyed in reverse order: the host
  // still exists while the logic's destructor runs.
  std::unique_ptr<StarCatalogSettingsHost> m_pHost;
  std::unique_ptr<CSettingsStarCatalogDlg> m_pDlgSettingsStarCatalog;
  // These are plain pointers, not QPointer, so they do not become null by themselves when Qt
  // deletes a widget.
  QTabWidget* m_tabs = nullptr;
  QCheckBox* m_chkLoadAuto = nullptr;
  QCheckBox* m_chkExclude = nullptr;
  QCheckBox* m_chkSelect = nullptr;
  QCheckBox* m_chkAutoMatch = nullptr;
  QCheckBox* m_chkOnline = nullptr;
  QLineEdit* m_txtMagMin = nullptr;
  QLineEdit* m_txtMagMax = nullptr;
  QLineEdit* m_txtRegion = nullptr;
  QLabel* m_lblRegion = nullptr;
  QComboBox* m_comboCatalog = nullptr;
  QComboBox* m_comboMagBand = nullptr;
  QComboBox* m_comboFilter = nullptr;
  QComboBox* m_comboServer = nullptr;
  QPushButton* m_btnFilterTranslator = nullptr;
  // The empty braces set every element to null; without them the array would start with
  // indeterminate pointers. The same holds for the two arrays below.
  std::array<QLineEdit*, kCatalogKindCount> m_txtPathLocal{};
  std::array<QPlainTextEdit*, kCatalogKindCount> m_txtAbout{};
  std::array<QPushButton*, kCatalogKindCount> m_btnBrowse{};
  QCheckBox* m_chkUse3rdOrder = nullptr;
  QCheckBox* m_chkInvalidate = nullptr;
  QCheckBox* m_chkMinRequired = nullptr;
  QCheckBox* m_chkLocalAstrometry = nullptr;
  QCheckBox* m_chkFallback = nullptr;
  QCheckBox* m_chkZeroPtGlobal = nullptr;
  QLineEdit* m_txtMinRequired = nullptr;
  QPushButton* m_btnOK = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
