// WndChannelSelect, the channel-selection window of the image viewer: the table of the six
// channels, the four factor sliders, the automatic white balance and Apply, Reset and Make Active;
// its logic is CChannelSelectDlg. MyChannelInfo is one row of the table.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <array>
#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "ui/windows/my_slider.h"
#include "viewer/channel_select_dlg.h"

// One table row; the members are the column identifiers.
struct MyChannelInfo {
  std::string Channel, Data, State, Avg, Std;
  static MyChannelInfo From(const ChannelRow& row) { return {row.channel, row.data, row.state, row.avg, row.std}; }
};

class WndChannelSelect : public MyWindowController, public ChannelSelectWindow {
  Q_OBJECT

 public:
  WndChannelSelect(std::string windowNibName, std::unique_ptr<ChannelSelectHost> host);
  ~WndChannelSelect() override;

  CChannelSelectDlg* getDlgChannelSelect() const { return m_pDlg.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlg.get()); }
  void doClose() override;

  // ChannelSelectWindow.
  void ReloadChannelTable() override;

  const std::vector<MyChannelInfo>& rows() const { return m_rows; }
  QTableWidget* tblChannels() const { return m_tblChannels; }
  // 0 L, 1 R, 2 G, 3 B.
  MySlider* slider(int index) const { return m_sliders[static_cast<size_t>(index)]; }
  QLabel* txtFactor(int index) const { return m_txtFactors[static_cast<size_t>(index)]; }
  QCheckBox* chkAutoWhiteBalance() const { return m_chkAutoWhiteBalance; }
  QPushButton* btnApply() const { return m_btnApply; }
  QPushButton* btnReset() const { return m_btnReset; }
  QPushButton* btnMakeActive() const { return m_btnMakeActive; }
  // A double click on a row: that channel becomes the selected one.
  void onDoubleClickTableChannels();

 protected:
  void windowDidLoad() override;
  // A double click on a factor slider puts it back to 1000.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void onHScroll(MySlider* slider, bool doubleClick);
  void tableViewSelectionDidChange();
  int firstSelectedRow() const;

  std::unique_ptr<ChannelSelectHost> m_pHost;
  std::unique_ptr<CChannelSelectDlg> m_pDlg;
  std::vector<MyChannelInfo> m_rows;
  QPointer<QTableWidget> m_tblChannels;
  std::array<QPointer<MySlider>, 4> m_sliders;
  std::array<QPointer<QLabel>, 4> m_txtFactors;
  QPointer<QCheckBox> m_chkAutoWhiteBalance;
  QPointer<QPushButton> m_btnApply, m_btnReset, m_btnMakeActive;
};
