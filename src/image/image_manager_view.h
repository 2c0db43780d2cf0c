// What the image list's logic asks of its window: the table's selection, scrolling and reloading,
// and the five information tiles. PlainImageManagerView stands in while there is no window (runs
// without windows, logic tests) and keeps the selection itself. Main thread only.
#pragma once

#include <set>
#include <string>
#include <vector>

// The information tiles under the table.
enum class ImgInfoTile { kPlateSolved, kTotalSize, kTotalTime, kTotalExp, kImageCount };

class ImageManagerView {
 public:
  virtual ~ImageManagerView() = default;
  // Selected rows, ascending.
  virtual std::vector<int> GetSelectedRows() const = 0;
  virtual void DeselectAll() = 0;
  // Selects the rows; extend false replaces the selection.
  virtual void SelectRows(const std::vector<int>& rows, bool extend) = 0;
  virtual void ScrollRowToVisible(int row) = 0;
  // The table re-reads its rows from the list.
  virtual void ReloadTable() = 0;
  virtual void SetTileText(ImgInfoTile tile, const std::string& text) = 0;
  // The window's Reset button.
  virtual void EnableResetButton(bool) {}
  // The list was refreshed or cleared: windows that show its filters refill them.
  virtual void ListChanged() {}
  // A selection change the window has not delivered yet is dropped (the list applied it itself).
  virtual void CancelPendingSelectionChange() {}
};

class PlainImageManagerView : public ImageManagerView {
 public:
  std::vector<int> GetSelectedRows() const override { return {m_selected.begin(), m_selected.end()}; }
  void DeselectAll() override { m_selected.clear(); }
  void SelectRows(const std::vector<int>& rows, bool extend) override {
    if (!extend) m_selected.clear();
    m_selected.insert(rows.begin(), rows.end());
  }
  void ScrollRowToVisible(int) override {}
  void ReloadTable() override {}
  void SetTileText(ImgInfoTile, const std::string&) override {}

 private:
  std::set<int> m_selected;
};
