// CSelectByFilterDlg, the logic of the select-by-filter window: the list's filters in a pop-up,
// selecting every image of one filter, and feeding what the viewer shows into the channels of the
// channel-select window (one filter each, or all by name with the automatic RGB command).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/wnd.h"

class CImageManagerDlg;

// Channel numbers of the channel-select window.
enum class ColorChannel : int { kRaw = 0, kComposite = 1, kLuminance = 2, kRed = 3, kGreen = 4, kBlue = 5 };

// The channel-select window's logic, as far as this window uses it.
class ChannelComposer {
 public:
  virtual ~ChannelComposer() = default;
  virtual void SetCurrentChannel(ColorChannel channel) = 0;
  // Keeps the pixels (row by row) as that channel's image.
  virtual void StoreChannelImage(ColorChannel channel, const std::vector<uint16_t>& pixels, int width,
                                 int height) = 0;
  virtual void RefreshChannelTable() = 0;
};

// What the window asks of the program.
class SelectByFilterHost {
 public:
  virtual ~SelectByFilterHost() = default;
  // The channel-select window's logic, its window opened when missing; null when there is none.
  virtual ChannelComposer* GetChannelComposer() = 0;
  // The program's image list; null when there is none.
  virtual CImageManagerDlg* GetImageList() = 0;
  // The pixels the viewer displays now and its image size; false when the viewer is not open.
  virtual bool GetViewerDisplay(std::vector<uint16_t>* pixels, int* width, int* height) = 0;
};

class CSelectByFilterDlg : public CWnd {
 public:
  // Neither is owned; a null host leaves the channel commands without effect.
  CSelectByFilterDlg(CImageManagerDlg& list, SelectByFilterHost* host) : m_list(list), m_pHost(host) {}

  void HandleMessage(int, int64_t, int64_t) override {}

  // Refills the pop-up from the list's filters (OrderFilterNames) and selects item 0.
  void RefreshFilters();
  const std::vector<std::string>& GetFilters() const { return m_filters; }
  int GetSelectedIndex() const { return m_iSelected; }
  // Out-of-range indexes are ignored.
  void SetSelectedIndex(int index);
  // The selected item's title; empty when the pop-up is empty.
  std::string GetSelectedTitle() const;

  // Selects the images of the selected filter in the list (titles are cut to 255 characters).
  void SelectFilter();
  // The viewer's display becomes that channel's image; nothing without the channel-select window
  // or without a viewer.
  void ApplyChannel(ColorChannel channel);
  // Every filter in turn is selected and, by its exact title, fed into luminance ("L",
  // "Luminance"), red ("R", "TR", "Red"), green ("G", "TG", "Green") or blue ("B", "TB", "Blue");
  // the channel-select window ends on the composite.
  void AutoRGB();

 private:
  CImageManagerDlg& m_list;
  SelectByFilterHost* m_pHost;
  std::vector<std::string> m_filters;
  int m_iSelected = -1;
};

// The channel a filter title is fed into by the automatic RGB command; kRaw for none.
ColorChannel ChannelForFilterTitle(const std::string& title);
