// The channel-selection logic: the table cells, a channel of another size than the shown image,
// the range rule, Apply/Reset/Make Active, and the select-by-filter window's automatic RGB.
#include "viewer/channel_select_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace {

// Drives the channel-selection logic without a real window. Pixels enter a channel either directly
// through SetChannelPixels or by way of this host, whose picture OnApplyCurrentImage copies into
// the chosen row. The tests then read the result back from the table rows, the channel records and
// the state that FillRenderState prepares for the renderer. Closing the host through its open flag
// plays the case of no viewer, and its counter shows which calls ask for a redraw.
class FakeChannelHost : public ChannelSelectHost {
 public:
  bool GetViewerDisplay(std::vector<uint16_t>* p, int* w, int* h) override {
    if (!open) return false;
    *p = pixels;
    *w = width;
    *h = height;
    return true;
  }
  void RefreshImgViewer() override { ++refreshes; }
  bool open = true;
  std::vector<uint16_t> pixels;
  int width = 0, height = 0;
  int refreshes = 0;
};

std::vector<uint16_t> ChannelNoise(int width, int height, int base) {
  std::vector<uint16_t> p(static_cast<size_t>(width) * height);
  // The remainder gives values from base to base + 40. Since 7919 leaves 6 when divided by 41, the
  // pixels run base, base + 6, base + 12 and so on, and 41 neighbours in a row hold 41 different
  // values. The spread is what gives the tests a sigma above 0.
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint16_t>(base + (i * 7919) % 41);
  return p;
}

TEST(ChannelSelectDlg, DataColumnNamesTheFilledChannels) {
  CChannelSelectDlg dlg(nullptr);
  const std::vector<uint16_t> p = ChannelNoise(8, 8, 100);
  // Composite has no pixels of its own: its text follows from the other rows, "---" here, "RGB"
  // once 3, 4 and 5 are filled and "LRGB" when Luminance joins them.
  EXPECT_EQ(dlg.TableRows()[1].data, "---");
  for (int channel : {3, 4, 5}) dlg.SetChannelPixels(channel, p.data(), 8, 8);
  std::vector<ChannelRow> rows = dlg.TableRows();
  ASSERT_EQ(rows.size(), 6u);
  const char* names[6] = {"Raw", "Composite", "Luminance", "Red", "Green", "Blue"};
  const char* data[6] = {"OK", "RGB", "---", "OK", "OK", "OK"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(rows[i].channel, names[i]);
    EXPECT_EQ(rows[i].data, data[i]) << i;
    EXPECT_EQ(rows[i].state, i == 0 ? "Active" : "---");
  }
  // Luminance is still empty here, so its figures are zeros, with one decimal for the average and
  // three for the deviation.
  EXPECT_EQ(rows[2].avg, "0.0");
  EXPECT_EQ(rows[2].std, "0.000");
  EXPECT_NE(rows[3].std, "0.000") << "the background sigma is never 0";
  dlg.SetChannelPixels(2, p.data(), 8, 8);
  dlg.SetChannelPixels(0, p.data(), 8, 8);  // Raw and Composite take no pixels
  dlg.SetChannelPixels(1, p.data(), 8, 8);
  rows = dlg.TableRows();
  EXPECT_EQ(rows[1].data, "LRGB");
  EXPECT_EQ(dlg.GetChannelInfo(0).width, 0);
  EXPECT_EQ(dlg.GetChannelInfo(1).width, 0);
}

TEST(ChannelSelectDlg, AChannelOfAnotherSizeGivesZeroEverywhere) {
  FakeChannelHost host;
  host.pixels = ChannelNoise(2048, 2048, 500);
  host.width = host.height = 2048;
  CChannelSelectDlg dlg(&host);
  dlg.OnApplyCurrentImage(4);
  dlg.OnMakeActive(4);
  CHANNEL_RENDER_STATE state;
  dlg.FillRenderState(state);
  // The last two arguments are the size of the shown image. This check proves that the zeros below
  // come from the size mismatch and not from an empty channel, as the noise is at least 500.
  EXPECT_GT(ChannelPixel(state.images[kChanG], 10, 10, 2048, 2048), 0) << "at its own size the channel has pixels";
  // Steps of 31 and 29 sample 34 rows and 36 columns, which reaches the whole area without a
  // million assertions.
  for (int y = 0; y < 1024; y += 31) {
    for (int x = 0; x < 1024; x += 29) {
      ASSERT_EQ(ChannelPixel(state.images[kChanG], x, y, 1024, 1024), 0) << x << "," << y;
    }
  }
}

TEST(ChannelSelectDlg, RangeRule) {
  CChannelSelectDlg dlg(nullptr);
  CHANNEL_RENDER_STATE state;
  dlg.FillRenderState(state);  // no pixels: mean 0, sigma 0
  EXPECT_EQ(state.lo[kChanR], 0);
  // With sigma 0 both ends would fall on the mean, so the upper end is one above the lower and the
  // range keeps a width.
  EXPECT_EQ(state.hi[kChanR], 1);
  const std::vector<uint16_t> p = ChannelNoise(64, 64, 1000);
  dlg.SetChannelPixels(3, p.data(), 64, 64);
  // The same state is filled a second time, so the values of the empty channel must be
  // overwritten.
  dlg.FillRenderState(state);
  const double mean = dlg.GetChannelInfo(3).mean, sigma = dlg.GetChannelInfo(3).sigma;
  EXPECT_GT(sigma, 0);
  EXPECT_DOUBLE_EQ(state.mean[kChanR], mean);
  EXPECT_DOUBLE_EQ(state.lo[kChanR], mean - 4 * sigma);
  EXPECT_DOUBLE_EQ(state.hi[kChanR], mean + 4 * sigma);
}

TEST(ChannelSelectDlg, ApplyResetAndMakeActive) {
  FakeChannelHost host;
  host.pixels = ChannelNoise(16, 16, 300);
  host.width = host.height = 16;
  CChannelSelectDlg dlg(&host);
  dlg.OnApplyCurrentImage(-1);  // no row: only the refresh
  EXPECT_EQ(host.refreshes, 1);
  dlg.OnApplyCurrentImage(1);  // Composite takes nothing
  EXPECT_EQ(dlg.TableRows()[1].data, "---");
  dlg.OnApplyCurrentImage(5);
  EXPECT_EQ(dlg.GetChannelInfo(5).width, 16);
  EXPECT_EQ(dlg.GetChannelInfo(5).pixels, host.pixels);
  host.open = false;
  // The count is taken here because the calls above may have refreshed too; only the change
  // matters.
  const int before = host.refreshes;
  dlg.OnApplyCurrentImage(3);  // without a viewer nothing happens
  EXPECT_EQ(host.refreshes, before);
  EXPECT_TRUE(dlg.GetChannelInfo(3).pixels.empty());

  dlg.OnMakeActive(5);
  EXPECT_EQ(dlg.GetChannel(), 5);
  EXPECT_EQ(dlg.TableRows()[5].state, "Active");
  // Resetting the active channel empties it but leaves it active, as the last line shows; row 0 in
  // the list does no harm.
  dlg.OnReset({0, 5});
  const CHANNEL_INFO& blue = dlg.GetChannelInfo(5);
  EXPECT_TRUE(blue.pixels.empty());
  EXPECT_EQ(blue.mean, 0);
  EXPECT_EQ(blue.sigma, 0);
  EXPECT_EQ(blue.width, 0);
  EXPECT_EQ(blue.height, 0);
  dlg.SetChannel(9);  // ignored
  EXPECT_EQ(dlg.GetChannel(), 5);
}

TEST(ChannelSelectDlg, FactorsReachTheRenderStateOnlyInComposite) {
  CChannelSelectDlg dlg(nullptr);
  const std::vector<uint16_t> p = ChannelNoise(8, 8, 100);
  for (int channel = 2; channel <= 5; ++channel) dlg.SetChannelPixels(channel, p.data(), 8, 8);
  // The order is L, R, G, B: 0.5 arrives at kChanL and 0.25 at kChanB.
  dlg.SetFactors(0.5, 1.5, 2.0, 0.25);
  dlg.ToggleAutoWhiteBalance();
  EXPECT_FALSE(dlg.IsAutoWhiteBalance());
  dlg.SetChannel(kChannelComposite);
  CHANNEL_RENDER_STATE state;
  dlg.FillRenderState(state);
  EXPECT_EQ(state.mode, kChannelComposite);
  EXPECT_DOUBLE_EQ(state.gain[kChanL], 0.5);
  EXPECT_DOUBLE_EQ(state.gain[kChanB], 0.25);
  // The state points into the dialog's own pixel vector and holds no copy, so it must be filled
  // again after a channel's pixels are replaced or reset.
  EXPECT_EQ(state.images[kChanR].pixels, dlg.GetChannelInfo(3).pixels.data());
  dlg.SetChannel(3);
  dlg.FillRenderState(state);
  // With a single channel active the green factor 2.0 is not passed on; the gain is back at 1.
  EXPECT_DOUBLE_EQ(state.gain[kChanG], 1.0);
}

}  // namespace
