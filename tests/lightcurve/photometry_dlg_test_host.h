// The photometry sets controller's stand-ins: a sets table and a host recording what the
// controller asks of the program.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lightcurve/photometry_dlg.h"
#include "photometry/comp_stars_test_host.h"

namespace lctest {

// The sets table: the rows it was given, the rows the user selected, the offset cells.
class PhoDlgTestView : public PhotometrySetsView {
 public:
  // Copies the pointers, not the sets: an element of rows may be used only while the controller
  // still keeps that set.
  void RowsReloaded(const std::vector<PHOTOMETRY_SET*>& r) override { rows = r; }
  std::vector<int> SelectedRows() override { return selected; }
  void SelectRows(const std::vector<int>& r) override { selected = r; }
  void SetMagOffsetCell(int row, const std::string& text) override { offsetCells[row] = text; }
  // The panels answer with the queued paths in order; an empty queue cancels.
  std::optional<std::string> ChooseOpenFile(const std::string& extension, const std::string& title) override {
    return NextPanel("open " + extension + " " + title);
  }
  std::optional<std::string> ChooseSaveFile(const std::string& extension, const std::string& title) override {
    return NextPanel("save " + extension + " " + title);
  }
  void OpenInTextEditor(const std::string& path) override { editorPaths.push_back(path); }

  // Notes the panel before looking at the queue, so a cancelled panel shows up in panels too. Each
  // queued path answers one panel and is then gone: with one path queued, the second panel returns
  // nullopt.
  std::optional<std::string> NextPanel(const std::string& panel) {
    panels.push_back(panel);
    if (panelPaths.empty()) return std::nullopt;
    std::string path = panelPaths.front();
    panelPaths.erase(panelPaths.begin());
    return path;
  }

  std::vector<PHOTOMETRY_SET*> rows;
  std::vector<int> selected;
  // Keyed by row, so a later text for the same row replaces the earlier one and only the last can
  // be checked.
  std::map<int, std::string> offsetCells;
  std::vector<std::string> panelPaths;
  std::vector<std::string> panels;  // "open|save extension title" of every panel run
  std::vector<std::string> editorPaths;
};

// Answers from plain fields that a test sets beforehand, and records requests in others. Dialogs
// no test here needs come back as nullptr, and calls without a recorded effect have empty bodies.
class PhoDlgTestHost : public PhotometryHost {
 public:
  bool GetObservatory(OBSERVATORY_INFO* out) override {
    // On false the caller's structure is left as it was; nothing is cleared.
    if (!hasObservatory) return false;
    *out = observatory;
    return true;
  }
  bool StarCatalogSettingsAvailable() override { return true; }
  void CopyReportPersons(OBS_PERSONS_INVOLVED* out) override { *out = persons; }
  // Clearing empties the same vector that AddMeasurementRow fills, so measurementRows holds what
  // was added since the last clear. The entries are borrowed pointers.
  void ClearMeasurementRows() override { measurementRows.clear(); }
  void AddMeasurementRow(PHOTOMETRY_ENTRY* entry) override { measurementRows.push_back(entry); }
  void MeasurementRowsComplete() override {}
  CCompStarsActiveDlg* GetDlgCompStarsActive() override { return compHost.dlg; }
  void ShowCompStarsActive() override { compHost.ShowCompStarsActive(true); }
  CObsListADESDlg* ShowObsListADES() override { return nullptr; }
  CExistingObservations* GetExistingObservations() override { return nullptr; }
  void ShowDownloadedObservations(int64_t tag) override { shownDownloads.push_back(tag); }
  void ShowApplyObjectData(const std::string&, const std::string&, const std::string&) override {}
  void RebuildLightcurve() override { ++lightcurveRebuilds; }
  CLightcurveDlg* GetDlgLightcurve() override { return nullptr; }
  void SetProgressText(const std::string& text) override { progress = text; }
  void ShowWindowByName(const char* name) override { shownWindows.emplace_back(name); }
  PhotReportConverter* GetPhotReportConverter() override { return converter; }

  bool hasObservatory = true;
  OBSERVATORY_INFO observatory{};
  OBS_PERSONS_INVOLVED persons{};
  std::vector<PHOTOMETRY_ENTRY*> measurementRows;
  std::vector<int64_t> shownDownloads;
  int lightcurveRebuilds = 0;
  std::string progress;
  phototest::CompStarsTestHost compHost;
  std::vector<std::string> shownWindows;
  // Null stands for a program without a converter. A test that sets it keeps ownership, and the
  // object must outlive the calls that use it.
  PhotReportConverter* converter = nullptr;
};

}  // namespace lctest
