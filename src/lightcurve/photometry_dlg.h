// CPhotometryDlg, the logic of the photometry sets window: it owns the photometry sets of the
// running program and the current set whose points the measurements table shows, takes new sets
// and points from the tools that measure them, and carries out the sets table's operations
// (offsets, merge, split, move, sort, delete, comparison stars, observations, object data).
// Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "astrometry/catalog_star.h"
#include "core/observatory_info.h"
#include "core/wnd.h"
#include "lightcurve/alcdef_reader.h"
#include "lightcurve/lc_point.h"
#include "lightcurve/photometry_export_options.h"
#include "lightcurve/photometry_host.h"
#include "lightcurve/photometry_object_data.h"
#include "lightcurve/photometry_param.h"
#include "lightcurve/photometry_sets.h"
#include "lightcurve/photometry_sets_view.h"
#include "orbits/apply_object_host.h"

class AavsoExtendedWriter;
class LightcurveLegend;

// Degrees of an OBJECTRA text "HH MM.m..." (0 for fewer than 5 characters) and of an OBJECTDEC
// text "+DD MM.m..." (0 for fewer than 6 characters).
double ParseObjectRA(const char* text);
double ParseObjectDec(const char* text);
// One "DATA=JD|MAG|ERR" line of a point: jd + timeOffset, the measured magnitude with both
// offsets, and the error, signed.
void WriteAlcdefDataLine(FILE* file, const PHOTOMETRY_SET& set, const PHOTOMETRY_ENTRY& point);

class CPhotometryDlg : public CWnd, public ApplyObjectPhotometry {
 public:
  // autoSavePath: where the automatic save goes; empty for the application-data folder.
  explicit CPhotometryDlg(PhotometryHost& host, std::string autoSavePath = {});
  // Writes the automatic save, then frees the sets.
  ~CPhotometryDlg() override;

  // The sets table; null until the window has one.
  void SetView(PhotometrySetsView* view) { m_view = view; }
  // MSG_EPHEMERIS_READY and MSG_OBS_DOWNLOADED; other codes are ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // The sets, their settings and the file they came from.
  PhotometrySets& Sets() { return m_sets; }
  const PhotometrySets& Sets() const { return m_sets; }
  PHOTOMETRY_SET* GetCurrentSet() const { return m_sets.CurrentSet(); }
  int32_t GetSetCount() const { return m_sets.GetSetCount(); }

  // Feeding: AddNewSet, one AddDataPoint per observation, InitSetMetadata of the current set,
  // RefreshSets.
  // A new empty set numbered count + 1 at the end of the list, made current.
  void AddNewSet();
  // A point made from the observation appended to the current set; nothing without one.
  void AddDataPoint(const OBSERVATORY_INFO* observatory, const char* band, const OBSERVATION_ENTRY& observation);
  // The observations (in order) as points of the current set, each with the photometry text of its
  // band code; then the set's metadata and the table. Nothing without a current set.
  void AddObservations(const OBSERVATORY_INFO* observatory, const std::vector<const OBSERVATION_ENTRY*>& observations);
  // Fills the set's metadata from the comparison-star window's chart, the active observatory, the
  // report persons and the set's first observation; stops with a cleared block (after its message
  // when no observatory is defined) when any of them is missing.
  void InitSetMetadata(PHOTOMETRY_SET* set);
  // Rebuilds the sets table, then shows the current set's points.
  void RefreshSets();

  void SetCurrentSet(PHOTOMETRY_SET* set);
  // The first set in list order holding the point; null when none does.
  PHOTOMETRY_SET* FindSetOfEntry(const PHOTOMETRY_ENTRY* entry) const;
  // Among the current set's points that carry an observation, the one closest in time to the
  // observation (mid-exposure), then in position; null when none carries one.
  const OBSERVATION_ENTRY* FindClosestObservation(const OBSERVATION_ENTRY& observation) const;
  // Removes and frees the point from every set that holds it.
  void RemoveEntryFromSets(const PHOTOMETRY_ENTRY* entry);
  // A new empty set with the number, not yet in the list; AppendSet puts one at the end.
  static PhotometrySetPtr CreateSet(int32_t number);
  void AppendSet(PhotometrySetPtr set);
  // The source's header (offset, medians, mark, metadata when it has one, number, texts) into
  // the destination; no points.
  static void CopySetHeader(PHOTOMETRY_SET& destination, const PHOTOMETRY_SET& source);
  // Appends the points themselves (their ownership passes to the set).
  static void AddEntriesToSet(PHOTOMETRY_SET& set, PhotometryEntryList entries);

  // The sets table.
  // Numbers the sets, updates their summaries and medians, reloads the rows and selects again the
  // sets that were selected.
  void RebuildSetsTable();
  // The selected rows' sets in table order, without sets removed since the rows were built; also
  // kept as the selection the operations use.
  const std::vector<PHOTOMETRY_SET*>& CollectSelection();
  // Marks the sets (mark 1 for the selected rows' sets, 0 for the others), collects the selection
  // and returns the number of selected sets still in the list.
  int CountSelectedSets() override;
  // The table's selection changed: its first set becomes current and its points are shown.
  void OnSelectionChanged();
  // Empties the measurements table and, with a set, sorts its points by JD and shows them.
  void ShowSetPoints(PHOTOMETRY_SET* set);
  const std::vector<PHOTOMETRY_SET*>& GetRows() const { return m_rows; }
  void SelectAll();
  void SelectNone();

  // Menu operations on the selected sets.
  // Every selected set's offset := value ("Reset mag offset" passes 0).
  void SetMagOffset(double value);
  // The further selected sets are offset onto the first one's median (absolute or measured) of
  // the last rebuild.
  void AutoMagOffset(bool absolute);
  // The first selected set takes copies of the others' points; the others are freed.
  void MergeSelectedSets();
  // Each selected set becomes one new set per Julian day (integer part of the JD), appended at the
  // end; the split sets are removed.
  void SplitSetsByJD();
  // One place up (from the top) or down (from the bottom), wrapping round at the ends.
  void MoveSelectedSets(bool up);
  // The selected sets by session JD into the places they held; the others stay where they are.
  void SortSelectedSetsByDate(bool descending);
  // Frees every selected set without asking; the first remaining set becomes current.
  void DeleteSelectedSets();

  // The first selected set's comparison stars replace the active comparison-star list.
  void LoadCompStars();
  // Downloads the existing observations of the first selected set's object.
  void DownloadObservations();
  // The object whose observations are downloaded for a set: its OBJECTNUMBER (unless "0"), else
  // its MPCDESIG; empty with neither.
  static std::string ObservationDownloadObject(const PHOTOMETRY_SET& set);
  // Copies of the selected sets' observations into the ADES observation list.
  void ViewObservations();
  // Opens the apply-object window for the photometry sets with the first selected set's identity.
  // Its ephemeris requests are taken from the selected sets by the object-data code.
  void OpenApplyObjectData();
  // The window's refresh after the ephemeris answer file was applied to the points: shown, the
  // table rebuilt, the first selected set's points shown, "Ready".
  void OnEphemerisReady();

  // Object data of the points.
  // One ephemeris request per selected set (table order); the next answer goes to these points.
  void GetEphemerisRequests(std::vector<EPHEMERIS_REQUEST>* requests);
  // Every selected set's OBJECTNUMBER and OBJECTNAME become the texts.
  void ApplyObjectIdentity(const std::string& number, const std::string& name);
  // Reads the orbit service's answer (requester 200) and applies it to the requested points.
  bool LoadEphemerisResult(const std::string& path);
  // Clears the ephemeris values of the selected sets' points, shows the first one's points and
  // rebuilds the table; nothing without a selection.
  void ResetObjectData();
  // The reduced magnitude of every point of every set the parameters include (after G changed).
  void RecomputeReducedMagnitudes(const PHOTOMETRY_PARAM& param) const { m_objectData.RecomputeReducedMagnitudes(param); }
  PhotometryObjectData& ObjectData() { return m_objectData; }

  // The apply-object window's side (destination 200).
  void FillEphemerisRequests(EPHEMERIS_JOB& job) override;
  void SetSelectedSetsObject(const std::string& number, const std::string& name) override;

  // Light-curve points of the sets that are plotted (marked from the selection, or all of them).
  bool AllSetsHaveLtc(const PHOTOMETRY_PARAM& param);
  // Marks the sets from the table selection, then builds the points and fills the legend.
  void BuildLightcurvePoints(LcPointList* points, LightcurveLegend* legend, PHOTOMETRY_PARAM& param);
  // Each included entry's model magnitude of the parameters' slot from their fitted model.
  void ComputeDualPeriodCurves(const PHOTOMETRY_PARAM& param);
  bool GetObjectLabel(const PHOTOMETRY_PARAM& param, std::string* label) const;
  // The Graph menu: marks the sets from the selection and opens the light-curve window.
  void PlotSets(bool all);
  // "View/Edit Metadata": with a selection, opens the metadata editor.
  void OpenMetadataEditor();
  // "Search Lightcurve Database...": opens the light-curve database browser.
  void OpenLightcurveSearch();

  // ALCDEF files.
  // Reads the file and adds one set per block (after the sets with append, else in their place);
  // a file that cannot be read or holds no block is refused with its message and gives false.
  bool ImportAlcdef(const std::string& path, bool append);
  // The File menu's "Import ALCDEF": an open panel, then ImportAlcdef with append.
  void ImportAlcdefFromMenu();
  void AddSetFromAlcdefBlock(const ALCDEF_BLOCK& block);
  void AddAlcdefDataPoint(PHOTOMETRY_SET& set, const ALCDEF_DATA_POINT& data, double raDeg, double decDeg);
  // Replaces the set's metadata, whole or only its observer and site fields; a whole replacement
  // that moves the object rewrites the points' positions (after asking when they had one).
  void ApplyMetadata(PHOTOMETRY_SET& set, const ALCDEF_METADATA& meta, bool partial);
  void ApplyMetadataToSelected(const ALCDEF_METADATA& meta);
  void ApplyMetadataToAll(const ALCDEF_METADATA& meta, bool partial);
  void UpdatePointPositions(bool changed, bool wasEmpty, PHOTOMETRY_SET& set);
  // Asks for a file and writes every set as a block; true also when the user cancelled.
  bool ExportAlcdef();
  // Writes every set as a block to the path; false when it cannot be opened (after the message).
  bool ExportAlcdefToPath(const std::string& path);
  void WriteAlcdefBlock(FILE* file, const PHOTOMETRY_SET& set);
  // The File menu's "Export ALCDEF": the export form for the first set's metadata.
  void OpenAlcdefExport();
  // The comparison stars of the set's first point's observation; null without one.
  static const CatalogStarList* GetSetCompStars(const PHOTOMETRY_SET& set);

  // Other exports.
  // False, after its message, when there is no set or the first one is missing.
  bool CheckExportable();
  // "Export PhotReport...": a save panel, then the report.
  void ExportPhotReport();
  bool WritePhotReport(const std::string& path);
  // The three columns: a save panel, the file, and the offer to open it; true also when cancelled.
  bool ExportDateMagErr(const PHOTOMETRY_EXPORT_OPTIONS& options);
  bool WriteDateMagErr(const std::string& path, const PHOTOMETRY_EXPORT_OPTIONS& options);
  // "Export AAVSO": the AAVSO export form for the first set.
  void OpenAavsoExport();
  // Every set in the AAVSO extended format through the export form's writer.
  bool WriteAavsoFile(AavsoExtendedWriter& writer, const std::string& path);
  // Converts a photometry report into an ALCDEF file and imports that.
  void ImportPhotReportFile(const std::string& path, bool append);
  // "Import PhotReport...": an open panel, then ImportPhotReportFile with append.
  void ImportPhotReportFromMenu();
  // "Load..." and "Save..." of the photometry files.
  void LoadFromMenu();
  void SaveFromMenu();

 private:
  // The table's panels; no value without a table.
  std::optional<std::string> ChooseOpenFile(const std::string& extension, const std::string& title);
  std::optional<std::string> ChooseSaveFile(const std::string& extension, const std::string& title);
  void RemoveSets(const std::vector<PHOTOMETRY_SET*>& doomed);
  // Collects the selection and marks its sets (1) apart from the others (0).
  const std::vector<PHOTOMETRY_SET*>& MarkSelectedSets();
  bool IsInList(const PHOTOMETRY_SET* set) const;
  int RowOf(const PHOTOMETRY_SET* set) const;
  void ShowDownloadedObservations(bool success, int64_t tag);

  PhotometryHost& m_host;
  PhotometrySetsView* m_view = nullptr;
  PhotometrySets m_sets;
  PhotometryObjectData m_objectData{m_sets.Sets(), m_sets.GetSettings()};
  std::vector<PHOTOMETRY_SET*> m_selectedSets;  // not owned
  std::vector<PHOTOMETRY_SET*> m_rows;          // the table's sets when it was last rebuilt
};
