// WndInitialTLE, the initial-TLE range search window: the minimum, maximum and step of the trial
// ranges, Search (Abort while a search runs), Copy, Defaults and the log, over a CInitialTLEDlg
// made when the window loads and destroyed when it closes.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_text_view.h"
#include "core/windows/my_window_controller.h"
#include "satellites/initial_tle_dlg.h"

class WndInitialTLE : public MyWindowController, public InitialTLEView {
  Q_OBJECT

 public:
  WndInitialTLE(std::string windowNibName, std::unique_ptr<InitialTLEHost> host);
  ~WndInitialTLE() override;

  CInitialTLEDlg* getDlgInitialTLE() const { return m_pDlgInitialTLE.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgInitialTLE.get()); }
  void doClose() override;

  // InitialTLEView.
  void SetRangeFields(const std::string& minRange, const std::string& maxRange, const std::string& step) override;
  void GetRangeFields(std::string* minRange, std::string* maxRange, std::string* step) const override;
  void SetSearchTitle(const std::string& title) override;
  void EnableCopy(bool enable) override;
  void AddLogLine(const std::string& text, bool stamp) override;

  QLineEdit* txtMaxMin() const { return m_txtMaxMin; }
  QLineEdit* txtMaxMax() const { return m_txtMaxMax; }
  QLineEdit* txtMaxStep() const { return m_txtMaxStep; }
  QPushButton* btnSearch() const { return m_btnSearch; }
  QPushButton* btnCopy() const { return m_btnCopy; }
  QPushButton* btnDefaults() const { return m_btnDefaults; }
  MyTextView* txtOutput() const { return m_txtOutput; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<InitialTLEHost> m_pHost;
  std::unique_ptr<CInitialTLEDlg> m_pDlgInitialTLE;
  QPointer<QLineEdit> m_txtMaxMin, m_txtMaxMax, m_txtMaxStep;
  QPointer<QPushButton> m_btnSearch, m_btnCopy, m_btnDefaults;
  QPointer<MyTextView> m_txtOutput;
};
