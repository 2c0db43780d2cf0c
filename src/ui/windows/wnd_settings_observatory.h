// WndSettingsObservatory, the observatory settings window: the profiles of the list file in a table
// (the active one green), with menus and a context menu to add, edit, remove and activate them and
// buttons that move the selected ones. Adding and editing run the site sheet and then the details
// sheet as sheets of this window.
#pragma once

#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "core/observatory_dlg.h"
#include "core/observatory_settings_host.h"
#include "core/windows/my_window_controller.h"
#include "ui/my_menu_item.h"

class MyMenuBarView;
class MyTableView;
class QLineEdit;
class QMenu;
class QPushButton;

class WndSettingsObservatory : public MyWindowController, public MyMenuReceiver, private ObservatorySheetRunner {
  Q_OBJECT

 public:
  // The sheets of a pass, by window name.
  static constexpr const char* kSiteSheet = "WndObservatoryInfo";
  static constexpr const char* kDetailsSheet = "WndTimeInfo";

  WndSettingsObservatory(std::string windowNibName, std::unique_ptr<ObservatorySettingsHost> host);
  ~WndSettingsObservatory() override;

  CObservatoryDlg* getDlgObservatory() const { return m_pDlg.get(); }
  void doClose() override;
  void performMenuAction(const std::string& action) override;

  void onActionAddObservatory();
  void performMakeActive();
  // Edit starts on the next turn of the event loop.
  void handleEdit();
  void handleRemove();
  void moveSelectedItems(bool up);
  void onContextMenuMakeActive(int row);
  void onContextMenuEdit(int row);
  void onContextMenuDelete();
  // The table and the active label show the list again.
  void doRefresh();

  // Selected rows, ascending.
  std::vector<int> selectedRows() const;
  MyMenuBarView* viewMenuBar() const { return m_viewMenuBar; }
  MyTableView* tableObservatories() const { return m_tableObservatories; }
  QLineEdit* txtActive() const { return m_txtActive; }
  QPushButton* btnMoveUp() const { return m_btnMoveUp; }
  QPushButton* btnMoveDown() const { return m_btnMoveDown; }
  QMenu* contextMenu() const { return m_contextMenu; }

 protected:
  void windowDidLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ObservatorySheetRunner: the sheets run modally over this window.
  int RunSiteSheet(OBSERVATORY_INFO& record) override;
  int RunDetailsSheet(OBSERVATORY_INFO& record) override;
  int RunObservatorySheet(const char* name, OBSERVATORY_INFO& record);

  void BuildControls();
  MyMenuBarView* BuildMenuBar(QWidget* parent);
  void refreshListControl();
  void updateActiveInfo();
  void restoreSelection(const std::vector<int>& rows);
  // The add or edit pass; edited null adds.
  void runPass(OBSERVATORY_INFO* edited);

  std::unique_ptr<ObservatorySettingsHost> m_pHost;
  std::unique_ptr<CObservatoryDlg> m_pDlg;
  std::vector<LIST_ITEM_OBSERVATORY> m_rows;
  bool m_bPassRunning = false;
  int m_contextRow = -1;
  MyMenuBarView* m_viewMenuBar = nullptr;
  MyTableView* m_tableObservatories = nullptr;
  QLineEdit* m_txtActive = nullptr;
  QPushButton* m_btnMoveUp = nullptr;
  QPushButton* m_btnMoveDown = nullptr;
  QMenu* m_contextMenu = nullptr;
};
