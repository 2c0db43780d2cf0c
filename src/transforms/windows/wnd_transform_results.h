// WndTransformResults, the transform-results window: the text of "transform_results.txt" as it was
// when the window was made, and the "File" menu with "Save", over a CTransformResultsDlg made when
// the window loads and destroyed when it closes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/windows/my_window_controller.h"
#include "transforms/transform_results_dlg.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class MyTextView;

class WndTransformResults : public MyWindowController, public MyMenuReceiver, public TransformResultsView {
  Q_OBJECT

 public:
  explicit WndTransformResults(std::string windowNibName);
  ~WndTransformResults() override;

  CTransformResultsDlg* getDlgTransformResults() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  void performMenuAction(const std::string& action) override;

  // TransformResultsView.
  std::string GetOutputText() const override;
  void SetOutputText(const std::string& text) override;
  std::optional<std::string> ChooseSavePath() override;
  void OpenFileInTextEdit(const std::string& path) override;

  MyTextView* txtOutput() const { return m_txtOutput; }
  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }

 protected:
  void windowDidLoad() override;

 private:
  std::unique_ptr<CTransformResultsDlg> m_pDlg;
  MyTextView* m_txtOutput = nullptr;
  // The text given to the view with its own line ends, which the view does not keep.
  std::string m_shownText;
  MyMenuBarView* m_viewMenuBar = nullptr;
};
