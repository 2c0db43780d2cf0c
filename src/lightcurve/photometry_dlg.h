// CPhotometryDlg, the logic of the photometry sets window: it owns the photometry sets of the
// running program and the current set whose points the measurements table shows, takes new sets
// and points from the tools that measure them, and carries out the sets table's operations
// (offsets, merge, split, move, sort, delete, comparison stars, observations, object data).
// Everything runs on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/observatory_info.h"
#include "core/wnd.h"
#include "lightcurve/lc_point.h"
#include "lightcurve/photometry_host.h"
#include "lightcurve/photometry_object_data.h"
#include "lightcurve/photometry_param.h"
#include "lightcurve/photometry_sets.h"
#include "lightcurve/photometry_sets_view.h"
#include "orbits/apply_object_host.h"

class LightcurveLegend;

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
  // Fills the set's metadata from the comparison-star window's chart, the active observatory, the
  // report persons and the set's first observation; stops with a cleared block (after its message
  // when no observatory is defined) when any of them is missing.
  void InitSetMetadata(PHOTOMETRY_SET* set);
  // Rebuilds the sets table, then shows the current set's points.
  void RefreshSets();

  void SetCurrentSet(PHOTOMETRY_SET* set);
  // The first set in list order holding the point; null when none does.
  PHOTOMETRY_SET* FindSetOfEntry(const PHOTOMETRY_ENTRY* entry) const;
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
  // The local orbit program's results in the folder, given to the selected sets' points in order.
  bool LoadFindOrbResults(const std::string& folder);
  PhotometryObjectData& ObjectData() { return m_objectData; }

  // The apply-object window's side (destination 200).
  void FillEphemerisRequests(EPHEMERIS_JOB& job) override;
  void SetSelectedSetsObject(const std::string& number, const std::string& name) override;

  // Light-curve points of the sets that are plotted (marked from the selection, or all of them).
  bool AllSetsHaveLtc(const PHOTOMETRY_PARAM& param);
  // Marks the sets from the table selection, then builds the points and fills the legend.
  void BuildLightcurvePoints(LcPointList* points, LightcurveLegend* legend, PHOTOMETRY_PARAM& param);
  PHOTOMETRY_ENTRY* FindEarliestEntry();
  void StoreModelMagnitudes(const PHOTOMETRY_PARAM& param);
  bool GetObjectLabel(const PHOTOMETRY_PARAM& param, std::string* label) const;

 private:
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
