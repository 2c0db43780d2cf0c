// The dataset navigator's logic.
#include "automation/dataset_navigator_dlg.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/file_utils.h"
#include "core/message_box.h"
#include "review/track_viewer_dlg.h"
#include "ui/sky_coverage_dlg.h"

namespace fs = std::filesystem;

namespace {

// symlink_status looks at the entry itself, so a link to a directory has the type symlink and
// gives false. An error ends in false as well, because the error_code overload does not throw.
bool IsNavRealDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

// The names in a folder, sorted; false when it cannot be listed.
bool ListNavFolderNames(const fs::path& folder, std::vector<std::string>* names) {
  bool listed = false;
  *names = GetDirectoryContents(folder.string(), false, &listed);
  // The sort gives the walk a repeatable order, which the stable sort in LoadDatasets then keeps
  // among datasets of equal date.
  std::sort(names->begin(), names->end());
  return listed;
}

// Output folders under folder, depth first; output folders and symbolic links are not entered.
void WalkDatasetFolder(const fs::path& folder, const std::vector<std::string>& names,
                       std::vector<std::unique_ptr<DATASET_NAV_ENTRY>>& out) {
  for (const std::string& name : names) {
    const fs::path path = folder / name;
    if (!IsNavRealDirectory(path)) continue;
    // The length test keeps a folder named just "_o" from counting as an output folder; it is
    // entered like an ordinary one. "M31_o" is loaded as a dataset and not entered.
    if (name.size() > 2 && name.compare(name.size() - 2, 2, "_o") == 0) {
      out.push_back(LoadDatasetEntry(path.string()));
      continue;
    }
    std::vector<std::string> below;
    // A subfolder that cannot be listed is passed over without a message; LoadDatasets reports a
    // failure for the root alone.
    if (ListNavFolderNames(path, &below)) WalkDatasetFolder(path, below, out);
  }
}

// weakly_canonical resolves links in the part of the path that exists and accepts a tail that does
// not. If it fails, the path is tidied as text, so callers still get something to compare.
fs::path NavCanonicalOrSelf(const fs::path& path) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(path, ec);
  return ec ? path.lexically_normal() : c;
}

// Whether inner lies at or below outer (both canonical).
bool NavPathWithin(const fs::path& inner, const fs::path& outer) {
  // The comparison goes by path component, not by character: "/data/run10" is not within
  // "/data/run1", though its text begins the same. Equal paths count as within.
  auto o = outer.begin();
  auto i = inner.begin();
  for (; o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

}  // namespace

CDatasetNavigatorDlg::CDatasetNavigatorDlg(DatasetNavigatorHost* host) : m_pHost(host) {}

// The viewer was given the address of a record's track list and this object as its host. Both must
// be taken back here, while the members are still alive.
CDatasetNavigatorDlg::~CDatasetNavigatorDlg() {
  if (CTrackViewerDlg* viewer = m_pHost->GetTrackViewer()) {
    viewer->ForgetDataset();
    viewer->SetNavigatorHost(nullptr);
  }
}

// The view has to be set before this call, since the check marks and the button row are passed on
// just to a view that is already there.
void CDatasetNavigatorDlg::Init() {
  LoadDatasetNavigatorSettings(&m_settings);
  if (m_pView) m_pView->UpdateMinConfidenceChecks(m_settings.minConfidence);
  ApplyDisplaySettings(nullptr);
}

void CDatasetNavigatorDlg::SaveSettings() { SaveDatasetNavigatorSettings(m_settings); }

// The order matters: the viewer, m_pCurrent and m_items all refer to records that m_datasets owns,
// so they let go before the records are freed. m_selectedRows is left alone; RebuildTable brings
// it into line with the new rows.
void CDatasetNavigatorDlg::ClearList() {
  ForgetInTrackViewer();
  m_pCurrent = nullptr;
  m_items.clear();
  m_datasets.clear();
}

void CDatasetNavigatorDlg::ForgetInTrackViewer() {
  if (CTrackViewerDlg* viewer = m_pHost->GetTrackViewer()) viewer->ForgetDataset();
}

void CDatasetNavigatorDlg::LoadDatasets(const std::string& root) {
  if (root.empty()) {
    MessageBox("Error", "Please specify a root path.", MessageBoxStyle::kCritical);
    return;
  }
  // An empty root has returned above with the old list intact. From here on the old list is gone,
  // so a root that cannot be listed leaves an empty table, yet is still remembered and saved
  // below.
  ClearList();
  std::vector<std::string> names;
  if (!ListNavFolderNames(root, &names)) {
    MessageBox("Error", "Unable to load the requested path.", MessageBoxStyle::kCritical);
  } else {
    WalkDatasetFolder(root, names, m_datasets);
  }
  // Newest first; undated records keep the walk's order behind the dated ones.
  std::stable_sort(m_datasets.begin(), m_datasets.end(),
                   [](const std::unique_ptr<DATASET_NAV_ENTRY>& a, const std::unique_ptr<DATASET_NAV_ENTRY>& b) {
                     return a->dateObs > b->dateObs;
                   });
  // The rows are made from the records in RebuildTable, so the counts have to be current before it
  // runs.
  for (auto& d : m_datasets) UpdateKnownUnknown(*d, m_settings.minConfidence);
  RebuildTable();
  RefreshSkyCoverage(true);
  m_rootLoaded = root;
  // The path is cut to leave room for the terminator. string::copy writes none, so the whole field
  // is zeroed first, which also clears the tail of a longer earlier path. m_rootLoaded keeps the
  // full text.
  const size_t n = std::min(root.size(), sizeof m_settings.rootPath - 1);
  std::fill(std::begin(m_settings.rootPath), std::end(m_settings.rootPath), '\0');
  root.copy(m_settings.rootPath, n);
  SaveSettings();
}

// Puts the rows back in the order of m_datasets, so an order set by SortItems is lost with each
// rebuild.
void CDatasetNavigatorDlg::RebuildTable() {
  m_items.clear();
  for (size_t i = 0; i < m_datasets.size(); ++i) {
    m_datasets[i]->row = static_cast<int32_t>(i);
    m_items.push_back(MakeDatasetNavigatorItem(*m_datasets[i], static_cast<int>(i)));
  }
  if (m_pView) {
    m_pView->ReloadTable();  // reports the selection afresh
    return;
  }
  // With no view to report the selection, the old rows that still exist are selected again: rows 1
  // and 5 in a table of four leave row 1. The separate vector is needed because OnSelectionChanged
  // clears m_selectedRows before it reads its argument.
  std::vector<int> rows;
  for (int r : m_selectedRows) {
    if (r < static_cast<int>(m_items.size())) rows.push_back(r);
  }
  OnSelectionChanged(rows);
}

// This reorders m_items but not m_datasets, so afterwards a row number is no index into
// m_datasets. Go from a row to its record through the item's data pointer.
void CDatasetNavigatorDlg::SortItems(const std::string& column) {
  SortDatasetNavigatorItems(m_items, column);
  if (m_pView) m_pView->ReloadTable();
}

void CDatasetNavigatorDlg::OnSelectionChanged(const std::vector<int>& rows) {
  m_selectedRows.clear();
  for (int r : rows) {
    if (r >= 0 && r < static_cast<int>(m_items.size())) m_selectedRows.push_back(r);
  }
  SETTINGS_DN2 dn2;
  LoadDN2Settings(&dn2);
  // An empty selection just disables the buttons; the current dataset, its chart mark, the
  // observatory override and the viewer's content stay as they were.
  if (m_selectedRows.empty()) {
    if (m_pView) m_pView->SetActionButtonsEnabled(false);
    return;
  }
  if (m_pView) m_pView->SetActionButtonsEnabled(true);
  DATASET_NAV_ENTRY* d = m_items[static_cast<size_t>(m_selectedRows.front())].data;
  // An identity of 1000 passes and 999 does not. When the test fails, -1 is sent, so the override
  // of a previously chosen dataset does not linger.
  const bool own = dn2.overrideObservatory && d->hasObsId && d->obsId > 999;
  m_pHost->SetObservatoryOverride(own ? d->obsId : -1);
  // Of several selected rows, the first supplies the current dataset and the chart mark.
  // RemoveSelectedDatasets uses the same flag differently and sets it for every selected row.
  for (auto& e : m_datasets) e->selected = false;
  d->selected = true;
  m_pCurrent = d;
  ShowInTrackViewer(d);
  if (CSkyCoverageDlg* sky = m_pHost->GetSkyCoverage()) sky->Refresh();
}

void CDatasetNavigatorDlg::ShowInTrackViewer(DATASET_NAV_ENTRY* d) {
  CTrackViewerDlg* viewer = m_pHost->GetTrackViewer();
  if (viewer == nullptr) {
    viewer = m_pHost->ShowTrackViewer();
    // The timer is started just when the viewer had to be opened; OnTimerRefreshConfig then brings
    // its window to the front.
    if (m_pView) m_pView->SetRefreshTimer(200);
  }
  if (viewer == nullptr) return;
  viewer->SetNavigatorHost(this);
  if (d == nullptr) {
    viewer->SetDataset("", false, "", nullptr);
  } else {
    // The viewer receives the address of the record's own list of all tracks, which is why
    // ForgetInTrackViewer must run before a record is freed.
    viewer->SetDataset(d->path, d->fastTracker, d->targetName, &d->trackLists[0]);
  }
}

void CDatasetNavigatorDlg::OnTimerRefreshConfig() { m_pHost->BringTrackViewerToFront(); }

void CDatasetNavigatorDlg::RefreshSkyCoverage(bool open) {
  CSkyCoverageDlg* sky = m_pHost->GetSkyCoverage();
  if (sky == nullptr && open) sky = m_pHost->ShowSkyCoverage();
  if (sky) sky->Refresh();
}

void CDatasetNavigatorDlg::SetMinConfidence(int level) {
  // The level is stored first, so that GetMinConfidence already answers with the new value when
  // the viewer refreshes its table below.
  m_settings.minConfidence = level;
  if (m_pView) m_pView->UpdateMinConfidenceChecks(level);
  for (auto& d : m_datasets) UpdateKnownUnknown(*d, level);
  RebuildTable();
  if (CTrackViewerDlg* viewer = m_pHost->GetTrackViewer()) viewer->RefreshTable();
  SaveSettings();
}

void CDatasetNavigatorDlg::MarkSelected(int status) {
  if (m_selectedRows.empty()) return;
  for (int r : m_selectedRows) {
    DATASET_NAV_ENTRY* d = m_items[static_cast<size_t>(r)].data;
    d->status = status;
    WriteStatusFile(*d);
  }
  RebuildTable();
}

void CDatasetNavigatorDlg::Archive() {
  SETTINGS_DN2 dn2;
  LoadDN2Settings(&dn2);
  const std::string archive = dn2.archivePath;
  std::error_code ec;
  // An empty path must be refused here, because RemoveSelectedDatasets takes an empty archive
  // folder to mean deletion without a copy.
  if (archive.empty() || !fs::is_directory(archive, ec)) {
    MessageBox("Error", "Please specify a valid archive path.\r\nFiles->Settings", MessageBoxStyle::kCritical);
    return;
  }
  if (MessageBox("Warning", "Are you sure you wish to archive the selected entries?", MessageBoxStyle::kYesNo) !=
      MB_RESULT_YES) {
    return;
  }
  RemoveSelectedDatasets(archive, dn2.includeParent);
}

void CDatasetNavigatorDlg::Delete() {
  SETTINGS_DN2 dn2;
  LoadDN2Settings(&dn2);
  if (MessageBox("Warning", "Are you sure you wish to delete the selected entries?", MessageBoxStyle::kYesNo) !=
      MB_RESULT_YES) {
    return;
  }
  RemoveSelectedDatasets("", dn2.includeParent);
}

void CDatasetNavigatorDlg::RemoveSelectedDatasets(const std::string& archiveDir, bool includeParent) {
  if (m_selectedRows.empty()) return;
  // The marks are set anew from the rows because they travel with the records, while positions in
  // m_datasets shift with each erase.
  for (auto& e : m_datasets) e->selected = false;
  for (int r : m_selectedRows) m_items[static_cast<size_t>(r)].data->selected = true;
  // The viewer may show one of the records about to go.
  ForgetInTrackViewer();
  m_pCurrent = nullptr;
  std::string problems;
  for (auto it = m_datasets.begin(); it != m_datasets.end();) {
    if (!(*it)->selected) {
      ++it;
      continue;
    }
    std::string problem;
    if (RemoveDatasetFolders(**it, archiveDir, includeParent, &problem)) {
      // The erased record's item still sits in m_items with a dangling pointer, so nothing may
      // read m_items until it is cleared after the loop.
      it = m_datasets.erase(it);
    } else {
      (*it)->selected = false;
      // A failure does not stop the others: the record stays listed, its text is collected, and
      // one message at the end shows them all.
      problems += problem + "\n";
      ++it;
    }
  }
  m_items.clear();
  // The removed rows' selection must not pass to the datasets that move up into their places.
  m_selectedRows.clear();
  if (m_pView) m_pView->ClearTableSelection();
  for (auto& d : m_datasets) UpdateKnownUnknown(*d, m_settings.minConfidence);
  RebuildTable();
  RefreshSkyCoverage(true);
  ShowInTrackViewer(nullptr);
  if (!problems.empty()) MessageBox("Error", problems.c_str(), MessageBoxStyle::kCritical);
}

std::string CDatasetNavigatorDlg::DatasetNavBaseName(const std::string& name) {
  // The first match wins: "M31_o" and "M31_a_o" both give "M31". In "M31_ab_o" the first '_' has
  // two characters behind it, so the cut falls at the second and gives "M31_ab".
  for (size_t i = 0; i + 2 <= name.size(); ++i) {
    if (name[i] != '_') continue;
    if (i + 2 == name.size() || name[i + 2] == '_') return name.substr(0, i);
  }
  return name;
}

bool CDatasetNavigatorDlg::CopyFolderTree(const std::string& src, const std::string& dst) {
  std::error_code ec;
  fs::create_directory(dst, ec);
  // An existing folder is accepted and merged into. A symbolic link in its place is refused, so
  // the copy is not written through it to somewhere else.
  if (ec || !IsNavRealDirectory(dst)) return false;
  fs::directory_iterator it(src, ec);
  if (ec) return false;
  bool ok = true;
  std::error_code step;
  for (; it != fs::directory_iterator(); it.increment(step)) {
    if (step) return false;
    const fs::path from = it->path();
    const fs::path to = fs::path(dst) / from.filename();
    const fs::file_type type = fs::symlink_status(from, ec).type();
    if (ec) {
      ok = false;
    } else if (type == fs::file_type::directory) {
      // The call stands before "&& ok" so that it runs even after an earlier failure; the
      // remaining entries are still copied and the result is false.
      ok = CopyFolderTree(from.string(), to.string()) && ok;
    } else if (type == fs::file_type::symlink) {
      // copy_symlink fails when the name is taken, so an entry left by an earlier archive run is
      // removed first.
      fs::remove(to, ec);
      fs::copy_symlink(from, to, ec);
      ok = ok && !ec;
    } else if (type == fs::file_type::regular) {
      fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
      ok = ok && !ec;
    } else {
      ok = false;  // a device, pipe or socket cannot be archived
    }
  }
  // A failed increment can end the loop as if the folder were finished, so step is checked once
  // more here.
  return ok && !step;
}

bool CDatasetNavigatorDlg::RemoveDatasetFolders(const DATASET_NAV_ENTRY& entry, const std::string& archiveDir,
                                                bool includeParent, std::string* problem) {
  const fs::path outputFolder = fs::path(entry.path).lexically_normal();
  // A trailing separator leaves an empty file name, which takes one more step up: "/d/x_o/" and
  // "/d/x_o" both give "/d".
  const fs::path parent = outputFolder.has_filename() ? outputFolder.parent_path()
                                                      : outputFolder.parent_path().parent_path();
  std::vector<fs::path> targets;
  if (includeParent) {
    if (fs::symlink_status(parent).type() == fs::file_type::not_found) return true;  // gone with another record
    const fs::path canonicalParent = NavCanonicalOrSelf(parent);
    const std::string root = m_rootLoaded.empty() ? std::string(m_settings.rootPath) : m_rootLoaded;
    const char* home = std::getenv("HOME");
    // With the root "/d/run", the output folder "/d/run/x_o" has the root itself as parent and is
    // refused, while "/d/run/n1/x_o" has the parent "/d/run/n1" and may go.
    const bool holdsRoot = !root.empty() && NavPathWithin(NavCanonicalOrSelf(root), canonicalParent);
    const bool isHome = home != nullptr && *home != '\0' && NavCanonicalOrSelf(home) == canonicalParent;
    if (holdsRoot || isHome || canonicalParent == canonicalParent.root_path()) {
      *problem = "The folder holding " + entry.path + " was not removed: it is the root folder, holds it, or is " +
                 "the home folder or \"/\".";
      return false;
    }
    targets.push_back(parent);
  } else {
    const std::string base = DatasetNavBaseName(outputFolder.filename().string());
    std::vector<std::string> names;
    ListNavFolderNames(parent, &names);
    for (const std::string& name : names) {
      const fs::path path = parent / name;
      const fs::file_type type = fs::symlink_status(path).type();
      if (type != fs::file_type::directory && !(type == fs::file_type::symlink && fs::is_directory(path))) continue;
      // Siblings sharing the base name go together: for "M31_o" that takes in "M31" and "M31_a_o"
      // too. Links to directories count, plain files do not.
      if (DatasetNavBaseName(name) == base) targets.push_back(path);
    }
  }
  // Every folder of the dataset is archived before any is deleted, so that a failed copy keeps the
  // dataset whole.
  if (!archiveDir.empty()) {
    // A failure returns before anything is deleted. Copies already made stay in the archive, and a
    // later attempt writes over them.
    for (const fs::path& target : targets) {
      const fs::path into = fs::path(archiveDir) / target.filename();
      bool copied = false;
      if (fs::symlink_status(target).type() == fs::file_type::symlink) {
        std::error_code ec;
        fs::remove(into, ec);
        fs::copy_symlink(target, into, ec);
        copied = !ec;
      } else {
        // A tree copied into itself would never end.
        const bool intoItself = NavPathWithin(NavCanonicalOrSelf(archiveDir), NavCanonicalOrSelf(target));
        copied = !intoItself && CopyFolderTree(target.string(), into.string());
      }
      if (!copied) {
        *problem = "Unable to archive " + target.string() + "; the folder was kept.";
        return false;
      }
    }
  }
  for (const fs::path& target : targets) {
    // remove_all deletes a symbolic link itself, never what it points to.
    std::error_code ec;
    fs::remove_all(target, ec);
    if (ec) *problem = "Unable to delete " + target.string() + ".";
  }
  std::error_code ec;
  // The result depends on the output folder alone: once it is gone the record leaves the list,
  // whatever became of its siblings.
  return fs::symlink_status(outputFolder, ec).type() == fs::file_type::not_found;
}

void CDatasetNavigatorDlg::ApplyDisplaySettings(const SETTINGS_DN2* settings) {
  SETTINGS_DN2 fromFile;
  if (settings == nullptr) {
    LoadDN2Settings(&fromFile);
    settings = &fromFile;
  }
  m_bDisplayButtons = settings->displayButtons;
  if (m_pView) m_pView->SetButtonRowVisible(m_bDisplayButtons);
}

std::vector<SkyCoverageDataset> CDatasetNavigatorDlg::GetSkyCoverageDatasets() const {
  std::vector<SkyCoverageDataset> out;
  // Entry i here must stay dataset i, because SelectNearest uses the returned index on m_datasets.
  // Records without a centre are therefore passed along with their flags false, not left out.
  for (const auto& d : m_datasets) {
    SkyCoverageDataset s;
    s.marked = d->selected;
    s.raKnown = d->hasCentreRa;
    s.decKnown = d->hasCentreDec;
    s.ra = d->centreRa;
    s.dec = d->centreDec;
    out.push_back(s);
  }
  return out;
}

void CDatasetNavigatorDlg::SelectNearest(double ra, double dec) {
  for (auto& d : m_datasets) d->selected = false;
  const int nearest = NearestSkyCoverageDataset(GetSkyCoverageDatasets(), ra, dec);
  if (nearest < 0) {
    if (CSkyCoverageDlg* sky = m_pHost->GetSkyCoverage()) sky->Refresh();
    return;
  }
  const DATASET_NAV_ENTRY* d = m_datasets[static_cast<size_t>(nearest)].get();
  // The chart's index counts datasets, while the table may be sorted differently, so the row is
  // found by comparing record pointers.
  for (size_t r = 0; r < m_items.size(); ++r) {
    if (m_items[r].data != d) continue;
    if (m_pView) {
      // The view reports this selection itself, which leads to OnSelectionChanged; without a view
      // it is called directly.
      m_pView->SelectOnlyRow(static_cast<int>(r));
    } else {
      OnSelectionChanged({static_cast<int>(r)});
    }
    return;
  }
}

bool CDatasetNavigatorDlg::UseTargetName() {
  SETTINGS_DN2 dn2;
  LoadDN2Settings(&dn2);
  return dn2.useTargetName;
}
