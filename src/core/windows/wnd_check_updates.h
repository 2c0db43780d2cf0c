// WndCheckUpdates, the Help > Check for Updates window: a log view that the update check writes
// into, and a link to the product web site. Each opening starts one check.
#pragma once

#include <QPointer>
#include <memory>
#include <string>

#include "core/check_updates_dlg.h"
#include "core/check_updates_view.h"
#include "core/windows/my_hyperlink.h"
#include "core/windows/my_text_view.h"
#include "core/windows/my_window_controller.h"

class WndCheckUpdates : public MyWindowController, public CheckUpdatesView {
  Q_OBJECT

 public:
  explicit WndCheckUpdates(std::string windowNibName);
  ~WndCheckUpdates() override;

  CCheckUpdatesDlg* getDlgCheckUpdates() const { return m_pDlgCheckUpdates.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgCheckUpdates.get()); }
  void doClose() override;

  // CheckUpdatesView.
  void AddText(const std::string& text) override;
  void ScrollToBottom() override;

  MyTextView* txtOutput() const { return m_txtOutput; }
  MyHyperlink* txtLink() const { return m_txtLink; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CCheckUpdatesDlg> m_pDlgCheckUpdates;
  QPointer<MyTextView> m_txtOutput;
  QPointer<MyHyperlink> m_txtLink;
};
