// The growth-curve plot window's logic.
#include "comets/comet_results_kopr_dlg.h"

// Builds the plot title from the names in the photometry window and exports the plot as a PNG; the
// title is set only in Init, so later name edits need another Init to show.
CCometResultsKOPRDlg::CCometResultsKOPRDlg(CometResultsKOPRHost* host, CometResultsKOPRView* view)
    : m_pHost(host), m_pView(view) {}

void CCometResultsKOPRDlg::Init() {
  std::string cometName, longName;
  // Drops half-filled names, so a failed call ends in "Unspecified Comet".
  if (!m_pHost->GetCometNames(&cometName, &longName)) cometName.clear(), longName.clear();
  std::string title = "Unspecified Comet";
  if (!cometName.empty() && !longName.empty()) {
    title = cometName + " (" + longName + ")";
  } else if (!cometName.empty() || !longName.empty()) {
    title = cometName.empty() ? longName : cometName;
  }
  m_plot->SetTitle(title);
}

void CCometResultsKOPRDlg::OnFileSaveToFile() {
  if (auto path = m_pView->ChoosePngPath()) m_pView->SavePlotToPng(*path);
}
