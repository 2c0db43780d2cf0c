// The star-catalogue settings window's logic.
#include "astrometry/settings_starcatalog_dlg.h"

#include <cstdlib>
#include <cstring>

#include "astrometry/catalog_bands.h"
#include "astrometry/catalog_codes.h"
#include "astrometry/settings_starcatalog_host.h"
#include "astrometry/star_catalog.h"
#include "astrometry/vizier_mirrors.h"
#include "core/file_utils.h"
#include "core/format_text.h"
#include "core/message_box.h"

namespace {

// Runs the star-catalogue settings window on two copies of the state: m_settings, the record that
// is stored, and m_controls, what the window shows. InitControls loads the record and derives the
// controls from it. Check boxes and lists change both at once, while typed texts and folders stay
// in the controls until ReadControls collects them. OnOK then validates the record, writes it and
// tells the host's catalogue to reload. The order of kCatalogKindItems must match the kind
// constants, since a list index is used as the kind.
constexpr std::array<const char*, kCatalogKindCount> kCatalogKindItems = {"CMC15", "APASS", "UCAC4",
                                                                      "Gaia DR2", "Gaia EDR3", "ATLAS"};
constexpr int kFilterItemCount = 14;
// Filter index 0 stands for code 100 and index 13 for code 113.
constexpr int kFirstFilterCode = 100;
// A minimum number of photometric stars of 0 stands for this one.
constexpr int kDefaultMinRequired = 5;

// The leading integer of a text field, 0 when it has none.
int LeadingInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

// The sign test comes first, since -1 cast to size_t would become a huge number.
bool IsItemIndex(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

// Any non-zero value counts as set and becomes 0, so a stored 2 does not turn into another
// non-zero value. The second overload serves the flags stored as 32-bit integers.
void FlipFlag(uint8_t& field) { field = field != 0 ? 0 : 1; }
void FlipFlag(int32_t& field) { field = field != 0 ? 0 : 1; }

}  // namespace

CSettingsStarCatalogDlg::CSettingsStarCatalogDlg(StarCatalogSettingsHost* host) : m_pHost(host) {
  // Gives the record defined values before InitControls reads the file.
  InitStarCatalogSettings(&m_settings);
}

void CSettingsStarCatalogDlg::InitControls() {
  ReadStarCatalogSettings(&m_settings);
  // The field shows the number in force instead of 0, and a later OK stores 5.
  if (m_settings.minPhotometricStars == 0) m_settings.minPhotometricStars = kDefaultMinRequired;
  FillCatalogList();
  FillBandList();
  FillFilterList();
  FillServerList();
  FillValues();
  // Must follow FillValues, which enables the server list from the online flag alone; here the
  // kind is taken into account too.
  UpdateOnlineAvailability();
  // FillBandList has selected the default band of the kind. The stored band replaces it only when
  // the record came from a file and the index fits the kind's list.
  if (m_settings.valid != 0 && IsItemIndex(m_settings.bandIndex, m_controls.bandItems.size())) {
    m_controls.band = m_settings.bandIndex;
  }
  for (int kind = 0; kind < kCatalogKindCount; ++kind) {
    // The controls are indexed by kind, and CatalogFolder translates that to the storage slot.
    m_controls.folders[static_cast<size_t>(kind)] = CatalogFolder(m_settings, kind);
  }
}

void CSettingsStarCatalogDlg::FillCatalogList() {
  m_controls.catalogItems.assign(kCatalogKindItems.begin(), kCatalogKindItems.end());
  // An unknown kind shows no selection, and ReadControls then leaves the stored kind alone.
  m_controls.catalog = IsItemIndex(m_settings.kind, kCatalogKindItems.size()) ? m_settings.kind : -1;
}

void CSettingsStarCatalogDlg::FillBandList() {
  m_controls.bandItems.clear();
  for (int code : CatalogKindBands(m_settings.kind)) m_controls.bandItems.push_back(GetCatalogBandText(code));
  // The old band index may mean another band in the new list, so the kind's default is selected.
  m_controls.band = m_controls.bandItems.empty() ? -1 : DefaultCatalogBandIndex(m_settings.kind);
}

void CSettingsStarCatalogDlg::FillFilterList() {
  m_controls.filterItems.clear();
  for (int i = 0; i < kFilterItemCount; ++i) m_controls.filterItems.push_back(GetFilterBandText(kFirstFilterCode + i));
  // An index outside the list shows the first item; the record follows only when ReadControls
  // runs.
  m_controls.filter = IsItemIndex(m_settings.filterIndex, m_controls.filterItems.size()) ? m_settings.filterIndex : 0;
}

void CSettingsStarCatalogDlg::FillServerList() {
  m_controls.serverItems.clear();
  for (int i = 0; i < GetVizierMirrorCount(); ++i) m_controls.serverItems.push_back(GetVizierMirrorName(i));
  m_controls.server = IsItemIndex(m_settings.mirrorIndex, m_controls.serverItems.size()) ? m_settings.mirrorIndex : 0;
}

void CSettingsStarCatalogDlg::FillValues() {
  StarCatalogControls& c = m_controls;
  c.magMin = FormatText("%.2f", m_settings.minMag);
  c.magMax = FormatText("%.2f", m_settings.maxMag);
  c.region = std::to_string(m_settings.regionSize);
  SetRegionLabel(m_settings.regionSize);
  c.loadAuto = m_settings.loadAutomatically != 0;
  c.exclude = m_settings.excludeOutsideRange != 0;
  c.select = m_settings.keepBrightest != 0;
  c.online = m_settings.online != 0;
  c.autoMatch = m_settings.matchFilterToBand != 0;
  // Each of these inputs is usable only while the check box it belongs to is set.
  c.magEnabled = c.exclude;
  c.regionEnabled = c.select;
  c.serverEnabled = c.online;
  c.filterTranslatorEnabled = c.autoMatch;
  c.minRequired = std::to_string(m_settings.minPhotometricStars);
  UpdateAdvancedTab();
}

void CSettingsStarCatalogDlg::UpdateOnlineAvailability() {
  const bool queryable = m_settings.kind == kCatalogKindUCAC4 || m_settings.kind == kCatalogKindGaiaDR2;
  // Clears the record too, not just the check box. Going from UCAC4 to APASS and back therefore
  // leaves online off until the user sets it again.
  if (!queryable) m_settings.online = 0;
  m_controls.online = m_settings.online != 0;
  m_controls.onlineEnabled = queryable;
  m_controls.serverEnabled = queryable && m_settings.online != 0;
}

void CSettingsStarCatalogDlg::UpdateAdvancedTab() {
  StarCatalogControls& c = m_controls;
  // The fields ending in Off are stored inverted, so a zeroed record shows these boxes checked.
  // globalZeroPoint is stored directly.
  c.use3rdOrder = m_settings.thirdOrderFitOff == 0;
  c.invalidatePlateSolution = m_settings.invalidatePlateSolutionOff == 0;
  c.minRequiredCheck = m_settings.minCountCheckOff == 0;
  c.localAstrometry = m_settings.localAstrometryOff == 0;
  c.fallback = m_settings.fallbackOff == 0;
  c.zeroPtGlobal = m_settings.globalZeroPoint != 0;
  // The fallback box depends on local astrometry, but its own stored value is kept while it is
  // disabled.
  c.fallbackEnabled = c.localAstrometry;
}

void CSettingsStarCatalogDlg::SetRegionLabel(int size) { m_controls.regionLabel = FormatText("x%i pixel region", size); }

void CSettingsStarCatalogDlg::OnComboCatalog(int index) {
  // An index outside the list, such as -1 for no selection, changes nothing; the other list
  // handlers do the same.
  if (!IsItemIndex(index, m_controls.catalogItems.size())) return;
  m_settings.kind = index;
  m_controls.catalog = index;
  // Both calls read m_settings.kind and so must come after its assignment. The record's band index
  // stays the old one until the user picks a band or ReadControls copies the new selection.
  FillBandList();
  UpdateOnlineAvailability();
}

void CSettingsStarCatalogDlg::OnComboServer(int index) {
  if (!IsItemIndex(index, m_controls.serverItems.size())) return;
  m_settings.mirrorIndex = index;
  m_controls.server = index;
}

void CSettingsStarCatalogDlg::OnComboMagBand(int index) {
  if (!IsItemIndex(index, m_controls.bandItems.size())) return;
  m_settings.bandIndex = index;
  m_controls.band = index;
}

void CSettingsStarCatalogDlg::OnComboFilter(int index) {
  if (!IsItemIndex(index, m_controls.filterItems.size())) return;
  m_settings.filterIndex = index;
  m_controls.filter = index;
}

void CSettingsStarCatalogDlg::OnChkLoadAuto() {
  FlipFlag(m_settings.loadAutomatically);
  m_controls.loadAuto = m_settings.loadAutomatically != 0;
}

void CSettingsStarCatalogDlg::OnChkExclude() {
  FlipFlag(m_settings.excludeOutsideRange);
  m_controls.exclude = m_controls.magEnabled = m_settings.excludeOutsideRange != 0;
}

void CSettingsStarCatalogDlg::OnChkBrightest() {
  FlipFlag(m_settings.keepBrightest);
  m_controls.select = m_controls.regionEnabled = m_settings.keepBrightest != 0;
}

void CSettingsStarCatalogDlg::OnChkAutoMatch() {
  FlipFlag(m_settings.matchFilterToBand);
  m_controls.autoMatch = m_controls.filterTranslatorEnabled = m_settings.matchFilterToBand != 0;
}

void CSettingsStarCatalogDlg::OnChkOnline() {
  // For a catalogue that cannot be queried the flag must stay 0, as UpdateOnlineAvailability left
  // it.
  if (!m_controls.onlineEnabled) return;
  FlipFlag(m_settings.online);
  m_controls.online = m_controls.serverEnabled = m_settings.online != 0;
}

void CSettingsStarCatalogDlg::OnChkUse3rdOrder() {
  // Flipping the inverted field and deriving the box again keeps the inversion in one place,
  // UpdateAdvancedTab.
  FlipFlag(m_settings.thirdOrderFitOff);
  UpdateAdvancedTab();
}

void CSettingsStarCatalogDlg::OnChkInvalidatePlateSolution() {
  FlipFlag(m_settings.invalidatePlateSolutionOff);
  UpdateAdvancedTab();
}

void CSettingsStarCatalogDlg::OnChkMinStars() {
  FlipFlag(m_settings.minCountCheckOff);
  UpdateAdvancedTab();
}

void CSettingsStarCatalogDlg::OnChkLocalAstrometry() {
  // The refresh also enables or disables the fallback box.
  FlipFlag(m_settings.localAstrometryOff);
  UpdateAdvancedTab();
}

void CSettingsStarCatalogDlg::OnChkFallback() {
  FlipFlag(m_settings.fallbackOff);
  UpdateAdvancedTab();
}

void CSettingsStarCatalogDlg::OnChkZeroPtGlobal() {
  FlipFlag(m_settings.globalZeroPoint);
  UpdateAdvancedTab();
}

// Only the label follows the typing; regionSize is set in ReadControls. The text "30abc" shows
// x30, an empty one x0.
void CSettingsStarCatalogDlg::OnRegionTextChanged() { SetRegionLabel(LeadingInt(m_controls.region)); }

void CSettingsStarCatalogDlg::OnFilterTranslator() {
  if (m_pHost != nullptr) m_pHost->ShowFilterTranslator();
}

void CSettingsStarCatalogDlg::SetFolder(int kind, const std::string& folder) {
  // The folder reaches the record only through ReadControls; an unknown kind is ignored.
  if (IsItemIndex(kind, m_controls.folders.size())) m_controls.folders[static_cast<size_t>(kind)] = folder;
}

void CSettingsStarCatalogDlg::ReadControls() {
  const StarCatalogControls& c = m_controls;
  // The mirror's name is stored beside its index, and without a valid selection the old name
  // stays.
  if (IsItemIndex(c.server, c.serverItems.size())) {
    CopyTextBounded(m_settings.mirrorText, c.serverItems[static_cast<size_t>(c.server)].c_str(),
                    sizeof m_settings.mirrorText);
  }
  // A negative index means that nothing is selected, and the stored value is kept.
  if (c.catalog >= 0) m_settings.kind = c.catalog;
  if (c.server >= 0) m_settings.mirrorIndex = c.server;
  if (c.band >= 0) m_settings.bandIndex = c.band;
  if (c.filter >= 0) m_settings.filterIndex = c.filter;
  // A text without a number gives 0, here and in the integer fields below.
  m_settings.minMag = std::strtod(c.magMin.c_str(), nullptr);
  m_settings.maxMag = std::strtod(c.magMax.c_str(), nullptr);
  m_settings.regionSize = LeadingInt(c.region);
  // A typed 0 is stored as 0 and appears as 5 the next time InitControls runs.
  m_settings.minPhotometricStars = LeadingInt(c.minRequired);
  for (int kind = 0; kind < kCatalogKindCount; ++kind) {
    // A folder too long for its 4096-byte slot must not run into the next one, hence the bounded
    // copy.
    CopyTextBounded(CatalogFolder(m_settings, kind), c.folders[static_cast<size_t>(kind)].c_str(), kCatalogFolderSize);
  }
}

// Judges m_settings, not the controls, so ReadControls has to run first. The checks stop at the
// first failure, so the user sees one message at a time.
bool CSettingsStarCatalogDlg::Validate() {
  auto refuse = [](const std::string& text) {
    MessageBox("Error", text.c_str(), MessageBoxStyle::kCritical);
    return false;
  };
  // The order of the limits matters only while the range is applied; equal limits are accepted.
  if (m_settings.excludeOutsideRange != 0 && m_settings.minMag > m_settings.maxMag) {
    return refuse("Min magnitude must not exceed Max magnitude");
  }
  if (m_settings.online != 0) {
    // An online query needs no local folder, so the folder check below is skipped.
    if (m_settings.kind == kCatalogKindUCAC4 || m_settings.kind == kCatalogKindGaiaDR2) return true;
    return refuse("The selected catalog is only accessible in offline mode");
  }
  const char* folder = CatalogFolder(m_settings, m_settings.kind);
  // The folder is null for an unknown kind, and a text of a single character counts as no path.
  if (folder == nullptr || std::strlen(folder) <= 1) {
    const std::string name = IsItemIndex(m_settings.kind, kCatalogKindItems.size())
                                 ? kCatalogKindItems[static_cast<size_t>(m_settings.kind)]
                                 : "selected";
    return refuse("Please specify the path to the offline " + name + " catalog (go to the " + name + " tab)");
  }
  return true;
}

bool CSettingsStarCatalogDlg::OnOK() {
  ReadControls();
  // A refusal leaves the file and the loaded catalogue alone, though the record already holds the
  // values from the controls.
  if (!Validate()) return false;
  // Written before ReloadSettings, so that a reload from the file meets the new values.
  WriteStarCatalogSettings(m_settings);
  // Without a host the settings are still saved; only the reload and the list refresh are left
  // out.
  if (m_pHost == nullptr) return true;
  if (StarCatalog* catalog = m_pHost->GetStarCatalog()) {
    catalog->ReloadSettings();
    // Stars are loaded again only when the catalogue already held some; otherwise OK starts no
    // load.
    if (catalog->HasStars()) catalog->LoadStarCatalogViaController();
  }
  m_pHost->RefreshImageManagerList();
  return true;
}
