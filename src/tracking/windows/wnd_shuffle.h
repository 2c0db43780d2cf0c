// WndShuffle, the shuffle window (Action > "Shuffle Images", and Express's "Settings..."): OK
// exchanges the observation times of the loaded images in a new image set.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "tracking/shuffle_dlg.h"
#include "tracking/test_target_host.h"

class QPushButton;

class WndShuffle : public MyWindowController {
  Q_OBJECT

 public:
  WndShuffle(std::string windowNibName, std::unique_ptr<TestTargetHost> host);
  ~WndShuffle() override;

  CShuffleDlg* getDlgShuffle() const { return m_pDlgShuffle.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgShuffle.get()); }
  void doClose() override;

  QPushButton* btnCancel() const { return m_btnCancel; }
  QPushButton* btnOK() const { return m_btnOK; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<TestTargetHost> m_pHost;
  std::unique_ptr<CShuffleDlg> m_pDlgShuffle;
  QPushButton* m_btnCancel = nullptr;
  QPushButton* m_btnOK = nullptr;
};
