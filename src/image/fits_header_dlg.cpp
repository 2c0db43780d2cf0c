// The FITS header editor's logic.
#include "image/fits_header_dlg.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "core/message_box.h"
#include "core/message_codes.h"
#include "image/fits_header.h"
#include "image/image_manager_dlg.h"
#include "platform/dispatch.h"

namespace {

// Keeps two tables for the window: m_items, the cards of the shown unit, and m_entries, the
// current keyword in the units of the listed files. Selecting a row fills the edit fields, and
// SetInputs overwrites them with what was typed. Apply and DeleteSelectedCards set a busy flag,
// lock the window and pass StartJob a job that works on copies. When done, the job posts
// MSG_RESET_VIEW, which leads to EndJob; this clears the flags, unlocks the window and reads the
// files again.
constexpr const char* kNoKeywordText = "<None selected>";
constexpr const char* kNoEntryText = "---";
// Rank 2 at position 5 gives 20005, behind every card of rank 1 while a unit has fewer than 10000
// cards; within a rank the file order holds.
constexpr int kImportanceStride = 10000;

void FITSHeaderError(const std::string& text) { MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical); }

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The rest without its leading '=' and blanks.
std::string ShownValueOfRest(const std::string& rest) {
  // Quotes and comment stay, unlike with ParseFITSValue: "= 'M31' / target" shows as "'M31' /
  // target".
  size_t first = 0;
  while (first < rest.size() && (rest[first] == '=' || rest[first] == ' ')) ++first;
  return rest.substr(first);
}

// "[%i/%i] ..." for one unit of a file.
std::string HeaderCaption(const CFITSHeader& hdu, int index, int count) {
  char text[256];
  if (index == 0) {
    std::snprintf(text, sizeof text, "[%i/%i] Primary HDU", 1, count);
    return text;
  }
  // A missing keyword leaves its brackets empty: index 1 of 3 with only EXTNAME 'SCI' gives "[2/3]
  // ExtVer=[] ExtName=[SCI]". Longer names are cut to the buffer.
  std::string extVer, extName;
  if (const char* rest = hdu.GetValueText("EXTVER")) extVer = ParseFITSValue(rest);
  if (const char* rest = hdu.GetValueText("EXTNAME")) extName = ParseFITSValue(rest);
  std::snprintf(text, sizeof text, "[%i/%i] ExtVer=[%s] ExtName=[%s]", index + 1, count, extVer.c_str(),
                extName.c_str());
  return text;
}

std::string CountText(int index, int count) {
  char text[32];
  std::snprintf(text, sizeof text, "%i/%i", index + 1, count);
  return text;
}

}  // namespace

void CFITSHeaderDlg::HandleMessage(int code, int64_t, int64_t) {
  // EndJob returns at once when no job is running, so the same message arriving for another reason
  // changes nothing.
  if (code == MSG_RESET_VIEW) EndJob();
}

void CFITSHeaderDlg::OnInitDialog() {
  // Comes first because the sort order it loads steers SortByColumn below. The header table has no
  // rows until ShowFile is called.
  ReadFITSHeaderSettings(m_settings);
  ChooseKeyword("");
  ShowFieldsNow();
  RefreshEntries();
  SortByColumn("Key");
}

void CFITSHeaderDlg::ShowFieldsNow() {
  // Raw text carries its comment within itself and FormatValue ignores a separate one, so the
  // comment field is off for that kind.
  m_texts.commentEnabled = m_kind != FITSHeaderValueKind::kRaw;
  if (m_pView) m_pView->ShowFields();
}

void CFITSHeaderDlg::ShowFile(int file, int hdu) {
  // Stored before the file is read, so PrevFile and NextFile can step on past a file that fails to
  // open.
  m_iCurFile = file;
  m_iCurHDU = hdu;
  std::string path;
  if (!m_list.GetPath(file, path)) {
    FITSHeaderError("Unable to retrieve filename of specified image");
    return;
  }
  char caption[512];
  std::snprintf(caption, sizeof caption, "[%i/%i] %s", file + 1, m_list.GetCount(), FileNameOf(path).c_str());
  m_texts.curFile = caption;

  CFITSHeader header;
  if (!header.ReadFile(path, false)) {
    FITSHeaderError("Unable to open '" + path + "' for reading");
    ShowFieldsNow();
    return;
  }
  m_iHDUCount = header.GetHDUCount();
  // Going from unit 3 of one file to a file with two units shows unit 1. The lowered index is
  // kept, so stepping back shows unit 1 there as well.
  if (m_iCurHDU >= m_iHDUCount) m_iCurHDU = m_iHDUCount - 1;
  const CFITSHeader* unit = header.GetHDU(m_iCurHDU);
  if (!unit) {
    FITSHeaderError("Invalid Header Index Requested");
    ShowFieldsNow();
    return;
  }
  m_texts.curHeader = HeaderCaption(*unit, m_iCurHDU, m_iHDUCount);

  m_items.clear();
  const std::vector<FITS_HDR_CARD>& cards = unit->GetCards();
  for (size_t i = 0; i < cards.size(); ++i) {
    FITS_HDR_KEYVALUE item;
    item.keyword = ParseFITSValue(cards[i].keyword);
    item.rest = cards[i].rest;
    item.shownValue = ShownValueOfRest(cards[i].rest);
    // Survives sorting; DeleteSelectedCards needs it to get from a table row back to the card in
    // the file.
    item.index = static_cast<int>(i);
    item.importance = CFITSHeader::GetKeywordRank(item.keyword) * kImportanceStride + item.index;
    m_items.push_back(std::move(item));
  }
  ShowFieldsNow();
  // The rows arrive in file order, so each load sorts them again by key; an earlier sort by value
  // is not kept.
  SortByColumn("Key");
}

void CFITSHeaderDlg::PrevFile() {
  const int count = m_list.GetCount();
  if (count <= 0) return;
  // The unit index is passed on as it is; ShowFile lowers it if the new file has fewer units.
  ShowFile(m_iCurFile <= 0 ? count - 1 : m_iCurFile - 1, m_iCurHDU);
}

void CFITSHeaderDlg::NextFile() {
  const int count = m_list.GetCount();
  if (count <= 0) return;
  ShowFile(m_iCurFile + 1 >= count ? 0 : m_iCurFile + 1, m_iCurHDU);
}

void CFITSHeaderDlg::PrevHeader() {
  // The count is that of the last file read and is 0 before the first one, when there is nothing
  // to step through.
  if (m_iHDUCount <= 0) return;
  ShowFile(m_iCurFile, m_iCurHDU <= 0 ? m_iHDUCount - 1 : m_iCurHDU - 1);
}

void CFITSHeaderDlg::NextHeader() {
  if (m_iHDUCount <= 0) return;
  ShowFile(m_iCurFile, m_iCurHDU + 1 >= m_iHDUCount ? 0 : m_iCurHDU + 1);
}

void CFITSHeaderDlg::SetSortOrder(int order) {
  m_settings.sortOrder = order;
  WriteFITSHeaderSettings(m_settings);
  SortByColumn("Key");
  ShowFieldsNow();
}

void CFITSHeaderDlg::SortByColumn(const std::string& column) {
  std::function<bool(const FITS_HDR_KEYVALUE&, const FITS_HDR_KEYVALUE&)> less;
  if (column == "Value") {
    // Compared as text, so "10" comes before "9".
    less = [](const auto& a, const auto& b) { return a.shownValue < b.shownValue; };
  } else if (column != "Key") {
    return;
  } else if (m_settings.sortOrder == kFITSHeaderSortOriginal) {
    less = [](const auto& a, const auto& b) { return a.index < b.index; };
  } else if (m_settings.sortOrder == kFITSHeaderSortImportance) {
    less = [](const auto& a, const auto& b) { return a.importance < b.importance; };
  } else {
    // Also the fallback for a stored sort order that is neither of the two above. The comparison
    // is by character code, so capitals come before small letters.
    less = [](const auto& a, const auto& b) { return a.keyword < b.keyword; };
  }
  // Equal keys keep the order the table had.
  std::stable_sort(m_items.begin(), m_items.end(), less);
  if (m_pView) m_pView->ShowHeaderTable();
}

void CFITSHeaderDlg::SetAction(FITSHeaderAction action) {
  m_action = action;
  ShowFieldsNow();
}

void CFITSHeaderDlg::SetValueKind(FITSHeaderValueKind kind) {
  m_kind = kind;
  // Takes value and comment from the chosen card again, so text typed into these two fields is
  // replaced.
  FillValueFields();
  ShowFieldsNow();
}

void CFITSHeaderDlg::SetInputs(const std::string& keyword, const std::string& value, const std::string& comment) {
  // Only stores the texts and redraws nothing. Apply reads them from here, so the window has to
  // call this before applying for typed text to count.
  m_texts.keyword = keyword;
  m_texts.newValue = value;
  m_texts.comment = comment;
}

void CFITSHeaderDlg::ChooseKeyword(const std::string& keyword) {
  // Removes the padding of a card's keyword. If nothing is left, the keyword field keeps its text
  // and only the current keyword is cleared.
  m_curKeyword = ParseFITSValue(keyword);
  if (m_curKeyword.empty()) {
    m_texts.curKeyword = kNoKeywordText;
    return;
  }
  m_texts.curKeyword = m_curKeyword;
  m_texts.keyword = m_curKeyword;
}

void CFITSHeaderDlg::ChooseCard(const std::string& keyword, const std::string& rest) {
  ChooseKeyword(keyword);
  // A card with a blank keyword can't be chosen; the rest and value of the card chosen before stay
  // current.
  if (m_curKeyword.empty()) return;
  m_curRest = rest;
  m_curValue = ParseFITSValue(rest);
  FillValueFields();
}

void CFITSHeaderDlg::FillValueFields() {
  m_texts.newValue = FITSValueForKind(m_curRest, m_kind);
  m_texts.comment = FITSCardComment(m_curRest);
}

void CFITSHeaderDlg::OnHeaderSelectionChanged(const std::vector<int>& rows) {
  // Only the first selected row counts; an empty selection leaves the fields as they are.
  if (rows.empty() || rows.front() < 0 || rows.front() >= static_cast<int>(m_items.size())) return;
  const FITS_HDR_KEYVALUE& item = m_items[static_cast<size_t>(rows.front())];
  ChooseCard(item.keyword, item.rest);
  ShowFieldsNow();
  RefreshEntries();
}

void CFITSHeaderDlg::OnEntrySelectionChanged(const std::vector<int>& rows) {
  if (rows.empty() || rows.front() < 0 || rows.front() >= static_cast<int>(m_entries.size())) return;
  const FITS_HDR_ENTRY& entry = m_entries[static_cast<size_t>(rows.front())];
  // Sets the keyword field but not m_curKeyword, so the entries table goes on listing the same
  // keyword and needs no new read.
  m_texts.keyword = entry.keyword;
  m_curRest = entry.rest;
  m_curValue = entry.value;
  FillValueFields();
  ShowFieldsNow();
}

void CFITSHeaderDlg::OnRefresh(const std::string& currentKeywordText) {
  // The placeholder is display text; taken literally it would be looked up as a keyword.
  ChooseKeyword(currentKeywordText == kNoKeywordText ? std::string() : currentKeywordText);
  ShowFieldsNow();
  RefreshEntries();
}

void CFITSHeaderDlg::RefreshEntries() {
  m_entries.clear();
  const int files = m_list.GetCount();
  for (int f = 0; f < files; ++f) {
    std::string path;
    CFITSHeader header;
    // An unreadable file gets no rows but still counts in the total: if the second of three fails,
    // the rows read "1/3" and "3/3". Row numbers therefore don't match list indices, which is why
    // each entry stores its file.
    if (!m_list.GetPath(f, path) || !header.ReadFile(path, false)) continue;
    const int units = header.GetHDUCount();
    for (int h = 0; h < units; ++h) {
      FITS_HDR_ENTRY entry;
      entry.file = f;
      entry.hdu = h;
      entry.fileText = CountText(f, files);
      entry.hduText = CountText(h, units);
      // The card belongs to the local header, so its texts are copied into the entry before the
      // next file is read.
      const FITS_HDR_CARD* card = m_curKeyword.empty() ? nullptr : header.GetHDU(h)->FindCard(m_curKeyword);
      if (card) {
        entry.keyword = m_curKeyword;
        entry.rest = card->rest;
        entry.value = ParseFITSValue(card->rest);
      } else {
        entry.keyword = kNoEntryText;
        entry.value = kNoEntryText;
      }
      m_entries.push_back(std::move(entry));
    }
  }
  if (m_pView) m_pView->ShowEntries();
}

bool CFITSHeaderDlg::CheckApply(const FITSHeaderEdit& edit) {
  if (IsBusy()) {
    FITSHeaderError("Action in progress... please wait.");
    return false;
  }
  if (const auto error = ValidateFITSHeaderEdit(edit)) {
    FITSHeaderError(*error);
    return false;
  }
  return true;
}

void CFITSHeaderDlg::ApplyToSelected(const std::vector<int>& entryRows) { Apply(entryRows); }

void CFITSHeaderDlg::ApplyToAll() {
  std::vector<int> rows(m_entries.size());
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  Apply(rows);
}

void CFITSHeaderDlg::Apply(const std::vector<int>& entryRows) {
  // A copy of the fields as they stand now, so the job never reads the dialog's members while it
  // runs.
  FITSHeaderEdit edit;
  edit.action = m_action;
  edit.kind = m_kind;
  edit.keyword = m_texts.keyword;
  edit.value = m_texts.newValue;
  edit.comment = m_texts.comment;
  edit.currentKeyword = m_curKeyword;
  if (!CheckApply(edit)) return;
  // Set only after the checks passed and before the job starts; from here until EndJob, IsBusy
  // turns further edits away.
  m_bApplying = true;
  m_bReselectKeyword = true;
  // Kept apart from m_curKeyword so that EndJob can make the edited keyword the current one.
  m_applyKeyword = edit.keyword;
  Lock(true);

  // Files in ascending order, each file's units in row order.
  std::map<int, FITSHeaderJobFile> byFile;
  for (int row : entryRows) {
    if (row < 0 || row >= static_cast<int>(m_entries.size())) continue;
    const FITS_HDR_ENTRY& entry = m_entries[static_cast<size_t>(row)];
    // Groups the rows by file: (file 2, unit 0), (file 0, unit 1), (file 2, unit 1) become file 0
    // with {1} and file 2 with {0, 1}.
    FITSHeaderJobFile& file = byFile[entry.file];
    if (file.path.empty() && !m_list.GetPath(entry.file, file.path)) continue;
    file.hdus.push_back(entry.hdu);
  }
  std::vector<FITSHeaderJobFile> files;
  for (auto& [index, file] : byFile) {
    // Leaves out files for which no path was obtained above.
    if (!file.path.empty()) files.push_back(std::move(file));
  }
  StartJob([files = std::move(files), edit] { return RunFITSHeaderEditJob(files, edit); });
}

void CFITSHeaderDlg::DeleteSelectedCards(const std::vector<int>& headerRows) {
  if (IsBusy()) {
    FITSHeaderError("Action in progress... please wait.");
    return;
  }
  std::string path;
  // Must come before the busy flag and the lock, since without a job no message would arrive to
  // undo them.
  if (!m_list.GetPath(m_iCurFile, path)) return;
  m_bDeleting = true;
  // Tells EndJob to leave the current keyword alone, as a deletion has no edited keyword to
  // select.
  m_bReselectKeyword = false;
  Lock(true);
  // Indexed by position in the unit, not by table row: if sorting put card 7 in row 0, selecting
  // row 0 marks element 7.
  std::vector<bool> marked(m_items.size(), false);
  for (int row : headerRows) {
    if (row < 0 || row >= static_cast<int>(m_items.size())) continue;
    const int index = m_items[static_cast<size_t>(row)].index;
    if (index >= 0 && index < static_cast<int>(marked.size())) marked[static_cast<size_t>(index)] = true;
  }
  const int hdu = m_iCurHDU;
  StartJob([path, hdu, marked = std::move(marked)] { return RunFITSCardDeleteJob(path, hdu, marked); });
}

void CFITSHeaderDlg::StartJob(std::function<FITSHeaderJobResult()> work) {
  // Owned by both the dialog and the job, so the job can still write its result if the dialog is
  // gone by then.
  auto result = std::make_shared<FITSHeaderJobResult>();
  m_pJobResult = result;
  const WndHandle self(this);
  // The job gets the handle instead of the dialog's pointer. The result is filled before the
  // message goes out, so EndJob finds it complete.
  platform::DispatchAsync([work = std::move(work), result, self] {
    *result = work();
    self.Deliver(MessageEnvelope::Plain(MSG_RESET_VIEW, 0, 0), MessageDelivery::kPost);
  });
}

void CFITSHeaderDlg::Lock(bool locked) {
  if (m_pView) m_pView->ShowLocked(locked);
}

void CFITSHeaderDlg::EndJob() {
  if (!IsBusy()) return;
  m_bApplying = false;
  m_bDeleting = false;
  // Moved out, so the dialog no longer holds the result once it has been handled.
  const std::shared_ptr<FITSHeaderJobResult> result = std::move(m_pJobResult);
  m_texts.status.clear();
  if (result) {
    if (result->cardChanged) {
      // Keeps the chosen card in step with what was written, so a later change of value kind
      // starts from the new text.
      m_curRest = result->changedRest;
      m_curValue = ParseFITSValue(result->changedRest);
    }
    for (const std::string& path : result->failedPaths) {
      // The first failure brings the heading, later ones a comma: "Not changed (cannot be read or
      // written): a.fit, b.fit".
      m_texts.status += m_texts.status.empty() ? "Not changed (cannot be read or written): " : ", ";
      m_texts.status += FileNameOf(path);
    }
  }
  Lock(false);
  // Read again because card positions shift after a deletion, and the item indices must match the
  // file before the next one.
  ShowFile(m_iCurFile, m_iCurHDU);
  RefreshEntries();
  if (m_bReselectKeyword) ChooseKeyword(m_applyKeyword);
  ShowFieldsNow();
}
