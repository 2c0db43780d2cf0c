// The image list's selection, removal, flags and animation.
#include <algorithm>

#include "image/image_manager_dlg.h"
#include "image/filter_name_order.h"
#include "image/settings_exclude.h"

// Turns list commands into row numbers, hands them to the view, which holds the selection, and
// reads them back from there when something must act on them. Removal has two steps: entries get
// removeMark, then RemoveMarked takes them out and RefreshEntries follows where asked. A selection
// change comes in through OnSelectionChanged, which stops running animations unless the program
// made the change, and ends in ShowSelectionInViewer. The animation timer calls that last method
// directly and cancels the view's pending change, so its own steps do not stop it.
void CImageManagerDlg::SelectRange(int first, int count, bool replace) {
  // A negative count means up to the end of the list. With 10 rows, first 8 and count 5, the end
  // is cut from 13 to 10 and rows 8 and 9 are selected.
  const int end = count < 0 ? GetCount() : std::min(GetCount(), first + count);
  std::vector<int> rows;
  for (int row = std::max(first, 0); row < end; ++row) rows.push_back(row);
  if (replace) m_pView->DeselectAll();
  m_pView->SelectRows(rows, !replace);
}

void CImageManagerDlg::SelectAndShow(int row) {
  if (row < 0 || row >= GetCount()) return;
  m_pView->DeselectAll();
  m_pView->SelectRows({row}, false);
  m_pView->ScrollRowToVisible(row);
}

void CImageManagerDlg::GotoMaxTimeGap() {
  int best = -1;
  for (int i = 0; i < GetCount(); ++i) {
    // The strict comparison keeps the earliest of equal gaps. An empty list leaves best at -1,
    // which SelectAndShow ignores.
    if (best < 0 || m_vecEntries[i]->deltaMinutes > m_vecEntries[best]->deltaMinutes) best = i;
  }
  SelectAndShow(best);
}

void CImageManagerDlg::SelectPart(int part, int parts) {
  if (parts < 1 || part < 0 || part >= parts) return;
  // The division rounds down and the last part takes the remainder: 10 rows in 3 parts give rows
  // 0-2, 3-5 and 6-9.
  const int size = GetCount() / parts;
  SelectRange(part * size, part == parts - 1 ? -1 : size, true);
  // The stack along the target's motion stays on screen in place of the plain stack of the rows.
  if (m_pHost != nullptr && m_pHost->StackViewerAlongEphemeris()) m_pView->CancelPendingSelectionChange();
}

void CImageManagerDlg::SelectByColumnText(const std::string& text) {
  std::vector<int> rows;
  for (int i = 0; i < GetCount(); ++i) {
    if (m_vecEntries[i]->filter == text) rows.push_back(i);
  }
  m_pView->DeselectAll();
  m_pView->SelectRows(rows, false);
}

std::vector<std::string> CImageManagerDlg::GetFilterNames() const {
  std::vector<std::string> names;
  for (const auto& entry : m_vecEntries) names.push_back(entry->filter);
  return OrderFilterNames(names);
}

std::vector<int> CImageManagerDlg::GetSelection(int* first, int* last, bool allWhenSingle) const {
  std::vector<int> flags(static_cast<size_t>(GetCount()), 0);
  const std::vector<int> rows = m_pView->GetSelectedRows();
  *first = -1;
  *last = -1;
  for (int row : rows) {
    if (row < 0 || row >= GetCount()) continue;
    flags[static_cast<size_t>(row)] = 1;
    if (*first < 0) *first = row;
    *last = row;
  }
  // No selection, or a single row with allWhenSingle, widens the range to the whole list. Without
  // allWhenSingle the flags stay 0 here, so first and last span rows that are not flagged.
  if (rows.empty() || (rows.size() == 1 && allWhenSingle)) {
    *first = 0;
    *last = GetCount() - 1;
    if (allWhenSingle) std::fill(flags.begin(), flags.end(), 1);
  }
  return flags;
}

std::vector<int> CImageManagerDlg::GetSelectionForStack(int imageCount, int* first, int* last, bool all) const {
  std::vector<int> flags(static_cast<size_t>(std::max(imageCount, 0)), all ? 1 : 0);
  if (all) {
    *first = 0;
    *last = imageCount - 1;
    return flags;
  }
  const std::vector<int> selection = GetSelection(first, last, true);
  // The stack may hold more or fewer images than the list has rows; the shorter length is copied
  // and surplus images keep flag 0.
  std::copy_n(selection.begin(), std::min(selection.size(), flags.size()), flags.begin());
  return flags;
}

bool CImageManagerDlg::IsRowSelected(int row) const {
  const std::vector<int> rows = m_pView->GetSelectedRows();
  // With nothing selected, every row counts as selected.
  return rows.empty() || std::find(rows.begin(), rows.end(), row) != rows.end();
}

void CImageManagerDlg::OnSelectionChanged() {
  const std::vector<int> rows = m_pView->GetSelectedRows();
  // The flag covers one notification: it is cleared below, so the next change counts as the user's
  // unless it is set again.
  if (!m_bSelectionByProgram) {
    if (m_pHost != nullptr) m_pHost->StopTrackAnimation();
    StopAnimation();
  }
  ShowSelectionInViewer(rows);
  m_bSelectionByProgram = false;
}

void CImageManagerDlg::ShowSelectionInViewer(const std::vector<int>& rows) {
  if (m_pHost == nullptr || rows.empty()) return;
  if (rows.size() == 1) {
    const int index = rows.front();
    double x = 0, y = 0;
    bool centre = false;
    if (m_bPendingCentre) {
      // Another window animating a track chose the centre of this frame.
      m_bPendingCentre = false;
      x = m_dPendingX;
      y = m_dPendingY;
      centre = true;
    } else {
      centre = GetFollowPosition(index, &x, &y);
    }
    m_pHost->ShowFrameInViewer(index, centre ? &x : nullptr, centre ? &y : nullptr);
    return;
  }
  // A stack is requested only once the list's first image and the first selected one are loaded.
  if (GetLoadedImage(0) == nullptr || GetLoadedImage(rows.front()) == nullptr) return;
  m_pHost->ShowStackInViewer(rows);
}

void CImageManagerDlg::SetPendingCentre(double x, double y) {
  m_bPendingCentre = true;
  m_dPendingX = x;
  m_dPendingY = y;
}

void CImageManagerDlg::RemoveRows(const std::vector<int>& rows) {
  m_pView->DeselectAll();
  // Removal goes through the view's selection, so the user's own selection is lost even when rows
  // is empty and nothing is removed.
  m_pView->SelectRows(rows, false);
  RemoveSelectedRows(true);
}

void CImageManagerDlg::RemoveSelectedRows(bool refresh) {
  const std::vector<int> rows = m_pView->GetSelectedRows();
  if (rows.empty()) return;
  SetRemoveMarkForAll(false);
  for (int row : rows) {
    if (IMG_MGR_ENTRY* entry = GetEntry(row)) entry->removeMark = true;
  }
  RemoveMarked();
  if (refresh) RefreshEntries();
}

void CImageManagerDlg::KeepEveryNth(int n) {
  if (GetCount() < 2 || n < 1) return;
  std::vector<int> rows;
  for (int i = 0; i < GetCount(); ++i) {
    // Row 0 is kept for any n: with 7 rows and n = 3, rows 0, 3 and 6 stay.
    if (i % n != 0) rows.push_back(i);
  }
  RemoveRows(rows);
}

void CImageManagerDlg::KeepFirst(int n) {
  if (GetCount() < 2) return;
  std::vector<int> rows;
  for (int i = std::max(n, 1); i < GetCount(); ++i) rows.push_back(i);
  RemoveRows(rows);
}

void CImageManagerDlg::KeepByInterval(double seconds) {
  if (GetCount() < 2) return;
  std::vector<int> rows;
  double lastKept = m_vecEntries.front()->obsTime;
  for (int i = 1; i < GetCount(); ++i) {
    // The distance is measured from the last kept row, not from the previous one. For times 0, 4,
    // 8 and 12 and an interval of 10, the rows at 4 and 8 go and 12 stays.
    if (m_vecEntries[i]->obsTime - lastKept < seconds) {
      rows.push_back(i);
    } else {
      lastKept = m_vecEntries[i]->obsTime;
    }
  }
  RemoveRows(rows);
}

void CImageManagerDlg::ApplyExclusion() {
  SETTINGS_EXCLUDE rule;
  ReadExcludeSettings(rule);
  if (rule.mode == kExcludeModeInterval) {
    KeepByInterval(rule.interval);
  } else if (rule.mode == kExcludeModeStride) {
    KeepEveryNth(rule.stride);
  }
}

void CImageManagerDlg::ChangeFlagsOfSelected(bool toggle, bool set) {
  for (int row : m_pView->GetSelectedRows()) {
    IMG_MGR_ENTRY* entry = GetEntry(row);
    if (!entry) continue;
    if (toggle) {
      entry->flags ^= IMG_MGR_FLAG_REMOVE;
    } else if (set) {
      entry->flags |= IMG_MGR_FLAG_REMOVE;
    } else {
      entry->flags &= ~IMG_MGR_FLAG_REMOVE;
    }
  }
  m_pView->ReloadTable();
}

void CImageManagerDlg::ClearFlagsOfSelected() {
  for (int row : m_pView->GetSelectedRows()) {
    if (IMG_MGR_ENTRY* entry = GetEntry(row)) entry->flags = 0;
  }
  m_pView->ReloadTable();
}

void CImageManagerDlg::ResetFlagsForAll() {
  for (auto& entry : m_vecEntries) entry->flags = 0;
  m_pView->ReloadTable();
}

void CImageManagerDlg::RemoveFlagged() {
  // Each entry's mark is overwritten, so earlier marks need no separate clearing as in
  // RemoveSelectedRows.
  for (auto& entry : m_vecEntries) entry->removeMark = (entry->flags & IMG_MGR_FLAG_REMOVE) != 0;
  RemoveMarked();
  RefreshEntries();
}

void CImageManagerDlg::StartAnimation(int milliseconds) {
  // Stopping first also resets the frame counter, so a restart begins at row 0.
  StopAnimation();
  m_bAnimating = true;
  m_animationTimer.Start(milliseconds / 1000.0, true, [this] { OnAnimationTimer(); });
}

void CImageManagerDlg::StopAnimation() {
  m_animationTimer.Stop();
  m_bAnimating = false;
  m_iAnimationFrame = 0;
}

void CImageManagerDlg::OnAnimationTimer() {
  if (GetCount() == 0) return;
  // The list can shrink between two ticks, which would leave the counter past its end.
  if (m_iAnimationFrame >= GetCount()) m_iAnimationFrame = 0;
  const int row = m_iAnimationFrame;
  m_pView->CancelPendingSelectionChange();
  m_pView->DeselectAll();
  m_pView->SelectRows({row}, false);
  m_pView->ScrollRowToVisible(row);
  m_iAnimationFrame = (m_iAnimationFrame + 1) % GetCount();
  // The frame is shown at once; the window's delayed delivery of the same change is dropped.
  m_pView->CancelPendingSelectionChange();
  ShowSelectionInViewer({row});
}
