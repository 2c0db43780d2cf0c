// The observer's TLE store: one text file per TLE ("tle-%07i.txt") in the folder "tle_propagator"
// of the application-data folder, the list file "list-tles.dat" of summary records and the id
// file "next_id.txt", and the export of the TLEs marked for satellite matching.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "satellites/artsat_pos.h"
#include "satellites/my_tle_list_item.h"

inline constexpr uint32_t kTLEListVersion = 0x1FFFF;
// A list file whose count is this or more is not a list file of the store.
inline constexpr uint32_t kTLEListCountLimit = 100000000;
// Label lengths: the new-label box of an addition keeps up to the field, an assignment 255.
inline constexpr std::size_t kTLELabelMaxChars = sizeof(MY_TLE_LIST_ITEM::label) - 1;
inline constexpr std::size_t kTLEAssignedLabelMaxChars = 255;

// The path of the named file in the store folder.
std::string GetTLEStoreFilePath(const std::string& name);
// The path of the id's TLE file: id 12 gives ".../tle_propagator/tle-0000012.txt".
std::string GetTLEFilePath(int id);

// The text of a TLE file made of a name line and the two element lines: each taken up to its
// first CR, LF or end and followed by CR LF.
std::string TLEFileText(std::string_view name, std::string_view line1, std::string_view line2);
// Writes the id's TLE file (folder created when missing) through a temporary file; false when
// it cannot be written.
bool SaveTLEFile(int id, std::string_view text);
// ReadTLEFile of the id's TLE file into item.
bool ReloadTLEItem(int id, MY_TLE_LIST_ITEM* item, bool clear);
void DeleteTLEFile(int id);

// The integer at the start of "next_id.txt"; 1 when the file cannot be read.
int ReadNextTLEId();
// Writes "%i\r\n" to "next_id.txt", creating the folder when missing; false when it cannot.
bool WriteNextTLEId(int id);
// The id the next addition takes: the larger of the id file's and the largest stored id + 1, so a
// lost or stale id file never overwrites a stored TLE's file.
int NextFreeTLEId(const std::vector<MY_TLE_LIST_ITEM>& list);

// Reads "list-tles.dat" into list. False, the list empty, when the file cannot be read, its
// version word is not 0x1FFFF or its count is 100,000,000 or more. A file that ends before its
// count is complete gives the whole records it holds.
bool LoadTLEList(std::vector<MY_TLE_LIST_ITEM>* list);
// Writes "list-tles.dat" through a temporary file (the folder is not created); false when it
// cannot be written, the old file then staying.
bool SaveTLEList(const std::vector<MY_TLE_LIST_ITEM>& list);

// Sets the label field to the first maxChars bytes of text (and at most what the field holds),
// zeroing the rest of the field.
void SetTLELabel(MY_TLE_LIST_ITEM* item, std::string_view text, std::size_t maxChars);

// Appends the bytes of the item's TLE file to out; nothing when it cannot be read.
void AppendTLEFileText(const MY_TLE_LIST_ITEM& item, std::string* out);
// The same for an id, followed by CR LF; false when the TLE file cannot be read.
bool AppendTLEFileLine(int id, std::string* out);

// *path := "tle_custom_match.txt" in the application-data folder. With write, that file gets the
// TLE file of every stored item whose match flag is set, in list order, each followed by CR LF
// (a missing TLE file leaves an empty line). Reads the stored list, not a window's, so it works
// while the propagator window is closed and on any thread. False when the file cannot be written.
bool WriteCustomMatchFile(std::string* path, bool write);

// The in-memory store: the ordered items, every change written to the list file at once.
class TleStore {
 public:
  enum class AddResult { kAdded, kNotWritten, kRejected };

  // Reads the list file; an unreadable one leaves an empty store.
  void Load();
  const std::vector<MY_TLE_LIST_ITEM>& Items() const { return items_; }

  // Stores text as a new TLE file under the next free id, reads its summary and appends it with
  // the label (at most kTLELabelMaxChars of it). kNotWritten: the file could not be written;
  // kRejected: ReadTLEFile refused the text (its file stays, the id is not consumed). *id gets the
  // new id when added.
  AddResult Add(std::string_view text, std::string_view label, int* id = nullptr);
  // Removes the items whose selected flag is set, with their TLE files. Ids are not reused.
  void DeleteSelected();
  // Records which items are selected (by index); gives the number selected.
  int SetSelection(const std::vector<std::size_t>& indices);
  void SetArtSatMatchOfSelected(bool on);
  // Gives every selected item the label (its first 255 characters); false when none is selected.
  bool AssignLabelToSelected(std::string_view label);

  // The propagator's request file "tle_propagator.txt": the TLE file of every selected item (only
  // the first with firstOnly), each followed by CR LF. False when the file cannot be written.
  bool WriteSelectedRequest(bool firstOnly) const;
  // The text of the first selected item's TLE file; nothing when none is selected or it cannot
  // be read.
  std::optional<std::string> FirstSelectedText() const;

  // Writes the refresh request "000-request-refresh.txt" naming the selected items (the folder is
  // not created); *ids gets their ids, which travel with the query. False when it cannot be
  // written.
  bool WriteRefreshRequest(std::vector<int>* ids) const;
  // Replaces the TLE files of the results whose store id was requested and is stored, keeping
  // each item's id, label and flags and setting its refreshed flag. A result whose lines do not
  // parse is neither written nor flagged. Gives the number of TLEs replaced.
  int ApplyRefreshResults(const ArtSatPosList& results, const std::vector<int>& requestedIds);

 private:
  std::vector<MY_TLE_LIST_ITEM> items_;
};
