// WndEvalImagesReport, the image-evaluation report window: the table of MyEvalImageItem rows with
// coloured match and shift cells (plain while selected), the graded text area and the table's
// context menu, over CEvalImagesReportDlg.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/windows/my_window_controller.h"
#include "processing/eval_images_report_dlg.h"
#include "processing/eval_images_report_host.h"
#include "processing/eval_images_report_view.h"

class MyTableView;
class MyTextView;
class QMenu;

class WndEvalImagesReport : public MyWindowController, public EvalImagesReportView {
  Q_OBJECT

 public:
  explicit WndEvalImagesReport(std::string windowNibName, std::unique_ptr<EvalImagesReportHost> host = nullptr);
  ~WndEvalImagesReport() override;

  CEvalImagesReportDlg* getDlgEvalImagesReport() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  MyTableView* tableImages() const { return m_table; }
  MyTextView* txtOutput() const { return m_txtOutput; }
  QMenu* contextMenu() const { return m_contextMenu; }

  // The column identifiers, left to right.
  static const std::vector<std::string>& ColumnIds();

  void ReloadTable() override;
  void AppendOutput(const EvalTextRun& run) override;

  void onContextMenuFlagForRemoval();
  void onContextMenuClearFlags();
  void onContextMenuResetFlagsForAll();

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  void FillRow(int row, bool selected);
  void onSelectionChanged();
  std::vector<int> SelectedRows() const;

  std::unique_ptr<EvalImagesReportHost> m_pHost;
  std::unique_ptr<CEvalImagesReportDlg> m_pDlg;
  MyTableView* m_table = nullptr;
  MyTextView* m_txtOutput = nullptr;
  QMenu* m_contextMenu = nullptr;
  std::vector<int> m_prevSelectedIndices;
};
