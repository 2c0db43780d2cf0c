// WndSettingsVariableStars, the variable-star sources: VSX online, the offline Gaia file with its
// path and browse button, the limiting magnitude, the notes, and OK and Cancel, over
// CSettingsVariableStarsDlg, which it owns.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <optional>
#include <string>

#include "core/windows/my_window_controller.h"
#include "photometry/settings_variable_stars_dlg.h"
#include "photometry/variable_stars_host.h"

// Declares the window as the view its logic works on: settings, texts and notes come in through
// the view overrides, and the two text getters give back what the user typed. The window owns the
// logic and the host the logic is built on. Both are tied to the window's life, the logic existing
// only from loading to closing.
class MyTextView;

class WndSettingsVariableStars : public MyWindowController, public SettingsVariableStarsView {
  Q_OBJECT

 public:
  WndSettingsVariableStars(std::string windowNibName, std::unique_ptr<VariableStarsHost> host);
  ~WndSettingsVariableStars() override;

  // Null until windowDidLoad has created the logic and again after doClose, so a caller must test
  // it and not keep it.
  CSettingsVariableStarsDlg* getDlgSettingsVariableStars() const { return m_pDlgSettingsVariableStars.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgSettingsVariableStars.get()); }
  void doClose() override;

  // SettingsVariableStarsView.
  void UpdateControls(const SETTINGS_VARIABLE_STARS2& settings) override;
  void ShowPath(const std::string& path) override;
  std::string PathText() override;
  void ShowLimitMag(const std::string& text) override;
  std::string LimitMagText() override;
  void ShowNotes(const std::string& text) override;
  std::optional<std::string> ChooseOpenFile(const std::string& extension, const std::string& title) override;

  // The result of window() is dropped, so that call matters only for its side effects. The widget
  // pointers of these getters are set in windowDidLoad and are null until it has run.
  QCheckBox* chkEnableOnline() { window(); return m_chkEnableOnline; }
  QCheckBox* chkEnableOfflineGaia() { window(); return m_chkEnableOfflineGaia; }
  QCheckBox* chkLimitMag() { window(); return m_chkLimitMag; }
  QLineEdit* txtPathGaia() { window(); return m_txtPathGaia; }
  QLineEdit* txtLimitMag() { window(); return m_txtLimitMag; }
  QPushButton* btnBrowse() { window(); return m_btnBrowse; }
  QPushButton* btnOK() { window(); return m_btnOK; }
  QPushButton* btnCancel() { window(); return m_btnCancel; }
  MyTextView* txtNotes() { window(); return m_txtNotes; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<VariableStarsHost> m_pHost;  // outlives the logic
  std::unique_ptr<CSettingsVariableStarsDlg> m_pDlgSettingsVariableStars;
  // Tracking pointers, not owners: the widgets are created with the window as parent, which
  // deletes them, and these then become null.
  QPointer<QCheckBox> m_chkEnableOnline, m_chkEnableOfflineGaia, m_chkLimitMag;
  QPointer<QLineEdit> m_txtPathGaia, m_txtLimitMag;
  QPointer<QPushButton> m_btnBrowse, m_btnOK, m_btnCancel;
  QPointer<MyTextView> m_txtNotes;
};
