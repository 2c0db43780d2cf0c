// The controller's window operations: show and get per window, the composite shows, the modal run
// and the controller's half of the menu commands that only open windows.
#include <cstdio>
#include <cstdlib>

#include "controller/app_core.h"
#include "core/log_file_dlg.h"
#include "core/message_box.h"
#include "core/wnd.h"
#include "platform/main_thread.h"

// Turns window requests into calls on m_pWindowHost, with a text key for each window. Shows go
// through ShowCatalogWindow, and typed dialog pointers come from WindowLogic. The longer methods
// near the end look a window up first, choose between raising, showing and hiding it, and look it
// up again after a show. Without a host, shows do nothing, FindWindow gives null and a modal run
// gives false, so callers have to cope with a window that isn't there. Only RunModalWindow and
// ShowProgressVizier switch to the main thread; the other methods run on the caller's thread.
void CAppCore::ShowCatalogWindow(const char* name, bool show) {
  if (m_pWindowHost) m_pWindowHost->ShowCatalogWindow(name, show);
}

// Null covers both a controller without a host and a host that returns no link for the name, and a
// caller can't tell the two apart. The method sends no show request itself, so the methods below
// use it to ask whether a window is there before they decide what to do with it.
WindowControllerLink* CAppCore::FindWindow(const char* name) const {
  return m_pWindowHost ? m_pWindowHost->FindWindow(name) : nullptr;
}

// Null has two sources: no link for the name, or a link whose logic has no wnd. It therefore
// doesn't prove that the window is missing. The plain CWnd pointer is enough for callers that only
// need ShowWindow, and it spares them the dialog's own type.
CWnd* CAppCore::WindowLogicWnd(const char* name) const {
  WindowControllerLink* wnd = FindWindow(name);
  return wnd ? wnd->Logic().wnd : nullptr;
}

// Blocks the caller until the modal run has ended on the main thread, then tells whether it was
// accepted. Both callbacks go to the host as they are and may be empty:
// AppCoreViewerHost::RunSaveFITSOptions passes nullptr for prepare, so an empty one must be tested
// for before it is called. Its collect copies the chosen settings out through a captured pointer,
// which works because the caller's frame is still alive during the run.
bool CAppCore::RunModalWindow(const char* name, const std::function<void(WindowControllerLink&)>& prepare,
                              const std::function<void(WindowControllerLink&)>& collect) {
  // Starts at 0 so that a run without a host counts as not accepted. The lambda writes this local
  // by reference, which is why the call has to be synchronous: a posted one could write after the
  // method had returned.
  int64_t response = 0;
  platform::RunOnMainSync([&] {
    if (m_pWindowHost) response = m_pWindowHost->RunModalWindow(name, prepare, collect);
  });
  // Only a response of exactly 1 is acceptance. For example, 1 gives true, while 0, 2 or -1 gives
  // false, so other answers of a dialog can't be told apart through this result.
  return response == 1;
}

// From here on, each show method ties a C++ name to one window key. ShowWndAAVSOChart(false), for
// instance, sends "WndAAVSOChart" and false to the host. The keys are plain text: a misspelled one
// still compiles and shows up only at run time. No shown or hidden state is kept here, so repeated
// calls each reach the host.
void CAppCore::ShowWndAAVSOChart(bool show) { ShowCatalogWindow("WndAAVSOChart", show); }
void CAppCore::ShowWndAAVSOExport(bool show) { ShowCatalogWindow("WndAAVSOExport", show); }
void CAppCore::ShowWndALCDEFBrowser(bool show) { ShowCatalogWindow("WndALCDEFBrowser", show); }
void CAppCore::ShowWndALCDEFExport(bool show) { ShowCatalogWindow("WndALCDEFExport", show); }
void CAppCore::ShowWndAlignImages(bool show) { ShowCatalogWindow("WndAlignImages", show); }
void CAppCore::ShowWndApplyTransforms(bool show) { ShowCatalogWindow("WndApplyTransforms", show); }
void CAppCore::ShowWndAutoRun(bool show) { ShowCatalogWindow("WndAutoRun", show); }
void CAppCore::ShowWndCalcAirmass(bool show) { ShowCatalogWindow("WndCalcAirmass", show); }
void CAppCore::ShowWndChannelSelect(bool show) { ShowCatalogWindow("WndChannelSelect", show); }
void CAppCore::ShowWndCircumstances(bool show) { ShowCatalogWindow("WndCircumstances", show); }
void CAppCore::ShowWndColorCalibration(bool show) { ShowCatalogWindow("WndColorCalibration", show); }
void CAppCore::ShowWndCometICQSettings(bool show) { ShowCatalogWindow("WndCometICQSettings", show); }
void CAppCore::ShowWndCometObject(bool show) { ShowCatalogWindow("WndCometObject", show); }
void CAppCore::ShowWndCometPhotometry(bool show) { ShowCatalogWindow("WndCometPhotometry", show); }
void CAppCore::ShowWndCometResultsFocas(bool show) { ShowCatalogWindow("WndCometResultsFocas", show); }
void CAppCore::ShowWndCometResultsKOPR(bool show) { ShowCatalogWindow("WndCometResultsKOPR", show); }
void CAppCore::ShowWndCompStarFinder(bool show) { ShowCatalogWindow("WndCompStarFinder", show); }
void CAppCore::ShowWndConfigCluster(bool show) { ShowCatalogWindow("WndConfigCluster", show); }
void CAppCore::ShowWndDatasetNavigator(bool show) { ShowCatalogWindow("WndDatasetNavigator", show); }
// AppCoreViewerHost opens and fetches this window by the same key without going through this
// method. A changed key has to be changed there and in GetDlgDisplayStretch as well.
void CAppCore::ShowWndDisplayStretch(bool show) { ShowCatalogWindow("WndDisplayStretch", show); }
void CAppCore::ShowWndDrizzle(bool show) { ShowCatalogWindow("WndDrizzle", show); }
void CAppCore::ShowWndEvalImages(bool show) { ShowCatalogWindow("WndEvalImages", show); }
void CAppCore::ShowWndEvalResults(bool show) { ShowCatalogWindow("WndEvalResults", show); }
void CAppCore::ShowWndFastTrackerResults(bool show) { ShowCatalogWindow("WndFastTrackerResults", show); }
void CAppCore::ShowWndFastTrackPos(bool show) { ShowCatalogWindow("WndFastTrackPos", show); }
void CAppCore::ShowWndFindOrbViewElements(bool show) { ShowCatalogWindow("WndFindOrbViewElements", show); }
void CAppCore::ShowWndFitTLECustom(bool show) { ShowCatalogWindow("WndFitTLECustom", show); }
void CAppCore::ShowWndFitTLEEvaluate(bool show) { ShowCatalogWindow("WndFitTLEEvaluate", show); }
void CAppCore::ShowWndFitTLERefine(bool show) { ShowCatalogWindow("WndFitTLERefine", show); }
void CAppCore::ShowWndFrameValues(bool show) { ShowCatalogWindow("WndFrameValues", show); }
void CAppCore::ShowWndGenerateTransforms(bool show) { ShowCatalogWindow("WndGenerateTransforms", show); }
void CAppCore::ShowWndGraphMultiRange(bool show) { ShowCatalogWindow("WndGraphMultiRange", show); }
void CAppCore::ShowWndGraphResidual(bool show) { ShowCatalogWindow("WndGraphResidual", show); }
void CAppCore::ShowWndIdentifyDuplicates(bool show) { ShowCatalogWindow("WndIdentifyDuplicates", show); }
// "WndImgStats" and "WndImgStatsReport" are separate keys. This method leaves the report window
// alone; that one is shown by ShowImgStatsReport and fetched by GetDlgImgStatsReport.
void CAppCore::ShowWndImgStats(bool show) { ShowCatalogWindow("WndImgStats", show); }
void CAppCore::ShowWndInitialTLE(bool show) { ShowCatalogWindow("WndInitialTLE", show); }
void CAppCore::ShowWndLightcurve(bool show) { ShowCatalogWindow("WndLightcurve", show); }
void CAppCore::ShowWndLightcurveLegendOptions(bool show) { ShowCatalogWindow("WndLightcurveLegendOptions", show); }
void CAppCore::ShowWndLineFixer(bool show) { ShowCatalogWindow("WndLineFixer", show); }
void CAppCore::ShowWndLinkResults(bool show) { ShowCatalogWindow("WndLinkResults", show); }
void CAppCore::ShowWndLocationFavorites(bool show) { ShowCatalogWindow("WndLocationFavorites", show); }
void CAppCore::ShowWndMonitorQueue(bool show) { ShowCatalogWindow("WndMonitorQueue", show); }
void CAppCore::ShowWndObsLinker(bool show) { ShowCatalogWindow("WndObsLinker", show); }
void CAppCore::ShowWndOverrideFile(bool show) { ShowCatalogWindow("WndOverrideFile", show); }
void CAppCore::ShowWndPeriodList(bool show) { ShowCatalogWindow("WndPeriodList", show); }
void CAppCore::ShowWndPeriodManager(bool show) { ShowCatalogWindow("WndPeriodManager", show); }
void CAppCore::ShowWndPeriodogram(bool show) { ShowCatalogWindow("WndPeriodogram", show); }
void CAppCore::ShowWndPeriodSearch(bool show) { ShowCatalogWindow("WndPeriodSearch", show); }
void CAppCore::ShowWndPhemuPhotometry(bool show) { ShowCatalogWindow("WndPhemuPhotometry", show); }
void CAppCore::ShowWndPhotoMeasurements(bool show) { ShowCatalogWindow("WndPhotoMeasurements", show); }
void CAppCore::ShowWndPhotoMetadata(bool show) { ShowCatalogWindow("WndPhotoMetadata", show); }
void CAppCore::ShowWndPlateSolve(bool show) { ShowCatalogWindow("WndPlateSolve", show); }
void CAppCore::ShowWndPlotGraph(bool show) { ShowCatalogWindow("WndPlotGraph", show); }
void CAppCore::ShowWndPlotSat(bool show) { ShowCatalogWindow("WndPlotSat", show); }
void CAppCore::ShowWndPlotSatCompare(bool show) { ShowCatalogWindow("WndPlotSatCompare", show); }
void CAppCore::ShowWndPlotSatGNSS(bool show) { ShowCatalogWindow("WndPlotSatGNSS", show); }
void CAppCore::ShowWndPlotSatHeatmap(bool show) { ShowCatalogWindow("WndPlotSatHeatmap", show); }
void CAppCore::ShowWndPlotSatList(bool show) { ShowCatalogWindow("WndPlotSatList", show); }
void CAppCore::ShowWndPlotSatLookup(bool show) { ShowCatalogWindow("WndPlotSatLookup", show); }
void CAppCore::ShowWndPlotSatSites(bool show) { ShowCatalogWindow("WndPlotSatSites", show); }
void CAppCore::ShowWndPlotSatTopMatches(bool show) { ShowCatalogWindow("WndPlotSatTopMatches", show); }
void CAppCore::ShowWndPluginDownload(bool show) { ShowCatalogWindow("WndPluginDownload", show); }
// This progress window and the two after it are shown on whatever thread the caller is on, unlike
// the one in ShowProgressVizier. A worker thread that needs the main thread for the show has to
// switch to it before calling.
void CAppCore::ShowWndProgressComputeConfidence(bool show) { ShowCatalogWindow("WndProgressComputeConfidence", show); }
void CAppCore::ShowWndProgressEvalThresholds(bool show) { ShowCatalogWindow("WndProgressEvalThresholds", show); }
void CAppCore::ShowWndProgressResiduals(bool show) { ShowCatalogWindow("WndProgressResiduals", show); }
void CAppCore::ShowWndQualityAnalysis(bool show) { ShowCatalogWindow("WndQualityAnalysis", show); }
void CAppCore::ShowWndReportIOD(bool show) { ShowCatalogWindow("WndReportIOD", show); }
void CAppCore::ShowWndResizeImages(bool show) { ShowCatalogWindow("WndResizeImages", show); }
void CAppCore::ShowWndSettingsDatasetNavigator(bool show) { ShowCatalogWindow("WndSettingsDatasetNavigator", show); }
void CAppCore::ShowWndSettingsMonitorQueue(bool show) { ShowCatalogWindow("WndSettingsMonitorQueue", show); }
void CAppCore::ShowWndSettingsVariableStars(bool show) { ShowCatalogWindow("WndSettingsVariableStars", show); }
void CAppCore::ShowWndSkyComputation(bool show) { ShowCatalogWindow("WndSkyComputation", show); }
void CAppCore::ShowWndSkyCoverage(bool show) { ShowCatalogWindow("WndSkyCoverage", show); }
void CAppCore::ShowWndSnapshotViewer(bool show) { ShowCatalogWindow("WndSnapshotViewer", show); }
void CAppCore::ShowWndStandardFields(bool show) { ShowCatalogWindow("WndStandardFields", show); }
void CAppCore::ShowWndStandardStars(bool show) { ShowCatalogWindow("WndStandardStars", show); }
void CAppCore::ShowWndStarInfo(bool show) { ShowCatalogWindow("WndStarInfo", show); }
void CAppCore::ShowWndStdCoefficients(bool show) { ShowCatalogWindow("WndStdCoefficients", show); }
void CAppCore::ShowWndStdMagPairs(bool show) { ShowCatalogWindow("WndStdMagPairs", show); }
void CAppCore::ShowWndTLEPropagator(bool show) { ShowCatalogWindow("WndTLEPropagator", show); }
void CAppCore::ShowWndTrackAstrometry(bool show) { ShowCatalogWindow("WndTrackAstrometry", show); }
void CAppCore::ShowWndTrackCombine(bool show) { ShowCatalogWindow("WndTrackCombine", show); }
void CAppCore::ShowWndTrackerMetaData(bool show) { ShowCatalogWindow("WndTrackerMetaData", show); }
void CAppCore::ShowWndTrackFilter(bool show) { ShowCatalogWindow("WndTrackFilter", show); }
void CAppCore::ShowWndTrackNavigator(bool show) { ShowCatalogWindow("WndTrackNavigator", show); }
void CAppCore::ShowWndTrackViewer(bool show) { ShowCatalogWindow("WndTrackViewer", show); }
void CAppCore::ShowWndTransformResults(bool show) { ShowCatalogWindow("WndTransformResults", show); }
void CAppCore::ShowWndVerifyTrack(bool show) { ShowCatalogWindow("WndVerifyTrack", show); }
void CAppCore::ShowWndViewPOSS(bool show) { ShowCatalogWindow("WndViewPOSS", show); }
// Takes no flag, so it can only show the viewer; hiding it needs ShowCatalogWindow with false. The
// ShowDlg names here still use keys that begin with "Wnd".
void CAppCore::ShowDlgImgViewer() { ShowCatalogWindow("WndImgViewer", true); }
void CAppCore::ShowDlgCalibrate(bool show) { ShowCatalogWindow("WndCalibrate", show); }
void CAppCore::ShowDlgDebayer(bool show) { ShowCatalogWindow("WndDebayer", show); }
void CAppCore::ShowDlgSessionPlanner(bool show) { ShowCatalogWindow("WndSessionPlanner", show); }
void CAppCore::ShowWndCmdSyntax(bool show) { ShowCatalogWindow("WndCmdSyntax", show); }
// The methods without a parameter send true at every call, even when the window may already be
// shown. What a repeated show does is left to the host.
void CAppCore::ShowWndBlinkStacks() { ShowCatalogWindow("WndBlinkStacks", true); }
void CAppCore::ShowWndReport() { ShowCatalogWindow("WndReport", true); }
void CAppCore::ShowWndReportADES() { ShowCatalogWindow("WndReportADES", true); }
void CAppCore::ShowWndSendReport() { ShowCatalogWindow("WndSendReport", true); }
void CAppCore::ShowWndMergeImages() { ShowCatalogWindow("WndMergeImages", true); }
void CAppCore::ShowWndSettingsBatchMode() { ShowCatalogWindow("WndSettingsBatchMode", true); }
// This overload can only show, while the next one can also hide. Both send the same key, so a new
// key must go into both, and into GetDlgShuffle. Code that takes the method's address has to name
// the wanted signature, because the name alone is ambiguous. The same holds for the
// ShowWndTestTarget pair.
void CAppCore::ShowWndShuffle() { ShowCatalogWindow("WndShuffle", true); }
void CAppCore::ShowWndShuffle(bool show) { ShowCatalogWindow("WndShuffle", show); }
void CAppCore::ShowWndTestTarget() { ShowCatalogWindow("WndTestTarget", true); }
void CAppCore::ShowWndTestTarget(bool show) { ShowCatalogWindow("WndTestTarget", show); }

// Each getter pairs a dialog class with the key of its window. The compiler can't check that the
// two belong together, so a new getter needs the class that really is the logic behind that key.
// The getters send no show request of their own: a caller that needs the dialog shows the window
// first and then tests the pointer, as ShowLogFileText does.
CAAVSOChartDlg* CAppCore::GetDlgAAVSOChart() { return WindowLogic<CAAVSOChartDlg>("WndAAVSOChart"); }
CAAVSOExportDlg* CAppCore::GetDlgAAVSOExport() { return WindowLogic<CAAVSOExportDlg>("WndAAVSOExport"); }
CALCDEFExportDlg* CAppCore::GetDlgALCDEFExport() { return WindowLogic<CALCDEFExportDlg>("WndALCDEFExport"); }
CAlignImagesDlg* CAppCore::GetDlgAlignImages() { return WindowLogic<CAlignImagesDlg>("WndAlignImages"); }
CApplyTransformsDlg* CAppCore::GetDlgApplyTransforms() {
  return WindowLogic<CApplyTransformsDlg>("WndApplyTransforms");
}
// AppCoreViewerHost::GetBlinkPosition fetches the same dialog by this key to read the stack count
// and current index, and takes null to mean that there is no blink position.
CBlinkStacksDlg* CAppCore::GetDlgBlinkStacks() { return WindowLogic<CBlinkStacksDlg>("WndBlinkStacks"); }
CCalcCometDlg* CAppCore::GetDlgCalcComet() { return WindowLogic<CCalcCometDlg>("WndCalcComet"); }
CCalibrateDlg* CAppCore::GetDlgCalibrate() { return WindowLogic<CCalibrateDlg>("WndCalibrate"); }
CChannelSelectDlg* CAppCore::GetDlgChannelSelect() { return WindowLogic<CChannelSelectDlg>("WndChannelSelect"); }
CCircumstancesDlg* CAppCore::GetDlgCircumstances() { return WindowLogic<CCircumstancesDlg>("WndCircumstances"); }
CClusterStatusDlg* CAppCore::GetDlgClusterStatus() { return WindowLogic<CClusterStatusDlg>("WndClusterStatus"); }
CCmdSyntaxDlg* CAppCore::GetDlgCmdSyntax() { return WindowLogic<CCmdSyntaxDlg>("WndCmdSyntax"); }
CColorCalibrationDlg* CAppCore::GetDlgColorCalibration() {
  return WindowLogic<CColorCalibrationDlg>("WndColorCalibration");
}
CCometLookupDlg* CAppCore::GetDlgCometLookup() { return WindowLogic<CCometLookupDlg>("WndCometLookup"); }
CCometObjectDlg* CAppCore::GetDlgCometObject() { return WindowLogic<CCometObjectDlg>("WndCometObject"); }
CCometPhotometryDlg* CAppCore::GetDlgCometPhotometry() {
  return WindowLogic<CCometPhotometryDlg>("WndCometPhotometry");
}
CCometResultsFocasDlg* CAppCore::GetDlgCometResultsFocas() {
  return WindowLogic<CCometResultsFocasDlg>("WndCometResultsFocas");
}
CCometResultsKOPRDlg* CAppCore::GetDlgCometResultsKOPR() {
  return WindowLogic<CCometResultsKOPRDlg>("WndCometResultsKOPR");
}
CCompStarFinderDlg* CAppCore::GetDlgCompStarFinder() { return WindowLogic<CCompStarFinderDlg>("WndCompStarFinder"); }
CCompStarsActiveDlg* CAppCore::GetDlgCompStarsActive() {
  return WindowLogic<CCompStarsActiveDlg>("WndCompStarsActive");
}
CDatasetNavigatorDlg* CAppCore::GetDlgDatasetNavigator() {
  return WindowLogic<CDatasetNavigatorDlg>("WndDatasetNavigator");
}
CDebayerDlg* CAppCore::GetDlgDebayer() { return WindowLogic<CDebayerDlg>("WndDebayer"); }
CDisplayStretchDlg* CAppCore::GetDlgDisplayStretch() { return WindowLogic<CDisplayStretchDlg>("WndDisplayStretch"); }
// AppCoreViewerHost::RefreshImgViewer comes through here and skips the refresh when the result is
// null. The name departs from the GetDlg pattern of its neighbours, so a search for that prefix
// misses it.
CImgViewerDlg* CAppCore::GetImgViewerDlg() { return WindowLogic<CImgViewerDlg>("WndImgViewer"); }
CDrizzleDlg* CAppCore::GetDlgDrizzle() { return WindowLogic<CDrizzleDlg>("WndDrizzle"); }
CEvalImagesDlg* CAppCore::GetDlgEvalImages() { return WindowLogic<CEvalImagesDlg>("WndEvalImages"); }
CEvalImagesGraphDlg* CAppCore::GetDlgEvalImagesGraph() {
  return WindowLogic<CEvalImagesGraphDlg>("WndEvalImagesGraph");
}
CEvalImagesReportDlg* CAppCore::GetDlgEvalImagesReport() {
  return WindowLogic<CEvalImagesReportDlg>("WndEvalImagesReport");
}
CExistingObservationsDlg* CAppCore::GetDlgExistingObservations() {
  return WindowLogic<CExistingObservationsDlg>("WndExistingObservations");
}
// The key is "WndExpress", without the "Mode" of the class and method names. A key built from the
// method name would not match it.
CExpressModeDlg* CAppCore::GetDlgExpressMode() { return WindowLogic<CExpressModeDlg>("WndExpress"); }
CFastTrackerResultsDlg* CAppCore::GetDlgFastTrackerResults() {
  return WindowLogic<CFastTrackerResultsDlg>("WndFastTrackerResults");
}
CFastTrackPosDlg* CAppCore::GetDlgFastTrackPos() { return WindowLogic<CFastTrackPosDlg>("WndFastTrackPos"); }
CFindOrbViewElementsDlg* CAppCore::GetDlgFindOrbViewElements() {
  return WindowLogic<CFindOrbViewElementsDlg>("WndFindOrbViewElements");
}
CFITSHeaderDlg* CAppCore::GetDlgFITSHeader() { return WindowLogic<CFITSHeaderDlg>("WndFITSHeader"); }
CFitTLECustomDlg* CAppCore::GetDlgFitTLECustom() { return WindowLogic<CFitTLECustomDlg>("WndFitTLECustom"); }
CFrameValuesDlg* CAppCore::GetDlgFrameValues() { return WindowLogic<CFrameValuesDlg>("WndFrameValues"); }
CGenerateTransformsDlg* CAppCore::GetDlgGenerateTransforms() {
  return WindowLogic<CGenerateTransformsDlg>("WndGenerateTransforms");
}
CGraphMultiRangeDlg* CAppCore::GetDlgGraphMultiRange() {
  return WindowLogic<CGraphMultiRangeDlg>("WndGraphMultiRange");
}
CIdentifyDuplicatesDlg* CAppCore::GetDlgIdentifyDuplicates() {
  return WindowLogic<CIdentifyDuplicatesDlg>("WndIdentifyDuplicates");
}
CImgStatsReportDlg* CAppCore::GetDlgImgStatsReport() { return WindowLogic<CImgStatsReportDlg>("WndImgStatsReport"); }
CInitialTLEDlg* CAppCore::GetDlgInitialTLE() { return WindowLogic<CInitialTLEDlg>("WndInitialTLE"); }
CLightcurveDlg* CAppCore::GetDlgLightcurve() { return WindowLogic<CLightcurveDlg>("WndLightcurve"); }
CLineFixerDlg* CAppCore::GetDlgLineFixer() { return WindowLogic<CLineFixerDlg>("WndLineFixer"); }
CLinkResultsDlg* CAppCore::GetDlgLinkResults() { return WindowLogic<CLinkResultsDlg>("WndLinkResults"); }
CLocationFavoritesDlg* CAppCore::GetDlgLocationFavorites() {
  return WindowLogic<CLocationFavoritesDlg>("WndLocationFavorites");
}
CManageWorkerNodesDlg* CAppCore::GetDlgManageWorkerNodes() {
  return WindowLogic<CManageWorkerNodesDlg>("WndManageWorkerNodes");
}
CMonitorQueueDlg* CAppCore::GetDlgMonitorQueue() { return WindowLogic<CMonitorQueueDlg>("WndMonitorQueue"); }
CObjectProfileDlg* CAppCore::GetDlgObjectProfile() { return WindowLogic<CObjectProfileDlg>("WndObjectProfile"); }
CObjectRepositoriesDlg* CAppCore::GetDlgObjectRepositories() {
  return WindowLogic<CObjectRepositoriesDlg>("WndObjectRepositories");
}
CObservationsDlg* CAppCore::GetDlgObservations() { return WindowLogic<CObservationsDlg>("WndObservations"); }
CObsLinkerDlg* CAppCore::GetDlgObsLinker() { return WindowLogic<CObsLinkerDlg>("WndObsLinker"); }
CObsListADESDlg* CAppCore::GetDlgObsListADES() { return WindowLogic<CObsListADESDlg>("WndObsListADES"); }
CPeriodListDlg* CAppCore::GetDlgPeriodList() { return WindowLogic<CPeriodListDlg>("WndPeriodList"); }
CPeriodManagerDlg* CAppCore::GetDlgPeriodManager() { return WindowLogic<CPeriodManagerDlg>("WndPeriodManager"); }
CPeriodogramDlg* CAppCore::GetDlgPeriodogram() { return WindowLogic<CPeriodogramDlg>("WndPeriodogram"); }
CPeriodSearchDlg* CAppCore::GetDlgPeriodSearch() { return WindowLogic<CPeriodSearchDlg>("WndPeriodSearch"); }
CPhemuPhotometryDlg* CAppCore::GetDlgPhemuPhotometry() {
  return WindowLogic<CPhemuPhotometryDlg>("WndPhemuPhotometry");
}
CPhotoMeasurementsDlg* CAppCore::GetDlgPhotoMeasurements() {
  return WindowLogic<CPhotoMeasurementsDlg>("WndPhotoMeasurements");
}
CPhotoMetadataDlg* CAppCore::GetDlgPhotoMetadata() { return WindowLogic<CPhotoMetadataDlg>("WndPhotoMetadata"); }
CPhotometryDlg* CAppCore::GetDlgPhotometry() { return WindowLogic<CPhotometryDlg>("WndPhotometry"); }
CPlateSolveDlg* CAppCore::GetDlgPlateSolve() { return WindowLogic<CPlateSolveDlg>("WndPlateSolve"); }
CPlotGraphDlg* CAppCore::GetDlgPlotGraph() { return WindowLogic<CPlotGraphDlg>("WndPlotGraph"); }
CPlotSatDlg* CAppCore::GetDlgPlotSat() { return WindowLogic<CPlotSatDlg>("WndPlotSat"); }
CPlotSatCompareDlg* CAppCore::GetDlgPlotSatCompare() { return WindowLogic<CPlotSatCompareDlg>("WndPlotSatCompare"); }
CPlotSatHeatmapDlg* CAppCore::GetDlgPlotSatHeatmap() { return WindowLogic<CPlotSatHeatmapDlg>("WndPlotSatHeatmap"); }
CPlotSatListDlg* CAppCore::GetDlgPlotSatList() { return WindowLogic<CPlotSatListDlg>("WndPlotSatList"); }
CPlotSatTopMatchesDlg* CAppCore::GetDlgPlotSatTopMatches() {
  return WindowLogic<CPlotSatTopMatchesDlg>("WndPlotSatTopMatches");
}
CPluginManagerDlg* CAppCore::GetDlgPluginManager() { return WindowLogic<CPluginManagerDlg>("WndPluginManager"); }
CProgressComputeConfidenceDlg* CAppCore::GetDlgProgressComputeConfidence() {
  return WindowLogic<CProgressComputeConfidenceDlg>("WndProgressComputeConfidence");
}
CProgressEvalThresholdsDlg* CAppCore::GetDlgProgressEvalThresholds() {
  return WindowLogic<CProgressEvalThresholdsDlg>("WndProgressEvalThresholds");
}
// None of the ShowWnd methods above sends this key, so a caller that wants the window on screen
// has to use ShowCatalogWindow with the key itself.
CProgressGenericDlg* CAppCore::GetDlgProgressGeneric() {
  return WindowLogic<CProgressGenericDlg>("WndProgressGeneric");
}
CProgressResidualsDlg* CAppCore::GetDlgProgressResiduals() {
  return WindowLogic<CProgressResidualsDlg>("WndProgressResiduals");
}
CReportDlg* CAppCore::GetDlgReport() { return WindowLogic<CReportDlg>("WndReport"); }
CReportADESDlg* CAppCore::GetDlgReportADES() { return WindowLogic<CReportADESDlg>("WndReportADES"); }
CReportIODDlg* CAppCore::GetDlgReportIOD() { return WindowLogic<CReportIODDlg>("WndReportIOD"); }
CResizeImagesDlg* CAppCore::GetDlgResizeImages() { return WindowLogic<CResizeImagesDlg>("WndResizeImages"); }
CSendReportDlg* CAppCore::GetDlgSendReport() { return WindowLogic<CSendReportDlg>("WndSendReport"); }
CSessionPlannerDlg* CAppCore::GetDlgSessionPlanner() { return WindowLogic<CSessionPlannerDlg>("WndSessionPlanner"); }
CShuffleDlg* CAppCore::GetDlgShuffle() { return WindowLogic<CShuffleDlg>("WndShuffle"); }
CSkyCoverageDlg* CAppCore::GetDlgSkyCoverage() { return WindowLogic<CSkyCoverageDlg>("WndSkyCoverage"); }
CSnapshotViewerDlg* CAppCore::GetDlgSnapshotViewer() { return WindowLogic<CSnapshotViewerDlg>("WndSnapshotViewer"); }
CStandardFieldsDlg* CAppCore::GetDlgStandardFields() { return WindowLogic<CStandardFieldsDlg>("WndStandardFields"); }
CStarInfoDlg* CAppCore::GetDlgStarInfo() { return WindowLogic<CStarInfoDlg>("WndStarInfo"); }
CStatusDownloadObsDlg* CAppCore::GetDlgStatusDownloadObs() {
  return WindowLogic<CStatusDownloadObsDlg>("WndStatusDownloadObs");
}
CStdCoefficientsDlg* CAppCore::GetDlgStdCoefficients() {
  return WindowLogic<CStdCoefficientsDlg>("WndStdCoefficients");
}
CStdMagPairsDlg* CAppCore::GetDlgStdMagPairs() { return WindowLogic<CStdMagPairsDlg>("WndStdMagPairs"); }
CTestTargetDlg* CAppCore::GetDlgTestTarget() { return WindowLogic<CTestTargetDlg>("WndTestTarget"); }
CTLEPropagatorDlg* CAppCore::GetDlgTLEPropagator() { return WindowLogic<CTLEPropagatorDlg>("WndTLEPropagator"); }
CTrackAstrometryDlg* CAppCore::GetDlgTrackAstrometry() {
  return WindowLogic<CTrackAstrometryDlg>("WndTrackAstrometry");
}
CTrackCombineDlg* CAppCore::GetDlgTrackCombine() { return WindowLogic<CTrackCombineDlg>("WndTrackCombine"); }
CTrackNavigatorDlg* CAppCore::GetDlgTrackNavigator() { return WindowLogic<CTrackNavigatorDlg>("WndTrackNavigator"); }
CTrackViewerDlg* CAppCore::GetDlgTrackViewer() { return WindowLogic<CTrackViewerDlg>("WndTrackViewer"); }
CVariableStarsDlg* CAppCore::GetDlgVariableStars() { return WindowLogic<CVariableStarsDlg>("WndVariableStars"); }
CVerifyTrackDlg* CAppCore::GetDlgVerifyTrack() { return WindowLogic<CVerifyTrackDlg>("WndVerifyTrack"); }
CViewNodeDlg* CAppCore::GetDlgViewNode() { return WindowLogic<CViewNodeDlg>("WndViewNode"); }
CViewPOSSDlg* CAppCore::GetDlgViewPOSS() { return WindowLogic<CViewPOSSDlg>("WndViewPOSS"); }

// When the window already has its logic object, that object is told to show itself and the host
// gets no new show request. Without one, whether the link or only its wnd is missing, the host is
// asked to show the window.
void CAppCore::ShowObsListADES() {
  if (CWnd* logic = WindowLogicWnd("WndObsListADES")) {
    logic->ShowWindow(true);
  } else {
    ShowCatalogWindow("WndObsListADES", true);
  }
}

// Leaves the window either in front or ordered out, but goes through a show in both cases. Even
// ShowObservations(false) therefore sends a show request, so that there is a window to order out
// afterwards.
void CAppCore::ShowObservations(bool front) {
  // A window that is already there gets a hide request before the show request, so it goes through
  // both and isn't merely raised. The lookup keeps a hide request from being sent for a window
  // that isn't there.
  if (FindWindow("WndObservations")) ShowCatalogWindow("WndObservations", false);
  ShowCatalogWindow("WndObservations", true);
  // Looked up after the hide and show requests and not before them, since a link taken earlier may
  // no longer stand for the window those requests leave behind. Null means the show gave no
  // window, and then there is nothing to order.
  WindowControllerLink* wnd = FindWindow("WndObservations");
  if (!wnd) return;
  if (front) {
    wnd->OrderFront();
  } else {
    wnd->OrderOut();
  }
}

// Splits into three cases. Show with a window present only raises it; show without one asks the
// host for it; hide goes to the host whether or not the window was found. The host thus gets no
// second show request for a window that is already there.
void CAppCore::ShowCompStarsActive(bool show) {
  WindowControllerLink* wnd = FindWindow("WndCompStarsActive");
  if (show && wnd) {
    wnd->OrderFront();
  } else {
    ShowCatalogWindow("WndCompStarsActive", show);
  }
}

// Here a false flag doesn't mean that nothing happens. If the window has no logic object yet, the
// method still has the host show it and then orders it out, so the window exists but is off
// screen. Later calls find the logic object and only pass the flag to its ShowWindow.
void CAppCore::ShowExistingObservations(bool show) {
  if (CWnd* logic = WindowLogicWnd("WndExistingObservations")) {
    logic->ShowWindow(show);
    return;
  }
  // Sends true even when show is false, because OrderOut below needs a link to work on. Passing
  // the flag on instead would ask the host to hide a window that may not exist.
  ShowCatalogWindow("WndExistingObservations", true);
  // The condition after the semicolon tests the link as well as the flag, so a failed show is
  // passed over silently. With show true the window stays as the host left it.
  if (WindowControllerLink* wnd = FindWindow("WndExistingObservations"); wnd && !show) wnd->OrderOut();
}

void CAppCore::ShowWndPhotometry(bool show) {
  // The link is looked up for a hide as well, but it is used only when show is true. Hiding always
  // falls through to the host call below, and so does showing a window that isn't there yet.
  if (WindowControllerLink* wnd = FindWindow("WndPhotometry"); show && wnd) {
    wnd->OrderFront();
    return;
  }
  ShowCatalogWindow("WndPhotometry", show);
}

// Makes at most one attempt to create the window, and is the only show in these methods that
// reports a failure to the user. A caller gets no result back, so code that goes on to use the
// dialog still has to test GetDlgObjectProfile for null.
void CAppCore::ShowObjectProfile() {
  CWnd* logic = WindowLogicWnd("WndObjectProfile");
  if (!logic) {
    ShowCatalogWindow("WndObjectProfile", true);
    // The second lookup is needed because ShowCatalogWindow returns nothing. The pointer is still
    // the null from the first lookup, and without this line each first opening would end in the
    // error message.
    logic = WindowLogicWnd("WndObjectProfile");
  }
  if (!logic) {
    MessageBox("Error", "Unable to instantiate Object Profile window", MB_STYLE_CRITICAL);
    return;
  }
  // Reached for a window that was already there and for one just created, so a new window gets
  // this call on top of the host's show request.
  logic->ShowWindow(true);
}

// The two flags are separate: show goes to the host, while visible decides whether the window may
// stay on screen. With true and false the report window is shown and then ordered out, so its
// dialog can be filled unseen. With show false, visible set to true doesn't bring the window up.
void CAppCore::ShowImgStatsReport(bool show, bool visible) {
  ShowCatalogWindow("WndImgStatsReport", show);
  if (visible) return;
  // Comes after the show request because before it there may be no window to order out. The link
  // is tested since a hide request, or a controller without a host, can leave none.
  if (WindowControllerLink* wnd = FindWindow("WndImgStatsReport")) wnd->OrderOut();
}

// May be called from a worker thread: the host call is run on the main thread and the worker waits
// for it. The wait also keeps the captured show flag alive, as it is a parameter of this call. A
// caller must not hold a lock that the main thread needs to get on, or both would wait forever.
void CAppCore::ShowProgressVizier(bool show) {
  platform::RunOnMainSync([&] { ShowCatalogWindow("WndProgressVizier", show); });
}

// Sends the same request as ShowWndEvalImages(true), so a changed key has to be changed in both
// places.
void CAppCore::OnActionEvaluateImages() { ShowCatalogWindow("WndEvalImages", true); }

void CAppCore::OnActionBatchMode() { ShowCatalogWindow("WndBatchMode", true); }

void CAppCore::OnNetworkManageWorkerNodesForCluster() { ShowCatalogWindow("WndManageWorkerNodes", true); }

// Opens "WndConfigLocal" and not the worker-node window of the cluster command above, despite the
// similar names. GetDlgManageWorkerNodes therefore doesn't fetch the window that this command
// opens.
void CAppCore::OnNetworkManageWorkerNodesForThisMachine() { ShowCatalogWindow("WndConfigLocal", true); }

// Ends the process at once with exit status 0 and doesn't return. Destructors and atexit handlers
// don't run, so anything that must be saved or released has to be dealt with before this call.
void CAppCore::ExitProgram() {
  // With a null argument, fflush writes out all open C output streams. It has to come first,
  // because _Exit isn't bound to flush them and buffered text could be lost. Buffers held by C++
  // file streams are not covered and need their own flush or close earlier.
  std::fflush(nullptr);
  std::_Exit(0);
}

CLogFileDlg* CAppCore::GetDlgLogFile() { return WindowLogic<CLogFileDlg>("WndLogFile"); }

// The text reaches the window only if its dialog can be fetched after the show. Otherwise it is
// dropped without a message, for example when there is no host. The length is passed along with
// the bytes, so nothing here looks for a terminating zero.
void CAppCore::ShowLogFileText(const char* bytes, size_t length) {
  // Shown before the dialog is fetched, since the dialog may not exist until its window has been
  // opened. In the reverse order, the text of a first call could be lost.
  ShowCatalogWindow("WndLogFile", true);
  if (CLogFileDlg* dlg = GetDlgLogFile()) {
    // The text is set before UpdateText, so that the update works with the new text and not with
    // that of an earlier call.
    dlg->SetText(bytes, length);
    dlg->UpdateText();
  }
}
