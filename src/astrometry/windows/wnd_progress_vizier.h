// WndProgressVizier, the VizieR download window: the bytes received so far and a Cancel button
// that stops the download. Closing the window cancels as well.
#pragma once

#include <memory>
#include <string>

#include "astrometry/progress_vizier_dlg.h"
#include "core/windows/my_window_controller.h"

class QLabel;
class QPushButton;

class WndProgressVizier : public MyWindowController, public ProgressVizierView {
  Q_OBJECT

 public:
  explicit WndProgressVizier(std::string windowNibName);
  ~WndProgressVizier() override;

  CProgressVizierDlg* getDlgProgressVizier() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;
  void onCancel();

  void SetProgressText(const std::string& text) override;

  QLabel* txtProgress() const { return m_txtProgress; }
  QPushButton* btnCancel() const { return m_btnCancel; }

 protected:
  void windowDidLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::unique_ptr<CProgressVizierDlg> m_pDlg;
  QLabel* m_txtProgress = nullptr;
  QPushButton* m_btnCancel = nullptr;
};
