// WndSkyComputation, the sky-background options window, opened from the image viewer's photometry
// menu: zero pixels, quadrant choice, outlier clipping and median or mean. Every change applies
// at once; OK closes.
#pragma once

#include <memory>
#include <string>

#include "core/windows/my_window_controller.h"
#include "processing/sky_bkgnd_dlg.h"

// Declares a window that is both controller and SkyBkgndView for the CSkyBkgndDlg it owns. User
// choices go to the logic, and the state to show returns in a single SkyBkgndChecks, so the window
// keeps no copy of the options beyond the boxes themselves. The logic lives from windowDidLoad to
// doClose.
class QCheckBox;
class QPushButton;

class WndSkyComputation : public MyWindowController, public SkyBkgndView {
  Q_OBJECT

 public:
  WndSkyComputation(std::string windowNibName, std::unique_ptr<SkyBkgndHost> host);
  ~WndSkyComputation() override;

  // Null outside that span; callers must test it.
  CSkyBkgndDlg* getDlgSkyBkgnd() const { return m_pDlgSkyBkgnd.get(); }
  WindowLogicRef Logic() const override { return WindowLogicRef::Of(m_pDlgSkyBkgnd.get()); }
  void doClose() override;

  // SkyBkgndView.
  void ShowChecks(const SkyBkgndChecks& checks) override;

  QCheckBox* chkExclude() const { return m_chkExclude; }
  QCheckBox* chkQuads() const { return m_chkQuads; }
  QCheckBox* chkMin() const { return m_chkMin; }
  QCheckBox* chkMin2() const { return m_chkMin2; }
  QCheckBox* chkOutlier() const { return m_chkOutlier; }
  QCheckBox* chkMedian() const { return m_chkMedian; }
  QCheckBox* chkMean() const { return m_chkMean; }
  QPushButton* btnDefaults() const { return m_btnDefaults; }
  QPushButton* btnOK() const { return m_btnOK; }

 protected:
  void windowDidLoad() override;

 private:
  void BuildControls();

  // Declared before the logic, which uses it through a raw pointer, so it is destroyed after it.
  std::unique_ptr<SkyBkgndHost> m_pHost;
  std::unique_ptr<CSkyBkgndDlg> m_pDlgSkyBkgnd;
  // Created by BuildControls with the window as Qt parent; null until then and not owned here.
  QCheckBox* m_chkExclude = nullptr;
  QCheckBox* m_chkQuads = nullptr;
  QCheckBox* m_chkMin = nullptr;
  QCheckBox* m_chkMin2 = nullptr;
  QCheckBox* m_chkOutlier = nullptr;
  QCheckBox* m_chkMedian = nullptr;
  QCheckBox* m_chkMean = nullptr;
  QPushButton* m_btnDefaults = nullptr;
  QPushButton* m_btnOK = nullptr;
};
