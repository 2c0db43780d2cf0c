// The catalogue's rows and the names derived from a window name.
#include "core/window_catalog.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace {

using enum WindowKind;

// Accessor windows first (regular ones, then those whose accessors or flags differ), then windows
// opened only as children, then the windows outside the registry and the modal ones.
constexpr WindowCatalogEntry kCatalog[] = {
    {"WndAAVSOChart", "showWndAAVSOChart:", "getWndAAVSOChart", true, true, kAccessor},
    {"WndAAVSOExport", "showWndAAVSOExport:", "getWndAAVSOExport", true, true, kAccessor},
    {"WndALCDEFBrowser", "showWndALCDEFBrowser:", "getWndALCDEFBrowser", true, true, kAccessor},
    {"WndALCDEFExport", "showWndALCDEFExport:", "getWndALCDEFExport", true, true, kAccessor},
    {"WndAlignImages", "showWndAlignImages:", "getWndAlignImages", true, true, kAccessor},
    {"WndAnimatedGif", "showWndAnimatedGif:", "getWndAnimatedGif", true, true, kAccessor},
    {"WndApertureSettings", "showWndApertureSettings:", "getWndApertureSettings", true, true, kAccessor},
    {"WndApplyObjectData", "showWndApplyObjectData:", "getWndApplyObjectData", true, true, kAccessor},
    {"WndApplyTransforms", "showWndApplyTransforms:", "getWndApplyTransforms", true, true, kAccessor},
    {"WndAutoRun", "showWndAutoRun:", "getWndAutoRun", true, true, kAccessor},
    {"WndBatchMode", "showWndBatchMode:", "getWndBatchMode", true, true, kAccessor},
    {"WndBlinkStacks", "showWndBlinkStacks:", "getWndBlinkStacks", true, true, kAccessor},
    {"WndCOBSOptions", "showWndCOBSOptions:", "getWndCOBSOptions", true, true, kAccessor},
    {"WndCalcAirmass", "showWndCalcAirmass:", "getWndCalcAirmass", true, true, kAccessor},
    {"WndCalcAltAz", "showWndCalcAltAz:", "getWndCalcAltAz", true, true, kAccessor},
    {"WndCalcComet", "showWndCalcComet:", "getWndCalcComet", true, true, kAccessor},
    {"WndCalcDate", "showWndCalcDate:", "getWndCalcDate", true, true, kAccessor},
    {"WndCalcDesignation", "showWndCalcDesignation:", "getWndCalcDesignation", true, true, kAccessor},
    {"WndCalcExpTime", "showWndCalcExpTime:", "getWndCalcExpTime", true, true, kAccessor},
    {"WndCalcSexagesimal", "showWndCalcSexagesimal:", "getWndCalcSexagesimal", true, true, kAccessor},
    {"WndCalcSpeed", "showWndCalcSpeed:", "getWndCalcSpeed", true, true, kAccessor},
    {"WndCalcSubTime", "showWndCalcSubTime:", "getWndCalcSubTime", true, true, kAccessor},
    {"WndCalcVelocity", "showWndCalcVelocity:", "getWndCalcVelocity", true, true, kAccessor},
    {"WndChannelSelect", "showWndChannelSelect:", "getWndChannelSelect", true, true, kAccessor},
    {"WndCheckUpdates", "showWndCheckUpdates:", "getWndCheckUpdates", true, true, kAccessor},
    {"WndCircumstances", "showWndCircumstances:", "getWndCircumstances", true, true, kAccessor},
    {"WndClusterStatus", "showWndClusterStatus:", "getWndClusterStatus", true, true, kAccessor},
    {"WndCmdSyntax", "showWndCmdSyntax:", "getWndCmdSyntax", true, true, kAccessor},
    {"WndColorCalibration", "showWndColorCalibration:", "getWndColorCalibration", true, true, kAccessor},
    {"WndCometICQSettings", "showWndCometICQSettings:", "getWndCometICQSettings", true, true, kAccessor},
    {"WndCometLookup", "showWndCometLookup:", "getWndCometLookup", true, true, kAccessor},
    {"WndCometObject", "showWndCometObject:", "getWndCometObject", true, true, kAccessor},
    {"WndCometPhotometry", "showWndCometPhotometry:", "getWndCometPhotometry", true, true, kAccessor},
    {"WndCometResultsFocas", "showWndCometResultsFocas:", "getWndCometResultsFocas", true, true, kAccessor},
    {"WndCometResultsKOPR", "showWndCometResultsKOPR:", "getWndCometResultsKOPR", true, true, kAccessor},
    {"WndCompStarFinder", "showWndCompStarFinder:", "getWndCompStarFinder", true, true, kAccessor},
    {"WndCompStarsActive", "showWndCompStarsActive:", "getWndCompStarsActive", true, true, kAccessor},
    {"WndConfigCluster", "showWndConfigCluster:", "getWndConfigCluster", true, true, kAccessor},
    {"WndConfigLocal", "showWndConfigLocal:", "getWndConfigLocal", true, true, kAccessor},
    {"WndConnectionLog", "showWndConnectionLog:", "getWndConnectionLog", true, true, kAccessor},
    {"WndDatasetNavigator", "showWndDatasetNavigator:", "getWndDatasetNavigator", true, true, kAccessor},
    {"WndDisplayStretch", "showWndDisplayStretch:", "getWndDisplayStretch", true, true, kAccessor},
    {"WndDrizzle", "showWndDrizzle:", "getWndDrizzle", true, true, kAccessor},
    {"WndEvalImages", "showWndEvalImages:", "getWndEvalImages", true, true, kAccessor},
    {"WndEvalImagesGraph", "showWndEvalImagesGraph:", "getWndEvalImagesGraph", true, true, kAccessor},
    {"WndEvalImagesReport", "showWndEvalImagesReport:", "getWndEvalImagesReport", true, true, kAccessor},
    {"WndEvalResults", "showWndEvalResults:", "getWndEvalResults", true, true, kAccessor},
    {"WndExistingObservations", "showWndExistingObservations:", "getWndExistingObservations", true, true, kAccessor},
    {"WndFITSHeader", "showWndFITSHeader:", "getWndFITSHeader", true, true, kAccessor},
    {"WndFastTrackPos", "showWndFastTrackPos:", "getWndFastTrackPos", true, true, kAccessor},
    {"WndFastTrackerResults", "showWndFastTrackerResults:", "getWndFastTrackerResults", true, true, kAccessor},
    {"WndFilterTranslator", "showWndFilterTranslator:", "getWndFilterTranslator", true, true, kAccessor},
    {"WndFindOrbViewElements", "showWndFindOrbViewElements:", "getWndFindOrbViewElements", true, true, kAccessor},
    {"WndFitTLECustom", "showWndFitTLECustom:", "getWndFitTLECustom", true, true, kAccessor},
    {"WndFitTLEEvaluate", "showWndFitTLEEvaluate:", "getWndFitTLEEvaluate", true, true, kAccessor},
    {"WndFitTLERefine", "showWndFitTLERefine:", "getWndFitTLERefine", true, true, kAccessor},
    {"WndFrameValues", "showWndFrameValues:", "getWndFrameValues", true, true, kAccessor},
    {"WndGenerateTransforms", "showWndGenerateTransforms:", "getWndGenerateTransforms", true, true, kAccessor},
    {"WndGraphMultiRange", "showWndGraphMultiRange:", "getWndGraphMultiRange", true, true, kAccessor},
    {"WndGraphResidual", "showWndGraphResidual:", "getWndGraphResidual", true, true, kAccessor},
    {"WndIdentifyDuplicates", "showWndIdentifyDuplicates:", "getWndIdentifyDuplicates", true, true, kAccessor},
    {"WndImgStats", "showWndImgStats:", "getWndImgStats", true, true, kAccessor},
    {"WndImgStatsReport", "showWndImgStatsReport:", "getWndImgStatsReport", true, true, kAccessor},
    {"WndInitialTLE", "showWndInitialTLE:", "getWndInitialTLE", true, true, kAccessor},
    {"WndLightcurve", "showWndLightcurve:", "getWndLightcurve", true, true, kAccessor},
    {"WndLightcurveLegendOptions", "showWndLightcurveLegendOptions:", "getWndLightcurveLegendOptions", true, true,
     kAccessor},
    {"WndLineFixer", "showWndLineFixer:", "getWndLineFixer", true, true, kAccessor},
    {"WndLinkResults", "showWndLinkResults:", "getWndLinkResults", true, true, kAccessor},
    {"WndLocationFavorites", "showWndLocationFavorites:", "getWndLocationFavorites", true, true, kAccessor},
    {"WndLogFile", "showWndLogFile:", "getWndLogFile", true, true, kAccessor},
    {"WndManageWorkerNodes", "showWndManageWorkerNodes:", "getWndManageWorkerNodes", true, true, kAccessor},
    {"WndMergeImages", "showWndMergeImages:", "getWndMergeImages", true, true, kAccessor},
    {"WndMonitorQueue", "showWndMonitorQueue:", "getWndMonitorQueue", true, true, kAccessor},
    {"WndObjectProfile", "showWndObjectProfile:", "getWndObjectProfile", true, true, kAccessor},
    {"WndObjectRepositories", "showWndObjectRepositories:", "getWndObjectRepositories", true, true, kAccessor},
    {"WndObsCodes", "showWndObsCodes:", "getWndObsCodes", true, true, kAccessor},
    {"WndObsLinker", "showWndObsLinker:", "getWndObsLinker", true, true, kAccessor},
    {"WndObsListADES", "showWndObsListADES:", "getWndObsListADES", true, true, kAccessor},
    {"WndObservations", "showWndObservations:", "getWndObservations", true, true, kAccessor},
    {"WndOverrideFile", "showWndOverrideFile:", "getWndOverrideFile", true, true, kAccessor},
    {"WndPeriodList", "showWndPeriodList:", "getWndPeriodList", true, true, kAccessor},
    {"WndPeriodManager", "showWndPeriodManager:", "getWndPeriodManager", true, true, kAccessor},
    {"WndPeriodSearch", "showWndPeriodSearch:", "getWndPeriodSearch", true, true, kAccessor},
    {"WndPeriodogram", "showWndPeriodogram:", "getWndPeriodogram", true, true, kAccessor},
    {"WndPhemuPhotometry", "showWndPhemuPhotometry:", "getWndPhemuPhotometry", true, true, kAccessor},
    {"WndPhotoMeasurements", "showWndPhotoMeasurements:", "getWndPhotoMeasurements", true, true, kAccessor},
    {"WndPhotoMetadata", "showWndPhotoMetadata:", "getWndPhotoMetadata", true, true, kAccessor},
    {"WndPhotometry", "showWndPhotometry:", "getWndPhotometry", true, true, kAccessor},
    {"WndPlateSolve", "showWndPlateSolve:", "getWndPlateSolve", true, true, kAccessor},
    {"WndPlotGraph", "showWndPlotGraph:", "getWndPlotGraph", true, true, kAccessor},
    {"WndPlotSat", "showWndPlotSat:", "getWndPlotSat", true, true, kAccessor},
    {"WndPlotSatCompare", "showWndPlotSatCompare:", "getWndPlotSatCompare", true, true, kAccessor},
    {"WndPlotSatControl", "showWndPlotSatControl:", "getWndPlotSatControl", true, true, kAccessor},
    {"WndPlotSatGNSS", "showWndPlotSatGNSS:", "getWndPlotSatGNSS", true, true, kAccessor},
    {"WndPlotSatHeatmap", "showWndPlotSatHeatmap:", "getWndPlotSatHeatmap", true, true, kAccessor},
    {"WndPlotSatList", "showWndPlotSatList:", "getWndPlotSatList", true, true, kAccessor},
    {"WndPlotSatLookup", "showWndPlotSatLookup:", "getWndPlotSatLookup", true, true, kAccessor},
    {"WndPlotSatSites", "showWndPlotSatSites:", "getWndPlotSatSites", true, true, kAccessor},
    {"WndPlotSatTopMatches", "showWndPlotSatTopMatches:", "getWndPlotSatTopMatches", true, true, kAccessor},
    {"WndPluginDownload", "showWndPluginDownload:", "getWndPluginDownload", true, true, kAccessor},
    {"WndPluginManager", "showWndPluginManager:", "getWndPluginManager", true, true, kAccessor},
    {"WndProgressComputeConfidence", "showWndProgressComputeConfidence:", "getWndProgressComputeConfidence", true, true,
     kAccessor},
    {"WndProgressEvalThresholds", "showWndProgressEvalThresholds:", "getWndProgressEvalThresholds", true, true,
     kAccessor},
    {"WndProgressGeneric", "showWndProgressGeneric:", "getWndProgressGeneric", true, true, kAccessor},
    {"WndProgressMain", "showWndProgressMain:", "getWndProgressMain", true, true, kAccessor},
    {"WndProgressResiduals", "showWndProgressResiduals:", "getWndProgressResiduals", true, true, kAccessor},
    {"WndProgressVizier", "showWndProgressVizier:", "getWndProgressVizier", true, true, kAccessor},
    {"WndQualityAnalysis", "showWndQualityAnalysis:", "getWndQualityAnalysis", true, true, kAccessor},
    {"WndReport", "showWndReport:", "getWndReport", true, true, kAccessor},
    {"WndReportADES", "showWndReportADES:", "getWndReportADES", true, true, kAccessor},
    {"WndReportIOD", "showWndReportIOD:", "getWndReportIOD", true, true, kAccessor},
    {"WndReportsSubmitted", "showWndReportsSubmitted:", "getWndReportsSubmitted", true, true, kAccessor},
    {"WndResizeImages", "showWndResizeImages:", "getWndResizeImages", true, true, kAccessor},
    {"WndSelectByFilter", "showWndSelectByFilter:", "getWndSelectByFilter", true, true, kAccessor},
    {"WndSendReport", "showWndSendReport:", "getWndSendReport", true, true, kAccessor},
    {"WndSessionViewer", "showWndSessionViewer:", "getWndSessionViewer", true, true, kAccessor},
    {"WndSettingsArtSatMatch", "showWndSettingsArtSatMatch:", "getWndSettingsArtSatMatch", true, true, kAccessor},
    {"WndSettingsBatchMode", "showWndSettingsBatchMode:", "getWndSettingsBatchMode", true, true, kAccessor},
    {"WndSettingsCatalog", "showWndSettingsCatalog:", "getWndSettingsCatalog", true, true, kAccessor},
    {"WndSettingsDatasetNavigator", "showWndSettingsDatasetNavigator:", "getWndSettingsDatasetNavigator", true, true,
     kAccessor},
    {"WndSettingsFindOrb", "showWndSettingsFindOrb:", "getWndSettingsFindOrb", true, true, kAccessor},
    {"WndSettingsMonitorQueue", "showWndSettingsMonitorQueue:", "getWndSettingsMonitorQueue", true, true, kAccessor},
    {"WndSettingsTracker", "showWndSettingsTracker:", "getWndSettingsTracker", true, true, kAccessor},
    {"WndSettingsVariableStars", "showWndSettingsVariableStars:", "getWndSettingsVariableStars", true, true, kAccessor},
    {"WndShuffle", "showWndShuffle:", "getWndShuffle", true, true, kAccessor},
    {"WndSkyComputation", "showWndSkyComputation:", "getWndSkyComputation", true, true, kAccessor},
    {"WndSnapshotViewer", "showWndSnapshotViewer:", "getWndSnapshotViewer", true, true, kAccessor},
    {"WndStandardFields", "showWndStandardFields:", "getWndStandardFields", true, true, kAccessor},
    {"WndStandardStars", "showWndStandardStars:", "getWndStandardStars", true, true, kAccessor},
    {"WndStarInfo", "showWndStarInfo:", "getWndStarInfo", true, true, kAccessor},
    {"WndStatusDownloadObs", "showWndStatusDownloadObs:", "getWndStatusDownloadObs", true, true, kAccessor},
    {"WndStdCoefficients", "showWndStdCoefficients:", "getWndStdCoefficients", true, true, kAccessor},
    {"WndStdMagPairs", "showWndStdMagPairs:", "getWndStdMagPairs", true, true, kAccessor},
    {"WndTLEPropagator", "showWndTLEPropagator:", "getWndTLEPropagator", true, true, kAccessor},
    {"WndTrackAstrometry", "showWndTrackAstrometry:", "getWndTrackAstrometry", true, true, kAccessor},
    {"WndTrackCombine", "showWndTrackCombine:", "getWndTrackCombine", true, true, kAccessor},
    {"WndTrackFilter", "showWndTrackFilter:", "getWndTrackFilter", true, true, kAccessor},
    {"WndTrackNavigator", "showWndTrackNavigator:", "getWndTrackNavigator", true, true, kAccessor},
    {"WndTrackViewer", "showWndTrackViewer:", "getWndTrackViewer", true, true, kAccessor},
    {"WndTrackerMetaData", "showWndTrackerMetaData:", "getWndTrackerMetaData", true, true, kAccessor},
    {"WndTransformResults", "showWndTransformResults:", "getWndTransformResults", true, true, kAccessor},
    {"WndVariableStars", "showWndVariableStars:", "getWndVariableStars", true, true, kAccessor},
    {"WndVerifyTrack", "showWndVerifyTrack:", "getWndVerifyTrack", true, true, kAccessor},
    {"WndViewNode", "showWndViewNode:", "getWndViewNode", true, true, kAccessor},
    {"WndViewPOSS", "showWndViewPOSS:", "getWndViewPOSS", true, true, kAccessor},
    {"WndImgViewer", "showDlgImgViewer:", "getWndImgViewer", true, true, kAccessor},
    {"WndLoadProgress", "showDlgLoadProgress:", "getWndLoadProgress", true, true, kAccessor},
    {"WndKnownObjects", "showDlgKnownObjects:", "getWndKnownObjects", true, true, kAccessor},
    {"WndFilterKnownObjects", "showDlgFilterKnownObjects:", "", true, true, kAccessor},
    {"WndDownloadObs", "showDlgDownloadObs:", "", true, true, kAccessor},
    {"WndSessionPlanner", "showDlgSessionPlanner:", "getDlgSessionPlanner", true, true, kAccessor},
    {"WndJPLInterface", "showDlgJPLInterface:", "getDlgJPLInterface", true, true, kAccessor},
    {"WndJPLSelectRecord", "showDlgJPLSelectRecord:", "getDlgJPLSelectRecord", true, true, kAccessor},
    {"WndJPLMajorBody", "showDlgJPLMajorBody:", "", true, true, kAccessor},
    {"WndCalibrate", "showDlgCalibrate:", "getWndCalibrate", true, true, kAccessor},
    {"WndDebayer", "showDlgDebayer:", "getWndDebayer", true, true, kAccessor},
    {"WndCalcArcsec", "showWndCalcPlateScale:", "", true, true, kAccessor},
    {"WndSettingsKnownObjects", "doSettingsKnownObjects", "getWndSettingsKnownObjects", true, false, kAccessor},
    {"WndSettingsGPU", "doSettingsGPUAcceleration", "getWndSettingsGPU", true, true, kAccessor},
    {"WndSettingsObservatory", "doSettingsObservatory", "getWndSettingsObservatory", true, false, kAccessor},
    {"WndReportParameters", "doSettingsReportParameters", "getWndReportParameters", true, true, kAccessor},
    {"WndSettingsImgDir", "doSettingsImageDirectories", "", true, true, kAccessor},
    {"WndExpress", "showWndExpress:", "getWndExpress", true, false, kAccessor},
    {"WndTestTarget", "showWndTestTarget:", "getWndTestTarget", true, false, kAccessor},
    {"WndSkyCoverage", "showWndSkyCoverage:", "getWndSkyCoverage", true, false, kAccessor},
    {"WndEvalThresholds", "showWndEvalThresholds:", "getWndEvalThresholds", true, false, kAccessor},
    {"WndStatus", "", "getWndStatus", true, false, kAccessor},
    {"WndNavBar", "", "getWndNavBar", false, false, kAccessor},
    {"WndOverlaySettings", "", "", true, true, kChild},
    {"WndTransformDisplay", "", "", true, true, kChild},
    {"WndModifyObservation", "", "", true, true, kChild},
    {"WndZeroAperture", "", "", true, true, kChild},
    {"WndMarker", "", "", true, true, kChild},
    {"WndMarkerSettings", "", "", true, true, kChild},
    {"WndStack", "", "", true, true, kChild},
    {"WndStarExtraction", "", "", true, true, kChild},
    {"WndUncertaintyPlot", "", "", true, true, kChild},
    {"WndImgApplyBkgnd", "", "", true, true, kChild},
    {"WndImgSubSignal", "", "", true, true, kChild},
    {"WndPhotoRepo", "", "", true, true, kChild},
    {"WndPhotoMagOffset", "", "", true, true, kChild},
    {"WndExportSimple", "", "", true, true, kChild},
    {"WndLCGraphSettings", "", "", true, true, kChild},
    {"WndLCDataSettings", "", "", true, true, kChild},
    {"WndModifyGValue", "", "", true, true, kChild},
    {"WndSettingsPseudoFlat", "", "", true, true, kChild},
    {"WndSettingsTrackNavigator", "", "", true, true, kChild},
    {"WndImageManager", "", "", true, false, kOutside},
    {"WndFindOrbOnlineResult", "", "", true, false, kOutside},
    {"WndPluginWebview", "", "", true, false, kOutside},
    {"WndFindTrackXY", "", "", false, false, kModal},
    {"WndFindTrackRADEC", "", "", false, false, kModal},
    {"WndAddWorkerNode", "", "", false, false, kModal},
    {"WndSaveFITSOptions", "", "", false, false, kModal},
    {"WndRenamePhotoEntry", "", "", false, false, kModal},
    {"WndObjectName", "", "", false, false, kModal},
    {"WndRepositoryView", "", "", false, false, kModal},
    {"WndMinThreshold", "", "", false, false, kModal},
    {"WndConfigTrackerAdaptive", "", "", false, false, kModal},
    {"WndLabelADES", "", "", false, false, kModal},
    {"WndCustomObject", "", "", false, false, kModal},
    {"WndCustomObjectPixel", "", "", false, false, kModal},
    {"WndConfigTrackerFast", "", "", false, false, kModal},
    {"WndExclude", "", "", false, false, kModal},
    {"WndObservatoryInfo", "", "", false, false, kModal},
    {"WndTimeInfo", "", "", false, false, kModal},
};

// The first name in a row is the child and the second the window it belongs to. The 19 kChild rows
// of the catalogue all appear here, along with four kAccessor windows that also have a parent:
// WndAnimatedGif, WndApertureSettings, WndPlotSatControl and WndCOBSOptions. The parents are all
// kAccessor rows. Both names must be spelled exactly as in kCatalog for FindCatalogWindow to find
// them, and the compiler does not check this. A new kChild row there therefore needs its row here
// too.
constexpr ChildWindowRow kChildRows[] = {
    {"WndOverlaySettings", "WndImgViewer"},
    {"WndTransformDisplay", "WndImgViewer"},
    {"WndModifyObservation", "WndImgViewer"},
    {"WndAnimatedGif", "WndImgViewer"},
    {"WndZeroAperture", "WndImgViewer"},
    {"WndApertureSettings", "WndImgViewer"},
    {"WndMarker", "WndImgViewer"},
    {"WndMarkerSettings", "WndImgViewer"},
    {"WndStack", "WndImgViewer"},
    {"WndStarExtraction", "WndImgViewer"},
    {"WndUncertaintyPlot", "WndImgViewer"},
    {"WndImgApplyBkgnd", "WndImgViewer"},
    {"WndImgSubSignal", "WndImgViewer"},
    {"WndPhotoRepo", "WndPhotometry"},
    {"WndPhotoMagOffset", "WndPhotometry"},
    {"WndExportSimple", "WndPhotometry"},
    {"WndLCGraphSettings", "WndLightcurve"},
    {"WndLCDataSettings", "WndLightcurve"},
    {"WndModifyGValue", "WndLightcurve"},
    {"WndPlotSatControl", "WndPlotSat"},
    {"WndSettingsPseudoFlat", "WndCalibrate"},
    {"WndCOBSOptions", "WndCometResultsFocas"},
    {"WndSettingsTrackNavigator", "WndTrackNavigator"},
};

// The cast is needed because the C character functions are undefined for negative values other
// than EOF, which a plain char above 127 can be. They return any nonzero number for a match, hence
// the comparison with 0.
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
// Not the opposite of IsUpper: a digit or punctuation mark is neither, so such a character never
// starts a word in SplitWords and stays attached to the word before it.
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }

// Splits "FITSHeader" into "FITS" and "Header": a word starts at a capital that follows a small
// letter, and at the last capital of a run of capitals that a small letter follows.
std::vector<std::string> SplitWords(std::string_view text) {
  // The words keep the order and the case of the text, and put together they give back the text
  // exactly; nothing is dropped or added. Both name functions below rely on this and put in their
  // own separators.
  std::vector<std::string> words;
  // The word being collected. It is empty only before the first character, because a split is
  // followed at once by the character that starts the next word; no empty word can therefore reach
  // the result.
  std::string word;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // In "PlotSatGNSS" the S and the G each follow a small letter and start a word. The N and the
    // following S stand after a capital and before another capital, and the last S has nothing
    // after it, so "GNSS" stays whole. In "ModifyGValue" the G follows a small letter and the V
    // comes before one, which gives "Modify", "G" and "Value". The test for an empty word stops
    // the first capital from splitting off nothing and must come before back(), which is undefined
    // on an empty string. The length test guards the look ahead at the last character.
    const bool startsWord =
        IsUpper(c) && !word.empty() && (IsLower(word.back()) || (i + 1 < text.size() && IsLower(text[i + 1])));
    // The exchange hands over the finished word and leaves an empty one in a single step. The
    // split must come before c is appended, or the capital would end up at the end of the old word
    // instead of at the start of the new one.
    if (startsWord) words.push_back(std::exchange(word, {}));
    word += c;
  }
  // The last word has no capital after it to close it, so it is added here. An empty text has
  // collected nothing and gives an empty list.
  if (!word.empty()) words.push_back(word);
  return words;
}

// The prefix is matched with its case, and a name without it passes through whole, so "WndNavBar"
// and "NavBar" lead to the same words. The name "Wnd" alone becomes empty. The result is a view
// into the caller's characters, not a copy, and must not outlive them.
std::string_view WithoutWndPrefix(std::string_view name) { return name.starts_with("Wnd") ? name.substr(3) : name; }

}  // namespace

// The span refers to the constant table itself, so nothing is copied and both the span and
// pointers to its rows remain valid for the whole run. Callers see the rows in the order of the
// table, which makes that order part of what this function offers.
std::span<const WindowCatalogEntry> WindowCatalog() { return kCatalog; }

// Like WindowCatalog, a view of a constant table in its written order. A parent with several
// children has one row for each of them, so finding all children of a window means going through
// the whole span rather than stopping at the first match.
std::span<const ChildWindowRow> ChildWindowRows() { return kChildRows; }

// Takes the full name with its "Wnd" prefix and compares it exactly: "WndStatus" is found, while
// "Status" and "wndstatus" give null. The caller has to test for null before using the result. The
// pointer leads into the constant table, so it stays valid and must not be freed.
const WindowCatalogEntry* FindCatalogWindow(std::string_view name) {
  // A linear search from the top, so if a name were entered twice the first row would win and the
  // second could never be reached through this function. As name is a string_view, the comparison
  // is of characters and not of addresses.
  const auto it = std::find_if(std::begin(kCatalog), std::end(kCatalog),
                               [name](const WindowCatalogEntry& e) { return name == e.name; });
  // The end of the table is a position past the last row that must not be read, so it is turned
  // into null. For a plain array the iterator is itself a pointer to the row and can be returned
  // as it is.
  return it == std::end(kCatalog) ? nullptr : it;
}

// Gives the words with their case kept: "WndFITSHeader" becomes "FITS Header" and
// "WndSettingsFindOrb" becomes "Settings Find Orb". The catalogue is not consulted, so a name that
// has no row is split in the same way. An empty name, or "Wnd" alone, gives an empty text.
std::string WindowNameWords(std::string_view name) {
  std::string text;
  // The loop keeps the returned list alive until it ends, and the words in it are strings of their
  // own, so they do not depend on the view passed in.
  for (const std::string& word : SplitWords(WithoutWndPrefix(name))) {
    // The blank goes in before each word but the first, so the text neither starts nor ends with
    // one.
    if (!text.empty()) text += ' ';
    text += word;
  }
  return text;
}

// Ten windows have fixed names, tested first; the others get a name built from their words. A
// frame saved under one spelling is not found under another, so a change to a window's name, to
// SplitWords or to the fixed texts makes the frame saved so far unreachable. To rename a window
// and keep its frame, add a line here that returns the old text. The tests compare the full name,
// prefix included, so "Status" does not match the first one and takes the built name.
std::string FrameAutosaveName(std::string_view name) {
  // The built name would be "autosave_wnd_status", without the digit.
  if (name == "WndStatus") return "autosave_wnd_status3";
  // The word "settings" is not part of the window's name, so the rule below could not produce this
  // text. A window called WndSettingsObsCodes would be given the same text by that rule and would
  // share the saved frame.
  if (name == "WndObsCodes") return "autosave_wnd_settings_obs_codes";
  // The rule would split the last part in two and give "autosave_wnd_settings_find_orb".
  if (name == "WndSettingsFindOrb") return "autosave_wnd_settings_findorb";
  // Shortened: the rule would spell out "observations" in full.
  if (name == "WndExistingObservations") return "autosave_wnd_existing_obs";
  // The capital T would start a word of its own, giving "calc_sub_time" at the end.
  if (name == "WndCalcSubTime") return "autosave_wnd_calc_subtime";
  // Here too the rule would put an underscore inside the last part, as "meta_data".
  if (name == "WndTrackerMetaData") return "autosave_wnd_tracker_metadata";
  if (name == "WndSettingsImgDir") return "autosave_wnd_settings_img_dir1";  // its frame's saved name
  // "TLE" is kept together by the rule, so only the digit at the end differs from the built name.
  if (name == "WndTLEPropagator") return "autosave_wnd_tle_propagator3";
  // The rule would separate "art" and "sat".
  if (name == "WndSettingsArtSatMatch") return "autosave_wnd_settings_artsat_match";
  // The rule would keep the word "photo" and give "autosave_wnd_photo_mag_offset".
  if (name == "WndPhotoMagOffset") return "autosave_wnd_mag_offset";
  // The stem has no underscore at its end because the loop puts one before each word. A name that
  // yields no words gets the bare stem, so an empty name and "Wnd" would share one saved frame.
  std::string text = "autosave_wnd";
  // Each word is taken by value because the next step changes it in place.
  for (std::string word : SplitWords(WithoutWndPrefix(name))) {
    // The lambda takes an unsigned char so that std::tolower never receives a negative value.
    // Lowering the case must come after the split, which depends on the capitals; done the other
    // way round, "WndFrameValues" would end in "framevalues" instead of "frame_values".
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Adding a character to a std::string makes a new string with the character in front, so the
    // underscore comes before the word.
    text += '_' + word;
  }
  // "WndFITSHeader" gives "autosave_wnd_fits_header" and "WndPlotSatGNSS" gives
  // "autosave_wnd_plot_sat_gnss". Since case is lost, two names that split into the same words but
  // differ in capitals, such as "WndStarInfo" and "WndSTARInfo", would end up with the same text;
  // new window names need to differ in more than that.
  return text;
}
