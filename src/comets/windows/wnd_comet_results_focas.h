// WndCometResultsFocas, the comet results-file window: the text of the FoCAS results file and the
// "File" and "Help" menus over a CCometResultsFocasDlg, created when the window loads and
// destroyed when it closes. The host (owned) reaches the plug-ins and the other comet windows.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "comets/comet_results_focas_dlg.h"
#include "core/windows/my_window_controller.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class MyTextView;

class WndCometResultsFocas : public MyWindowController, public MyMenuReceiver, public CometResultsFocasView {
  Q_OBJECT

 public:
  WndCometResultsFocas(std::string windowNibName, std::unique_ptr<CometResultsFocasHost> host);
  ~WndCometResultsFocas() override;

  CCometResultsFocasDlg* getDlgCometResultsFocas() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // The menu entries, by action name.
  void performMenuAction(const std::string& action) override;

  // CometResultsFocasView.
  std::string GetOutputText() const override;
  void SetOutputText(const std::string& text) override;
  std::optional<std::string> ChooseSavePath() override;
  void OpenDocument(const std::string& path) override;

  MyTextView* txtOutput() const { return m_txtOutput; }
  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }

 protected:
  void windowDidLoad() override;

 private:
  void initMenuBar();

  std::unique_ptr<CometResultsFocasHost> m_pHost;
  std::unique_ptr<CCometResultsFocasDlg> m_pDlg;
  MyTextView* m_txtOutput = nullptr;
  std::string m_shownText;  // the text last given to the view, line ends as they were
  MyMenuBarView* m_viewMenuBar = nullptr;
};
