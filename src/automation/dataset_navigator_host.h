// What the dataset navigator asks of the rest of the program: the track viewer and the sky-coverage
// chart (each looked up, or opened first), the auto-run's observatory override and the navigator's
// settings window. The controller implements it; every call must be answered.
#pragma once

class CTrackViewerDlg;
class CSkyCoverageDlg;

class DatasetNavigatorHost {
 public:
  virtual ~DatasetNavigatorHost() = default;
  // The track viewer's logic while its window is open, else null; and the window opened.
  virtual CTrackViewerDlg* GetTrackViewer() = 0;
  virtual CTrackViewerDlg* ShowTrackViewer() = 0;
  // Brings the track viewer's window to the front when it is open.
  virtual void BringTrackViewerToFront() = 0;
  // The sky-coverage chart's logic while its window is open, else null; and the window opened.
  virtual CSkyCoverageDlg* GetSkyCoverage() = 0;
  virtual CSkyCoverageDlg* ShowSkyCoverage() = 0;
  // The observatory of a chosen dataset (an identity of 1000 and up) or -1, for the auto-run logic.
  virtual void SetObservatoryOverride(int id) = 0;
  virtual void ShowSettingsWindow() = 0;
};
