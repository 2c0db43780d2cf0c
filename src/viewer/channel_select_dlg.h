// CChannelSelectDlg, the logic of the channel-selection window: the six channels (raw, composite,
// luminance, red, green, blue), the images taken into channels 2 to 5 with their background
// statistics, the four mixing factors, the automatic white balance and the selected channel that
// the viewer's renderer reads once per rendering. Nothing of it is saved. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/wnd.h"
#include "image/select_by_filter_dlg.h"
#include "viewer/channel_render_state.h"

// One channel.
struct CHANNEL_INFO {
  char name[256];
  std::vector<uint16_t> pixels;  // width x height, row after row; empty without an image
  double mean;
  double sigma;
  int32_t width;
  int32_t height;
  int32_t index;
};

constexpr int kChannelCount = 6;

// What the channel selection asks of the program.
class ChannelSelectHost {
 public:
  virtual ~ChannelSelectHost() = default;
  // The pixels the image viewer shows now and its image size; false while the viewer is closed.
  virtual bool GetViewerDisplay(std::vector<uint16_t>* pixels, int* width, int* height) = 0;
  virtual void RefreshImgViewer() = 0;
};

// What the logic asks of its window.
class ChannelSelectWindow {
 public:
  virtual ~ChannelSelectWindow() = default;
  // The table rows changed.
  virtual void ReloadChannelTable() = 0;
};

// The five cells of a table row.
struct ChannelRow {
  std::string channel, data, state, avg, std;
};

class CChannelSelectDlg : public CWnd, public ChannelComposer {
 public:
  // The host is not owned; null: no viewer.
  explicit CChannelSelectDlg(ChannelSelectHost* host);
  void HandleMessage(int, int64_t, int64_t) override {}
  void SetWindow(ChannelSelectWindow* window) { m_pWindow = window; }

  int GetChannel() const { return m_iChannel; }
  // Out-of-range indexes are ignored.
  void SetChannel(int index);
  void GetFactors(double* l, double* r, double* g, double* b) const;
  void SetFactors(double l, double r, double g, double b);
  bool IsAutoWhiteBalance() const { return m_bAutoWhiteBalance != 0; }
  void ToggleAutoWhiteBalance();
  // Channels 2 to 5 take a copy of the pixels and their background statistics; every channel
  // refreshes the table.
  void SetChannelPixels(int channel, const uint16_t* pixels, int width, int height);
  // Rebuilds the table and redraws the image viewer.
  void RefreshTable();
  const CHANNEL_INFO& GetChannelInfo(int channel) const { return m_channels[static_cast<size_t>(channel)]; }
  std::vector<ChannelRow> TableRows() const;

  // Window actions on the selected rows (first = the first selected row, -1 for none).
  void OnApplyCurrentImage(int first);
  void OnReset(const std::vector<int>& rows);
  void OnMakeActive(int first);
  // Apply and Reset are offered for channels 2 to 5.
  static bool TakesPixels(int channel) { return channel >= 2 && channel < kChannelCount; }

  // The renderer's state for one rendering: mode, channel images, statistics and gains.
  void FillRenderState(CHANNEL_RENDER_STATE& state) const;

  // ChannelComposer (the select-by-filter window).
  void SetCurrentChannel(ColorChannel channel) override { SetChannel(static_cast<int>(channel)); }
  void StoreChannelImage(ColorChannel channel, const std::vector<uint16_t>& pixels, int width,
                         int height) override;
  void RefreshChannelTable() override { RefreshTable(); }

 private:
  uint8_t m_bAutoWhiteBalance = 1;
  double m_dFactorL = 1, m_dFactorR = 1, m_dFactorG = 1, m_dFactorB = 1;
  int32_t m_iChannel = kChannelRaw;
  std::vector<CHANNEL_INFO> m_channels;
  ChannelSelectHost* m_pHost;           // not owned
  ChannelSelectWindow* m_pWindow = nullptr;  // not owned
};
