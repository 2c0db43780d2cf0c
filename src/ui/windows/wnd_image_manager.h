// WndImageManager, the image list's window: the table of the listed files, the in-window menu bar
// (List, Selection, Goto, View, Animate, Ephemeris), the table's context menu for removal flags,
// the five information tiles and the Delete key. The list itself is the controller's
// CImageManagerDlg; this window shows it, hands it the user's commands and is its view.
#pragma once

#include <QMenu>
#include <QPointer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/windows/delete_target.h"
#include "core/windows/image_file_receiver.h"
#include "core/windows/my_window_controller.h"
#include "image/image_manager_view.h"
#include "image/image_manager_window_host.h"
#include "platform/main_thread.h"
#include "ui/my_menu_item.h"
#include "ui/windows/my_menu_bar_view.h"
#include "ui/windows/my_table_view.h"
#include "ui/windows/view_img_info.h"

class CImageManagerDlg;
class CWnd;
class MySubmenu;
class QAction;

class WndImageManager : public MyWindowController,
                        public ImageManagerView,
                        public ImageFileReceiver,
                        public DeleteTarget,
                        public MyMenuReceiver {
  Q_OBJECT

 public:
  WndImageManager(std::string windowNibName, std::unique_ptr<ImageManagerWindowHost> host);
  ~WndImageManager() override;

  // ImageManagerView: the list's side of the table and tiles.
  std::vector<int> GetSelectedRows() const override { return getSelectedIndices(); }
  void DeselectAll() override;
  void SelectRows(const std::vector<int>& rows, bool extend) override;
  void ScrollRowToVisible(int row) override;
  void ReloadTable() override;
  void SetTileText(ImgInfoTile tile, const std::string& text) override;
  void EnableResetButton(bool enable) override;
  void ListChanged() override;
  void CancelPendingSelectionChange() override { killTimerListImagesChanged(); }

  // ImageFileReceiver: files handed over from outside the program.
  bool isResetEnabled() const override { return m_bResetEnabled; }
  void setImagesAddedByUser(bool byUser) override;
  void addFiles(std::vector<std::string> files) override { addFiles(std::move(files), nullptr, 0, false); }

  // DeleteTarget: Edit > Delete and the Delete key.
  void shouldRespondToDelete(bool* respond) override;
  // With the table focused: toggles the red flag of the selected rows while the list is locked,
  // else removes them.
  void handleDelete() override;

  void performMenuAction(const std::string& action) override;

  // Adds the files to the list (converted off the main thread); MSG_FILES_ADDED (msgCode) goes to
  // notify, or to the controller without one. A caller on the main thread passes wait false.
  void addFiles(std::vector<std::string> paths, CWnd* notify, int msgCode, bool wait);
  void removeSelectedItems();
  void removeUnselectedItems();
  void ClearList();
  void Reset();
  void updateMenuItems();
  void doAnimate(int milliseconds);
  void resetAnimation();
  // The one-shot zero-second timer that hands a selection change to the list; changes made
  // before it fires are delivered with it.
  void initTimerListImagesChanged();
  void killTimerListImagesChanged();
  std::vector<int> getSelectedIndices() const;
  // The window is the active one and the table has the keyboard focus.
  bool hasFocus();

  MyTableView* tableImages() const { return m_table; }
  MyMenuBarView* viewMenuBar() const { return m_menuBar; }
  QMenu* contextMenu() const { return m_contextMenu; }
  ViewImgInfo* infoTile(ImgInfoTile tile) const { return m_tiles[static_cast<size_t>(tile)]; }
  // How often the selection timer has handed a change to the list.
  int selectionDeliveries() const { return m_iSelectionDeliveries; }

 protected:
  void windowDidLoad() override;
  void doClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CImageManagerDlg* list() const;
  void buildControls();
  MyMenuBarView* buildMenuBar(QWidget* parent);
  void buildContextMenu();
  void fillRow(int row);
  void onTableSelectionChanged();
  void deliverSelectionChange();
  // An open header editor shows the primary header of the first selected image.
  void showSelectionInFITSHeader(const std::vector<int>& rows);
  void detachFromList();

  std::unique_ptr<ImageManagerWindowHost> m_pHost;
  platform::Timer m_timerListImagesChanged;
  bool m_bResetEnabled = false;
  bool m_bApplyingSelection = false;  // the list is changing the table's selection
  bool m_bUserSelectionPending = false;
  int m_iSelectionDeliveries = 0;
  QPointer<MyTableView> m_table;
  QPointer<MyMenuBarView> m_menuBar;
  QPointer<QMenu> m_contextMenu;
  QAction* m_menuItem_ContextMenuItem_Remove = nullptr;
  QAction* m_menuItem_ContextMenuItem_RemoveFlagged = nullptr;
  MyMenuItem* m_menuItem_Ephemeris_Follow = nullptr;
  std::array<QPointer<ViewImgInfo>, 5> m_tiles;
};
