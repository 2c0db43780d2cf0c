// The link results logic: sorting and filtering the linker's results, merging the observation
// files of a pair and the command-line CSV export.
#include "review/link_results_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/app_data_paths.h"
#include "core/file_utils.h"
#include "core/message_box.h"
#include "orbits/object_repositories.h"
#include "reports/mpc80_file.h"
#include "reports/obs_file_reader.h"
#include "review/track_known_match.h"

namespace {

// Owns the linker's results and derives the table from them. RefreshTable sorts m_results and
// rebuilds m_rows, whose raw pointers lead back into that list, so it has to run after the list or
// a filter setting changes. The menu actions go from the view's selected rows through m_rows to a
// result. Viewing, saving and collecting pairs share one merged file that each merge writes anew,
// so its content has to be used before the next merge.
constexpr size_t kDesignationColumns = 12;

// Strips spaces only, not tabs, and gives an empty text for one that is all blanks. Once a first
// non-blank is found, a last one exists too, so the second search needs no check.
std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The 12-column designation field of the list's first observation; empty when it has none.
std::string FirstDesignationField(const ObsFileLineList& list) {
  // A blank field counts as none, which lets WriteMergedObs fall back to the other file. A shorter
  // field is padded, so five characters get seven blanks.
  if (list.empty()) return {};
  std::string field(list.front()->designationField, strnlen(list.front()->designationField, kDesignationColumns));
  if (TrimBlanks(field).empty()) return {};
  field.resize(kDesignationColumns, ' ');
  return field;
}

// Reads an observation file; a readable file without observations gives an empty list.
bool ReadObservationsOf(const std::string& path, ObsFileLineList& list, std::string* error) {
  // The reader's false does not tell an unreadable file from one without observations, so a path
  // that is a regular file is taken as the latter.
  if (ReadObservationFile(path, list)) return true;
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) {
    list.clear();
    return true;
  }
  *error = "Unable to read " + path;
  return false;
}

// A CSV text field: the name cut before " (" with every quote doubled.
std::string CsvName(const char* name) {
  // The cut comes first, so a quote inside the parenthesis is dropped, not doubled: A"b (1)
  // becomes A""b.
  const std::string cut = CutAtParenthesis(name);
  std::string out;
  for (char c : cut) {
    out += c;
    if (c == '"') out += '"';
  }
  return out;
}

}  // namespace

bool WriteMergedObs(const std::string& pathA, const std::string& pathB, const std::string& outPath,
                    std::string* error) {
  ObsFileLineList a, b;
  // Both inputs are read before anything is written, so an unreadable file leaves an existing
  // output as it was.
  if (!ReadObservationsOf(pathA, a, error) || !ReadObservationsOf(pathB, b, error)) return false;
  std::string designation = FirstDesignationField(a);
  if (designation.empty()) designation = FirstDesignationField(b);
  if (designation.empty()) designation = "00001       ";
  if (!WriteMPC1992File(outPath, a, false, true, true, designation.c_str()) ||
      !WriteMPC1992File(outPath, b, true, true, true, designation.c_str())) {
    *error = "Unable to write " + outPath;
    return false;
  }
  return true;
}

CLinkResultsDlg::CLinkResultsDlg(LinkResultsHost* host) : m_pHost(host) { ResetSettingsLinkResults(m_settings); }

CLinkResultsDlg::~CLinkResultsDlg() = default;

void CLinkResultsDlg::InitControls() {
  LoadSettingsLinkResults(m_settings);
  if (m_pView != nullptr) m_pView->ShowSettings(m_settings);
}

void CLinkResultsDlg::RefreshTable() {
  m_rows.clear();
  // Results with equal max keep their earlier order. Sorting moves the owning pointers only; the
  // results stay at their addresses.
  std::stable_sort(m_results.begin(), m_results.end(),
                   [](const auto& l, const auto& r) { return l->max < r->max; });
  for (const auto& result : m_results) {
    // With two links per object, ranks 1 and 2 are listed and rank 3 is skipped. A skipped result
    // keeps the row number it had before.
    if (result->rank > m_settings.linksPerObject) continue;
    // A q that is not a number is never below the filter.
    if (m_settings.excludeQ != 0 && result->q < m_settings.qFilter) continue;
    result->row = static_cast<int>(m_rows.size());
    m_rows.push_back({result.get(), result->row});
  }
  if (m_pView != nullptr) m_pView->ReloadTable();
}

// Compares addresses without dereferencing `owner`, and searches the whole list, so a result
// hidden by the filters is still found.
LINK_RESULT* CLinkResultsDlg::FindResult(const void* owner) const {
  for (const auto& result : m_results) {
    if (result.get() == owner) return result.get();
  }
  return nullptr;
}

void CLinkResultsDlg::SaveAndRefresh() {
  SaveSettingsLinkResults(m_settings);
  RefreshTable();
}

void CLinkResultsDlg::SetLinksPerObjectItem(int index) {
  if (index < 0 || index > 4) return;
  m_settings.linksPerObject = index + 1;
  SaveAndRefresh();
}

void CLinkResultsDlg::ToggleExcludeQ() {
  m_settings.excludeQ = m_settings.excludeQ != 0 ? 0 : 1;
  SaveAndRefresh();
  if (m_pView != nullptr) m_pView->ShowSettings(m_settings);
}

bool CLinkResultsDlg::SetQFilterText(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double q = std::strtod(begin, &end);
  // An empty text leaves end at begin, and "inf" or "nan" parses but is not finite. Trailing
  // blanks are then skipped, so "1.3 " is accepted and "1.3x" is not.
  if (end == begin || !std::isfinite(q)) return false;
  while (*end == ' ') ++end;
  if (*end != '\0') return false;
  m_settings.qFilter = q;
  SaveAndRefresh();
  return true;
}

void CLinkResultsDlg::OnRefreshButton(const std::string& text) {
  if (!SetQFilterText(text)) MessageBox("Error", "The q filter must be a number.", MessageBoxStyle::kCritical);
}

// `mergedPath` is filled in even when the merge fails, so callers go by the return value.
bool CLinkResultsDlg::MergePair(const LINK_RESULT& result, std::string* mergedPath) {
  std::string error;
  *mergedPath = BuildSettingsFilePath(kMergedObsFileName, false);
  if (WriteMergedObs(result.pathA, result.pathB, *mergedPath, &error)) return true;
  if (m_pHost != nullptr) m_pHost->Log("Merging the observations failed: " + error);
  MessageBox("Error", ("Unable to merge the observations: " + error).c_str(), MessageBoxStyle::kCritical);
  return false;
}

void CLinkResultsDlg::CollectCombinedObservations(ObsFileLineList* out) {
  const std::string merged = BuildSettingsFilePath(kMergedObsFileName, false);
  for (const auto& result : m_results) {
    // Only the rank limit applies here; a result the q filter keeps out of the table is still
    // collected.
    if (result->rank > m_settings.linksPerObject) continue;
    std::string error;
    ObsFileLineList lines;
    if (!WriteMergedObs(result->pathA, result->pathB, merged, &error) || !ReadObservationFile(merged, lines)) {
      if (m_pHost != nullptr) m_pHost->Log("Link " + CutAtParenthesis(result->nameA) + " - " +
                                           CutAtParenthesis(result->nameB) + " left out: " + error);
      continue;
    }
    for (auto& line : lines) {
      // Ties the line to its result by address, which FindResult can later match. The result has
      // to stay in m_results for that match to succeed.
      line->owner = result.get();
      out->push_back(std::move(line));
    }
  }
}

void CLinkResultsDlg::ExportForCommandLine(const std::string& outputPath) {
  if (outputPath.empty() || m_pHost == nullptr) return;
  FILE* file = std::fopen(outputPath.c_str(), "wb");
  if (file == nullptr) {
    MessageBox("Error", "Unable to open output file for writing", MessageBoxStyle::kCritical);
    // The path names the failure on the standard error; a command-line run ends here.
    m_pHost->Log("Unable to open output file for writing: " + outputPath);
    m_pHost->ExitProcess(1);
    // ExitProcess is a host call that may return, so the return keeps a null file from reaching
    // fprintf.
    return;
  }
  bool written = true;
  int number = 1;
  for (const auto& result : m_results) {
    // The list is written without the rank or q filter, for example 1,"A","B",0.250000,0.700000.
    // `written` stands last in the condition so that an earlier failure does not stop later lines
    // from being printed.
    written = std::fprintf(file, "%i,\"%s\",\"%s\",%f,%f\r\n", number++, CsvName(result->nameA).c_str(),
                           CsvName(result->nameB).c_str(), result->median, result->max) >= 0 &&
              written;
  }
  // Closing flushes buffered output, so a write error may show up only here. fclose stands first
  // so that it runs even after a failed line.
  written = std::fclose(file) == 0 && written;
  if (!written) {
    m_pHost->Log("Unable to write the output file " + outputPath);
    m_pHost->ExitProcess(1);
    return;
  }
  m_pHost->ExitProcess(0);
}

// Drops rows outside the current table, which lets the callers index m_rows without a check of
// their own. Without a view the selection is empty.
std::vector<int> CLinkResultsDlg::Selection() const {
  std::vector<int> rows;
  if (m_pView == nullptr) return rows;
  for (int r : m_pView->SelectedRows()) {
    if (r >= 0 && r < static_cast<int>(m_rows.size())) rows.push_back(r);
  }
  return rows;
}

// With several rows selected, only the first one is shown.
void CLinkResultsDlg::ViewObject(bool objectA) {
  const std::vector<int> rows = Selection();
  if (rows.empty() || m_pHost == nullptr) return;
  const LINK_RESULT& result = *m_rows[static_cast<size_t>(rows.front())].result;
  m_pHost->ShowObservationFile(objectA ? result.pathA : result.pathB);
}

void CLinkResultsDlg::ViewCombinedObservations() {
  const std::vector<int> rows = Selection();
  if (rows.empty() || m_pHost == nullptr) return;
  std::string merged;
  if (MergePair(*m_rows[static_cast<size_t>(rows.front())].result, &merged)) m_pHost->ShowObservationFile(merged);
}

void CLinkResultsDlg::SaveCombinedToRepository() {
  const std::vector<int> rows = Selection();
  if (rows.empty() || m_pHost == nullptr) return;
  std::string folder;
  if (!m_pHost->ChooseRepositoryFolder(&folder)) return;
  for (int e : rows) {
    std::string merged;
    // MergePair has already told the user, so a failed pair is skipped and the remaining rows are
    // still saved.
    if (!MergePair(*m_rows[static_cast<size_t>(e)].result, &merged)) continue;
    char number[16];
    // The zero-based row index, so row 7 gives 00007. As a prefix it keeps two pairs with the same
    // designation from overwriting each other within one save.
    std::snprintf(number, sizeof(number), "%05i", e);
    ObsFileLineList lines;
    ReadObservationFile(merged, lines);
    // The designation names the file only through the repository's file-name rule.
    std::string name = RepositoryFileName(TrimBlanks(FirstDesignationField(lines)));
    // Without a usable designation the row number serves as the name as well.
    if (name.empty()) name = RepositoryFileName(number);
    const std::string target = folder + "/" + number + "_" + name;
    if (!CopyFileOverwrite(merged, target)) m_pHost->Log("Unable to copy the merged observations to " + target);
  }
  m_pHost->ShowRepositoryView(folder);
}

void CLinkResultsDlg::DeleteSelected() {
  const std::vector<int> rows = Selection();
  if (rows.empty()) return;
  std::vector<const LINK_RESULT*> doomed;
  // The results are noted by address first, because the rows that lead to them are cleared next.
  // The rows go before the erase, which destroys the results they point to.
  for (int r : rows) doomed.push_back(m_rows[static_cast<size_t>(r)].result);
  m_rows.clear();
  std::erase_if(m_results, [&](const auto& result) {
    return std::find(doomed.begin(), doomed.end(), result.get()) != doomed.end();
  });
  RefreshTable();
}
