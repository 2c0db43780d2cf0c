// CFITSHeaderDlg, the logic of the FITS header editor: the cards of one header unit of one file of
// the image list (files and units stepped with wrap, three sort orders), one keyword's value in
// every unit of every listed file, and edits of the headers that rewrite the files on a background
// job while the window is locked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "image/fits_header_edit.h"
#include "image/settings_fits_header.h"

class CImageManagerDlg;

// One row of the header table.
struct FITS_HDR_KEYVALUE {
  std::string keyword;     // the card's keyword without padding
  std::string rest;        // columns 9-80 as stored
  std::string shownValue;  // the rest without its leading '=' and blanks
  int importance = 0;      // keyword rank x 10000 + index
  int index = 0;           // position of the card in its unit, from 0
};

// One row of the entries table: the current keyword in one unit of one listed file.
struct FITS_HDR_ENTRY {
  std::string keyword;  // the keyword, or "---" when the unit lacks it
  std::string rest;     // the card's rest (empty without the card)
  std::string value;    // its value text, or "---"
  std::string fileText;  // "file/files", counted from 1
  std::string hduText;   // "unit/units", counted from 1
  int file = 0;          // index in the image list
  int hdu = 0;
};

// The texts the window shows; the logic sets them, the window reads them in ShowFields.
struct FITS_HEADER_TEXTS {
  std::string curFile;
  std::string curHeader;
  std::string curKeyword;  // "<None selected>" without a current keyword
  std::string keyword;     // the keyword field
  std::string newValue;
  std::string comment;
  std::string status;      // files a job left unchanged; empty otherwise
  bool commentEnabled = false;
};

// What the logic asks of its window.
class FITSHeaderView {
 public:
  virtual ~FITSHeaderView() = default;
  // The header table from GetItems(), in that order.
  virtual void ShowHeaderTable() = 0;
  virtual void ShowEntries() = 0;
  // The texts of GetTexts() and the check boxes of the sort order, action and value kind.
  virtual void ShowFields() = 0;
  // Locked: title "FITS Header -- Saving..." and every control disabled; unlocked: "FITS Header".
  virtual void ShowLocked(bool locked) = 0;
};

// What the window asks of the program.
class FITSHeaderHost {
 public:
  virtual ~FITSHeaderHost() = default;
  // The program's image list; null when there is none.
  virtual CImageManagerDlg* GetImageList() = 0;
};

class CFITSHeaderDlg : public CWnd {
 public:
  // The list is not owned; a null view draws nothing.
  explicit CFITSHeaderDlg(CImageManagerDlg& list) : m_list(list) { ResetFITSHeaderSettings(m_settings); }

  // MSG_RESET_VIEW ends a job; every other code is ignored.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  void AttachView(FITSHeaderView* view) { m_pView = view; }
  // Reads the settings (a missing or foreign file keeps zeros), no current keyword, the entries.
  void OnInitDialog();
  const SETTINGS_FITS_HEADER& GetSettings() const { return m_settings; }

  // Shows one unit of one listed file; an index beyond the file's units shows its last one.
  void ShowFile(int file, int hdu);
  void PrevFile();
  void NextFile();
  void PrevHeader();
  void NextHeader();
  int GetCurFile() const { return m_iCurFile; }
  int GetCurHDU() const { return m_iCurHDU; }
  int GetHDUCount() const { return m_iHDUCount; }

  // Stores the order in the settings file at once and sorts the header table by its keys.
  void SetSortOrder(int order);
  // Sorts the header table by "Key" (following the sort order) or "Value" (by text); other
  // columns do nothing.
  void SortByColumn(const std::string& column);
  void SetAction(FITSHeaderAction action);
  // Also shows the chosen card's value in the new kind.
  void SetValueKind(FITSHeaderValueKind kind);
  FITSHeaderAction GetAction() const { return m_action; }
  FITSHeaderValueKind GetValueKind() const { return m_kind; }

  // What the user typed into the keyword, value and comment fields.
  void SetInputs(const std::string& keyword, const std::string& value, const std::string& comment);
  // Rows (positions in GetItems / GetEntries) selected in the two tables.
  void OnHeaderSelectionChanged(const std::vector<int>& rows);
  void OnEntrySelectionChanged(const std::vector<int>& rows);
  // The Refresh button: the keyword of the current-keyword field, then the entries table.
  void OnRefresh(const std::string& currentKeywordText);
  void ApplyToSelected(const std::vector<int>& entryRows);
  void ApplyToAll();
  // Deletes the cards of the given header-table rows from the shown unit.
  void DeleteSelectedCards(const std::vector<int>& headerRows);
  bool IsBusy() const { return m_bApplying || m_bDeleting; }

  const std::vector<FITS_HDR_KEYVALUE>& GetItems() const { return m_items; }
  const std::vector<FITS_HDR_ENTRY>& GetEntries() const { return m_entries; }
  const FITS_HEADER_TEXTS& GetTexts() const { return m_texts; }
  const std::string& GetCurKeyword() const { return m_curKeyword; }

 private:
  // The current keyword (ParseFITSValue of it); with a rest, also the current card's value.
  void ChooseKeyword(const std::string& keyword);
  void ChooseCard(const std::string& keyword, const std::string& rest);
  void FillValueFields();
  void RefreshEntries();
  // Checks the typed input and the busy state; false after a message.
  bool CheckApply(const FITSHeaderEdit& edit);
  void Apply(const std::vector<int>& entryRows);
  void StartJob(std::function<FITSHeaderJobResult()> work);
  void EndJob();
  void Lock(bool locked);
  void ShowFieldsNow();

  CImageManagerDlg& m_list;
  FITSHeaderView* m_pView = nullptr;
  SETTINGS_FITS_HEADER m_settings;
  bool m_bApplying = false;
  bool m_bDeleting = false;
  bool m_bReselectKeyword = false;
  std::string m_applyKeyword;
  std::string m_curRest;
  std::string m_curValue;
  std::string m_curKeyword;
  std::vector<FITS_HDR_KEYVALUE> m_items;
  std::vector<FITS_HDR_ENTRY> m_entries;
  FITS_HEADER_TEXTS m_texts;
  int m_iHDUCount = 0;
  int m_iCurHDU = 0;
  int m_iCurFile = 0;
  FITSHeaderAction m_action = FITSHeaderAction::kAdd;
  FITSHeaderValueKind m_kind = FITSHeaderValueKind::kRaw;
  std::shared_ptr<FITSHeaderJobResult> m_pJobResult;  // written by the running job
};
