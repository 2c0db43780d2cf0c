// WndSelectByFilter, the select-by-filter window: the filter pop-up, its refresh and apply
// buttons, the four channel buttons and the automatic RGB button over CSelectByFilterDlg.
#pragma once

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "image/image_manager_dlg.h"
#include "image/select_by_filter_dlg.h"

class WndSelectByFilter : public MyWindowController {
  Q_OBJECT

 public:
  WndSelectByFilter(std::string windowNibName, std::unique_ptr<SelectByFilterHost> host);
  ~WndSelectByFilter() override;

  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  CSelectByFilterDlg* getDlgSelectByFilter() const { return m_pDlg.get(); }
  // Refills the pop-up from the list (the list calls it after every refresh and clearing).
  void refreshFilters();

  QComboBox* comboFilter() const { return m_comboFilter; }
  QPushButton* button(const std::string& action) const;

  void onPopUpFilter(int index);
  void onRefresh() { refreshFilters(); }
  void onApplySelection();
  void onApplyChannel(ColorChannel channel);
  void onAutoRGB();

 protected:
  void windowDidLoad() override;
  void doClose() override;

 private:
  void buildControls();

  std::unique_ptr<SelectByFilterHost> m_pHost;
  CImageManagerDlg m_emptyList;  // stands in when the program has no list
  std::unique_ptr<CSelectByFilterDlg> m_pDlg;
  QPointer<QComboBox> m_comboFilter;
  QPointer<QPushButton> btnRefresh, btnApplySelection, btnApplyLuminance, btnApplyRed, btnApplyGreen, btnApplyBlue,
      btnAutoRGB;
};
