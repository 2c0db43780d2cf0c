// The channel-selection logic.
#include "viewer/channel_select_dlg.h"

#include <cstdio>
#include <cstring>

#include "image/image_sampling.h"

namespace {

// Indexed by channel number, so the order must match the channel modes.
constexpr const char* kChannelNames[kChannelCount] = {"Raw", "Composite", "Luminance", "Red", "Green", "Blue"};

std::string FormatChannelValue(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

// Sets each entry's index to its position, which TableRows compares with the selected channel. The
// vector keeps this size, so channel numbers below kChannelCount remain valid indexes.
CChannelSelectDlg::CChannelSelectDlg(ChannelSelectHost* host) : m_channels(kChannelCount), m_pHost(host) {
  for (int i = 0; i < kChannelCount; ++i) {
    CHANNEL_INFO& c = m_channels[static_cast<size_t>(i)];
    std::memset(c.name, 0, sizeof c.name);
    std::snprintf(c.name, sizeof c.name, "%s", kChannelNames[i]);
    c.mean = c.sigma = 0;
    c.width = c.height = 0;
    c.index = i;
  }
}

void CChannelSelectDlg::SetChannel(int index) {
  // Ignoring bad indexes keeps m_iChannel a valid mode for the renderer, and lets OnMakeActive
  // pass -1 when no row is selected.
  if (index >= 0 && index < kChannelCount) m_iChannel = index;
}

void CChannelSelectDlg::GetFactors(double* l, double* r, double* g, double* b) const {
  *l = m_dFactorL;
  *r = m_dFactorR;
  *g = m_dFactorG;
  *b = m_dFactorB;
}

void CChannelSelectDlg::SetFactors(double l, double r, double g, double b) {
  m_dFactorL = l;
  m_dFactorR = r;
  m_dFactorG = g;
  m_dFactorB = b;
}

// Requests no redraw, like SetFactors and SetChannel; the new value takes effect at the next
// FillRenderState.
void CChannelSelectDlg::ToggleAutoWhiteBalance() { m_bAutoWhiteBalance = m_bAutoWhiteBalance ? 0 : 1; }

void CChannelSelectDlg::SetChannelPixels(int channel, const uint16_t* pixels, int width, int height) {
  if (TakesPixels(channel) && pixels && width > 0 && height > 0) {
    CHANNEL_INFO& c = m_channels[static_cast<size_t>(channel)];
    // The source must not point into this channel's own vector, since assign overwrites it while
    // copying. The multiplication is done in size_t so that large images do not overflow int.
    c.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
    c.width = width;
    c.height = height;
    SampleBackgroundMeanSigma(c.pixels.data(), width, height, &c.mean, &c.sigma);
  }
  RefreshTable();
}

void CChannelSelectDlg::StoreChannelImage(ColorChannel channel, const std::vector<uint16_t>& pixels, int width,
                                          int height) {
  // A vector too short for the stated size would be read past its end, so it is dropped without a
  // refresh. The cast below relies on ColorChannel values being channel numbers.
  if (pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return;
  SetChannelPixels(static_cast<int>(channel), pixels.data(), width, height);
}

void CChannelSelectDlg::RefreshTable() {
  if (m_pWindow) m_pWindow->ReloadChannelTable();
  if (m_pHost) m_pHost->RefreshImgViewer();
}

std::vector<ChannelRow> CChannelSelectDlg::TableRows() const {
  std::vector<ChannelRow> rows;
  for (const CHANNEL_INFO& c : m_channels) {
    ChannelRow row;
    row.channel = c.name;
    if (c.index == kChannelRaw) {
      row.data = "OK";
    } else if (c.index == kChannelComposite) {
      const char letters[4] = {'L', 'R', 'G', 'B'};
      // Lists the channels that hold an image, with letter k standing for channel k + 2: images in
      // luminance and green give "LG".
      for (int k = 0; k < 4; ++k)
        if (!m_channels[static_cast<size_t>(k + 2)].pixels.empty()) row.data += letters[k];
      if (row.data.empty()) row.data = "---";
    } else {
      row.data = c.pixels.empty() ? "---" : "OK";
    }
    row.state = c.index == m_iChannel ? "Active" : "---";
    row.avg = FormatChannelValue("%.1f", c.mean);
    row.std = FormatChannelValue("%.3f", c.sigma);
    rows.push_back(row);
  }
  return rows;
}

void CChannelSelectDlg::OnApplyCurrentImage(int first) {
  if (!m_pHost) return;
  std::vector<uint16_t> pixels;
  int width = 0, height = 0;
  // With the viewer closed nothing changes and the table is not refreshed.
  if (!m_pHost->GetViewerDisplay(&pixels, &width, &height)) return;
  // Raw and composite pass this check too, but SetChannelPixels stores nothing for them and just
  // refreshes.
  if (first >= 0 && first < kChannelCount) {
    SetChannelPixels(first, pixels.data(), width, height);
  } else {
    RefreshTable();
  }
}

void CChannelSelectDlg::OnReset(const std::vector<int>& rows) {
  for (int row : rows) {
    if (!TakesPixels(row)) continue;
    CHANNEL_INFO& c = m_channels[static_cast<size_t>(row)];
    // Swapping with an empty vector releases the memory, whereas clear would keep the capacity.
    std::vector<uint16_t>().swap(c.pixels);
    c.mean = c.sigma = 0;
    c.width = c.height = 0;
  }
  // One refresh after the loop, so that resetting several rows redraws the viewer once.
  RefreshTable();
}

void CChannelSelectDlg::OnMakeActive(int first) {
  SetChannel(first);
  RefreshTable();
}

// Fills all but the stretch and colorCalibration pointers, which keep the values the caller gave
// them.
void CChannelSelectDlg::FillRenderState(CHANNEL_RENDER_STATE& state) const {
  double mean[4], sigma[4];
  for (int k = 0; k < 4; ++k) {
    const CHANNEL_INFO& c = m_channels[static_cast<size_t>(k + 2)];
    // The state borrows the channel's pixels without copying. The pointer is valid until
    // SetChannelPixels or OnReset changes that channel, so a state should serve one rendering and
    // then be filled again.
    state.images[k] = {c.pixels.empty() ? nullptr : c.pixels.data(), c.width, c.height};
    mean[k] = c.mean;
    sigma[k] = c.sigma;
  }
  double factors[4];
  GetFactors(&factors[0], &factors[1], &factors[2], &factors[3]);
  // The channel number is passed on unchanged as the render mode, since both use the same
  // numbering.
  PrepareChannelState(state, m_iChannel, mean, sigma, factors, IsAutoWhiteBalance());
}
