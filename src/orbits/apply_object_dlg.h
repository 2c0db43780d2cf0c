// CApplyObjectDlg, the logic of the apply-object window: it finds known objects of the element
// store by number or by name, and applies the chosen one: its record is kept in the chosen-object
// file and its ephemeris is queued for the image viewer (102) or the photometry sets (200). The
// other option leads to the existing-observations window, whose orbit windows attach the result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/wnd.h"
#include "orbits/apply_object_host.h"
#include "orbits/apply_object_view.h"
#include "orbits/obj_known.h"
#include "platform/main_thread.h"

constexpr int kApplyOptionSelected = 0;
constexpr int kApplyOptionFromObservations = 1;
constexpr size_t kApplyObjectMaxNameMatches = 200;
// Texts the window keeps are cut to this many characters.
constexpr size_t kApplyObjectTextMax = 255;

// The number a number text stands for: its decimal digits from the start, blanks and parentheses
// skipped wherever they stand, up to the first other character or 31 digits; 0 without digits.
// "(433)" and "433" give 433, "1P" gives 1. Values beyond the 64-bit range are held at its top.
int64_t GetPureNumber(std::string_view text);

class CApplyObjectDlg : public CWnd {
 public:
  CApplyObjectDlg(ApplyObjectHost& host, ApplyObjectView& view);
  ~CApplyObjectDlg() override;

  // Only MSG_MPCORB_LOADED: a finished load enables the search, any other result is an error.
  void HandleMessage(int code, int64_t wParam, int64_t lParam) override;

  // Becomes the store's owner; loads it when empty, else enables the search. Starts the check
  // that empties the table once the store has replaced its records.
  void LoadObjects();
  // The search by number (true) or by name into the table; false with its error box, the previous
  // rows then kept.
  bool RefreshFoundObjects(bool byNumber);
  // The table's rows: records of the store, good until the store removes records.
  const std::vector<const OBJ_KNOWN*>& GetMatches() const { return m_matches; }
  // Empties the rows when the store has removed records or loads since they were found.
  void DropStaleRows();

  // A row was selected: its texts become the number and name, option 0.
  void OnRowSelected(int row);
  void SetApplyOption(int option);
  int GetApplyOption() const { return m_applyOption; }
  void SetReqAttach(int destination) { m_reqAttach = destination; }
  int GetReqAttach() const { return m_reqAttach; }
  // The photometry window's texts.
  void SetObjectNumberNameDesig(const std::string& number, const std::string& name, const std::string& desig);
  const std::string& GetNumber() const { return m_number; }
  const std::string& GetName() const { return m_name; }
  const std::string& GetDesig() const { return m_desig; }

  // OK or a double click: option 1 leads to the existing-observations window, option 0 applies the
  // first selected row.
  void ApplySelectedObject();
  // Keeps the record in the chosen-object file and queues its ephemeris for the destination;
  // false with an error box when it cannot.
  bool ApplyChosenObject(const OBJ_KNOWN* record);

 private:
  void UpdateObjectNumberNameDesig();

  ApplyObjectHost& m_host;
  ApplyObjectView& m_view;
  int m_applyOption = kApplyOptionSelected;
  int m_reqAttach = 102;
  std::string m_number;
  std::string m_name;
  std::string m_desig;
  std::vector<const OBJ_KNOWN*> m_matches;
  uint64_t m_matchesRemovalCount = 0;
  platform::Timer m_timerCheckStore;
};
