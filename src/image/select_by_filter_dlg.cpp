// The select-by-filter window's logic.
#include "image/select_by_filter_dlg.h"

#include "image/image_manager_dlg.h"

namespace {

// Ties the filter names of the image list to the colour channels: RefreshFilters copies the names,
// the chosen index gives a title, and that title selects images and, in AutoRGB, names the
// channel. The index is -1 or counts into the names of the last refresh, so a refresh has to come
// first.
constexpr size_t kMaxFilterTitle = 255;

}  // namespace

// Compares whole titles with case, so "Red" gives red while "red" or "R " gives kRaw, which
// AutoRGB skips.
ColorChannel ChannelForFilterTitle(const std::string& title) {
  struct Rule {
    const char* title;
    ColorChannel channel;
  };
  static const Rule kRules[] = {
      {"L", ColorChannel::kLuminance}, {"Luminance", ColorChannel::kLuminance}, {"R", ColorChannel::kRed},
      {"TR", ColorChannel::kRed},      {"Red", ColorChannel::kRed},             {"G", ColorChannel::kGreen},
      {"TG", ColorChannel::kGreen},    {"Green", ColorChannel::kGreen},         {"B", ColorChannel::kBlue},
      {"TB", ColorChannel::kBlue},     {"Blue", ColorChannel::kBlue},
  };
  for (const Rule& rule : kRules) {
    if (title == rule.title) return rule.channel;
  }
  return ColorChannel::kRaw;
}

void CSelectByFilterDlg::RefreshFilters() {
  m_filters = m_list.GetFilterNames();
  m_iSelected = m_filters.empty() ? -1 : 0;
}

void CSelectByFilterDlg::SetSelectedIndex(int index) {
  if (index >= 0 && index < static_cast<int>(m_filters.size())) m_iSelected = index;
}

std::string CSelectByFilterDlg::GetSelectedTitle() const {
  if (m_iSelected < 0 || m_iSelected >= static_cast<int>(m_filters.size())) return {};
  return m_filters[static_cast<size_t>(m_iSelected)].substr(0, kMaxFilterTitle);
}

void CSelectByFilterDlg::SelectFilter() { m_list.SelectByColumnText(GetSelectedTitle()); }

void CSelectByFilterDlg::ApplyChannel(ColorChannel channel) {
  ChannelComposer* composer = m_pHost ? m_pHost->GetChannelComposer() : nullptr;
  if (!composer) return;
  std::vector<uint16_t> pixels;
  int width = 0, height = 0;
  // Fetched before the composer is touched, so a closed viewer leaves its current channel as it
  // was.
  if (!m_pHost->GetViewerDisplay(&pixels, &width, &height)) return;
  composer->SetCurrentChannel(channel);
  composer->StoreChannelImage(channel, pixels, width, height);
}

void CSelectByFilterDlg::AutoRGB() {
  ChannelComposer* composer = m_pHost ? m_pHost->GetChannelComposer() : nullptr;
  if (!composer) return;
  for (int i = 0; i < static_cast<int>(m_filters.size()); ++i) {
    SetSelectedIndex(i);
    SelectFilter();
    // ApplyChannel copies whatever the viewer shows at that moment, so the list has to react to
    // the new selection first.
    m_list.OnSelectionChanged();
    const ColorChannel channel = ChannelForFilterTitle(GetSelectedTitle());
    if (channel != ColorChannel::kRaw) ApplyChannel(channel);
  }
  composer->SetCurrentChannel(ColorChannel::kComposite);
  composer->RefreshChannelTable();
}
