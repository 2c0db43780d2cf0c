// WndCometLookup, the comet lookup window: the designation combo with the recent names and the
// Download button over a CCometLookupDlg, created when the window loads and destroyed when it
// closes.
#pragma once

#include <QComboBox>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "comets/comet_lookup_dlg.h"
#include "core/windows/my_window_controller.h"

class WndCometLookup : public MyWindowController, public CometLookupView {
  Q_OBJECT

 public:
  WndCometLookup(std::string windowNibName, std::unique_ptr<CometLookupHost> host);
  ~WndCometLookup() override;

  CCometLookupDlg* getDlgCometLookup() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // CometLookupView.
  std::string GetComboText() const override;
  void SetComboItems(const std::vector<std::string>& items, const std::string& text) override;
  void SetDownloadButton(bool enabled, const std::string& title) override;

  QComboBox* comboCometName() const { return m_comboCometName; }
  QPushButton* btnDownload() const { return m_btnDownload; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CometLookupHost> m_pHost;
  std::unique_ptr<CCometLookupDlg> m_pDlg;
  QComboBox* m_comboCometName = nullptr;
  QPushButton* m_btnDownload = nullptr;
};
