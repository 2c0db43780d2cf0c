// CImageManagerDlg, the logic of the image list: the image files every run works on, sorted by
// observation time, with their table summaries, the table's selection (ranges, thirds, strides,
// intervals, by filter), the user's removal flags, the animation that steps the selection, and
// the texts of the five information tiles. The controller owns one; main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/mid_exposure.h"
#include "core/wnd.h"
#include "image/image_list_host.h"
#include "image/image_manager_view.h"
#include "image/line_ephemeris.h"
#include "image/img_mgr_entry.h"
#include "image/settings_img_mgr.h"
#include "platform/main_thread.h"

class CImgData;
class ImageContext;

class CImageManagerDlg : public CWnd {
 public:
  CImageManagerDlg();
  ~CImageManagerDlg() override;

  // MSG_EPHEMERIS_READY belongs to the dataset ephemeris; every other code is ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // The owner's side of the list (not owned); null: no loaded images, no owner to tell.
  void SetHost(ImageListHost* host) { m_pHost = host; }
  ImageListHost* GetHost() const { return m_pHost; }
  // The host's loaded images; null without a host.
  ImageContext* GetImageContext() const;
  // The host's time-stamp rule; the defaults without a host.
  MID_EXPOSURE_RULE GetMidExposureRule() const;
  // Mid-exposure time of every entry in list order (0 for an entry without a time).
  std::vector<double> GetEntryMidExposureTimes() const;
  // The window hands over its table and tiles (not owned); null returns to the plain view.
  void AttachView(ImageManagerView* view);
  ImageManagerView& View() { return *m_pView; }
  // Reads the settings file and blanks the tiles (application load).
  void AttachWindow(ImageManagerView* view);

  // The list.
  int GetCount() const { return static_cast<int>(m_vecEntries.size()); }
  const std::vector<std::unique_ptr<IMG_MGR_ENTRY>>& GetEntries() const { return m_vecEntries; }
  IMG_MGR_ENTRY* GetFirstEntry() const { return GetEntry(0); }
  // Null for an index outside the list.
  IMG_MGR_ENTRY* GetEntry(int index) const;
  bool GetPath(int index, std::string& out) const;
  // Appends; no duplicate test.
  void AddEntry(std::unique_ptr<IMG_MGR_ENTRY> entry);
  void ClearEntries();
  // ClearEntries, then the table reloaded and the tiles blanked.
  void ClearList();
  void SetRemoveMarkForAll(bool mark);
  // Deletes every marked entry, keeping the order of the rest; the selection is cleared.
  void RemoveMarked();
  // Every entry 10 to 65535 pixels wide and high (an empty list is valid); else *firstInvalid,
  // when given, names the file of the first entry outside those dimensions.
  bool AreDimensionsValid(std::string* firstInvalid = nullptr) const;
  // Whether all entries share width and height, whether all share BITPIX, and the largest width
  // and height (-1 for an empty list, both flags then true).
  void GetDimensionSummary(bool* sameSize, bool* sameBitpix, int* maxWidth, int* maxHeight) const;
  // The first entry whose width or height differs from the first entry's; null when all agree.
  const IMG_MGR_ENTRY* FirstEntryOfOtherSize() const;
  bool IsSameBitpix() const { return m_bSameBitpix; }
  // The window's Reset command: enabled while a run's images are in memory or a run can be
  // stopped.
  void EnableReset(bool enable);
  bool IsResetEnabled() const { return m_bResetEnabled; }
  bool IsImagesAddedByUser() const { return m_bImagesAddedByUser; }
  void SetImagesAddedByUser(bool byUser) { m_bImagesAddedByUser = byUser; }
  SETTINGS_IMG_MGR& GetSettings() { return m_settings; }
  bool LoadSettings() { return ReadImgMgrSettings(m_settings); }
  bool SaveSettings() const { return WriteImgMgrSettings(m_settings); }
  // Flips "Follow Object on Selection" and saves the record at once; turned on without a dataset
  // ephemeris, the user is told that there is nothing to follow yet.
  void ToggleFollowObject();
  const std::string& GetEphemerisColumnTitle() const { return m_szEphColumnTitle; }
  void SetEphemerisColumnTitle(const std::string& title) { m_szEphColumnTitle = title; }

  // Adding files (see ImageFileAdder): the paths are converted off the main thread, entries made
  // on it, the list refreshed and MSG_FILES_ADDED posted with msgCode to notify, or to the
  // host without one. wait blocks a caller off the main thread until all that is done.
  bool AddFiles(CWnd* notify, int msgCode, std::vector<std::string> paths, bool wait);
  // Every accepted image file of the folder (no sub-folders), without waiting.
  void AddDirectory(CWnd* notify, int msgCode, const std::string& folder);
  // folder/name for every name; nothing is added and false when one of them is missing.
  bool AddFilesByName(CWnd* notify, int msgCode, const std::string& folder, const std::vector<std::string>& names);

  // Re-reads every entry's file, sorts by observation time, numbers the entries and sets their
  // delta and elapsed minutes, then updates the tiles and reloads the table.
  void RefreshEntries();
  // The five tile texts from the entries (the sorted list; first = earliest), or blanks.
  void UpdateInfoPanel();
  std::string GetTileText(ImgInfoTile tile) const;

  // Selection; the table's selection is the only selection state.
  // count -1: to the end. Rows outside the list are left out.
  void SelectRange(int first, int count, bool replace);
  void DeselectAll() { m_pView->DeselectAll(); }
  // That row alone, scrolled into view; rows outside the list are ignored.
  void SelectAndShow(int row);
  void GotoFirst() { SelectAndShow(0); }
  void GotoLast() { SelectAndShow(GetCount() - 1); }
  // The first row with the largest delta time.
  void GotoMaxTimeGap();
  // Every distinct filter text of the list: "U", "B", "V", "R", "I" (any letter case) first in
  // that order, the others after them in byte order.
  std::vector<std::string> GetFilterNames() const;
  // Part `part` of `parts` equal parts (count / parts rows each), the last to the end.
  void SelectPart(int part, int parts);
  // Every row whose filter text equals text exactly.
  void SelectByColumnText(const std::string& text);
  std::vector<int> GetSelectedRows() const { return m_pView->GetSelectedRows(); }
  // One flag per entry for the selected rows, and the first and last selected; nothing selected
  // (or one row with allWhenSingle) gives first 0 and last count - 1, with allWhenSingle every
  // flag set.
  std::vector<int> GetSelection(int* first, int* last, bool allWhenSingle) const;
  // Flags sized by imageCount: all set with all, else GetSelection with allWhenSingle.
  std::vector<int> GetSelectionForStack(int imageCount, int* first, int* last, bool all) const;
  // True for a selected row, and for every row when nothing is selected.
  bool IsRowSelected(int row) const;
  // The window's selection-changed timer fired: stops the animations unless a program animation
  // made the change, and shows the selection in the viewer.
  void OnSelectionChanged();
  // One row: the viewer shows that frame, centred on a pending centre or, with "Follow Object on
  // Selection", on the target's expected position; several rows: the viewer shows their stack.
  void ShowSelectionInViewer(const std::vector<int>& rows);
  void SetSelectionByProgram(bool byProgram) { m_bSelectionByProgram = byProgram; }
  void SetPendingCentre(double x, double y);

  // Removal and exclusion.
  // Removes the selected rows (nothing without a selection), then refreshes when asked.
  void RemoveSelectedRows(bool refresh);
  // With two or more entries: removes every index that is not a multiple of n (n >= 1).
  void KeepEveryNth(int n);
  // With two or more entries: removes every index from max(n, 1) on.
  void KeepFirst(int n);
  // Removes every entry less than `seconds` after the last kept one, starting from entry 0.
  void KeepByInterval(double seconds);
  // The saved frame-exclusion rule (settings_exclude.dat, defaults when unreadable) applied to
  // the list: by stride or by interval.
  void ApplyExclusion();
  // Bit 0 of the selected entries: toggled, or set with set, else cleared.
  void ChangeFlagsOfSelected(bool toggle, bool set);
  void ClearFlagsOfSelected();
  void ResetFlagsForAll();
  // Removes exactly the flagged entries and refreshes.
  void RemoveFlagged();

  // The dataset ephemeris of the target (image_manager_dlg_ephemeris.cpp).
  // Makes the lines of one source, places them in the first entry's image, gives every entry its
  // nearest line and keeps them as the dataset ephemeris: kind EPH_SOURCE_JPL a JPL Horizons
  // reply at path, EPH_SOURCE_ORBIT_FIT the orbit service's result file at path,
  // EPH_SOURCE_SATELLITE the given propagation points (path not read).
  void GenerateEphemeris(const std::string& path, int kind,
                         const std::vector<std::vector<SATELLITE_EPHEMERIS_POINT>>* points = nullptr);
  // Every entry gets the line nearest to its mid-exposure time (the earlier of equal
  // distances); the loaded images get their expected pixel position.
  void AssignEphemerisToEntries();
  // Replaces the dataset ephemeris by copies of the lines and assigns them.
  void SetDatasetEphemeris(const std::vector<LINE_EPHEMERIS>& lines);
  const std::vector<LINE_EPHEMERIS>& GetDatasetEphemeris() const { return m_listEphemeris; }
  // Rate, angle and pixel position of entry index's line (-1: the last entry); all 0 and false
  // without one. Any output may be null.
  bool GetEntryEphemeris(int index, double* rate, double* angle, double* x, double* y) const;
  // With "Follow Object on Selection" on: the expected position of loaded image index, plus the
  // offset when one is active.
  bool GetFollowPosition(int imageIndex, double* x, double* y);
  // The viewer's centre minus the last followed position becomes the offset. Without a dataset
  // ephemeris, an open viewer or a followed position the user is told what is missing.
  void ApplyEphemerisOffset();
  // Without a dataset ephemeris the user is told that there is none.
  void ResetEphemerisOffset();
  bool IsEphemerisOffsetActive() const { return m_bOffsetActive; }
  // The dataset ephemeris interpolated at UTC time t (seconds since 1970).
  bool InterpolateEphemeris(double t, LINE_EPHEMERIS* out) const;
  // Mean observation time of the host's first and last loaded images; 0 without them.
  double GetDatasetMidTime() const;
  // Pixel rates (seconds per pixel) at the first and last selected images, and the position
  // interpolated between them, for stacking along the target's motion.
  bool GetEphemerisMotion(double* rateX0, double* rateY0, double* rateX1, double* rateY1, double* x, double* y,
                          bool quiet, LINE_EPHEMERIS* out);
  // An unattended run's dataset ephemeris goes to folder; false when there is none to save or
  // the file cannot be written.
  bool SaveDatasetEphemerisIfAny(const std::string& folder);
  // The dataset ephemeris saved in the folder of trackFilePath, when there is a readable one.
  bool LoadDatasetEphemeris(const std::string& trackFilePath);

  // Animation: a repeating timer selects one row after the other, wrapping at the end.
  void StartAnimation(int milliseconds);
  void StopAnimation();
  void OnAnimationTimer();
  bool IsAnimating() const { return m_bAnimating; }
  int GetAnimationFrame() const { return m_iAnimationFrame; }

 private:
  // Selects exactly these rows (replacing the selection), removes them and refreshes.
  void RemoveRows(const std::vector<int>& rows);
  void SetTileText(ImgInfoTile tile, std::string text);

  // The host's loaded image at index; null outside them or without a host.
  CImgData* GetLoadedImage(int index) const;
  // Whether the host says that nobody may be asked; false without a host.
  bool IsUnattendedRun() const { return m_pHost != nullptr && m_pHost->IsUnattended(); }
  // Each entry's line from the per-path map, none when its path is not there.
  void RestoreEntryEphemeris();
  // The first entry's plate solution (when its header holds one) and size.
  bool ReadFirstEntryPlate(WCS_SOLUTION* wcs, int* width, int* height) const;
  // Tells what follows a new dataset ephemeris (unattended runs, viewer, list).
  void AfterEphemerisChanged();
  // True with a dataset ephemeris; otherwise tells the user `what` and that none is attached.
  bool RequireDatasetEphemeris(const char* what) const;

  std::vector<LINE_EPHEMERIS> m_listEphemeris;                 // the dataset ephemeris, source order
  std::map<std::string, LINE_EPHEMERIS> m_mapEphemerisByPath;  // file path -> its line
  bool m_bOffsetActive = false;
  double m_dOffsetX = 0, m_dOffsetY = 0;
  double m_dLastEphX = 0, m_dLastEphY = 0;
  bool m_bLastEphSet = false;  // the view has followed the object at least once
  bool m_bPendingCentre = false;
  double m_dPendingX = 0, m_dPendingY = 0;
  std::string m_szEphColumnTitle = "EPH_MAG";
  bool m_bImagesAddedByUser = false;
  bool m_bResetEnabled = false;
  bool m_bSameBitpix = true;
  SETTINGS_IMG_MGR m_settings{};
  std::vector<std::unique_ptr<IMG_MGR_ENTRY>> m_vecEntries;
  std::string m_tileTexts[5];
  int m_iAnimationFrame = 0;
  bool m_bAnimating = false;
  bool m_bSelectionByProgram = false;
  PlainImageManagerView m_plainView;
  ImageManagerView* m_pView = &m_plainView;  // the window's view, or the plain one
  ImageListHost* m_pHost = nullptr;           // not owned
  platform::Timer m_animationTimer;
};
