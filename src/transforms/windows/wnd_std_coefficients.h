// WndStdCoefficients, the coefficients window: the text of the generated coefficients file and the
// "File" menu with "Save", over a CStdCoefficientsDlg made when the window loads and destroyed when
// it closes. The host (owned) gives the active observatory profile's label.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/windows/my_window_controller.h"
#include "transforms/std_coefficients_dlg.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class MyTextView;

class WndStdCoefficients : public MyWindowController, public MyMenuReceiver, public StdCoefficientsView {
  Q_OBJECT

 public:
  WndStdCoefficients(std::string windowNibName, std::unique_ptr<StdCoefficientsHost> host);
  ~WndStdCoefficients() override;

  CStdCoefficientsDlg* getDlgStdCoefficients() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  void performMenuAction(const std::string& action) override;

  // StdCoefficientsView.
  void SetOutputText(const std::string& text) override;
  void AddOutputLine(const std::string& line) override;
  std::string GetOutputText() const override;
  std::optional<std::string> ChooseSavePath() override;

  MyTextView* txtOutput() const { return m_txtOutput; }
  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<StdCoefficientsHost> m_pHost;
  std::unique_ptr<CStdCoefficientsDlg> m_pDlg;
  MyTextView* m_txtOutput = nullptr;
  // The text given to the view, as the view shows it once its queued work has run.
  std::string m_shownText;
  MyMenuBarView* m_viewMenuBar = nullptr;
};
