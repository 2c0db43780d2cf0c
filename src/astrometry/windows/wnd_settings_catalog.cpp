// The star-catalogue settings window.
#include "astrometry/windows/wnd_settings_catalog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/window_catalog.h"
#include "core/windows/dialog_button_row.h"
#include "core/windows/file_chooser.h"

namespace {

constexpr std::array<const char*, kCatalogKindCount> kCatalogTabTitles = {"CMC15", "APASS", "UCAC4",
                                                                   "Gaia DR2", "Gaia EDR3", "ATLAS"};

constexpr std::array<const char*, kCatalogKindCount> kCatalogAboutTexts = {
    "The Carlsberg Meridian Catalogue 15 (CMC15) was observed with the Carlsberg Meridian Telescope on "
    "La Palma between 1999 and 2011. It holds about 122 million stars between declinations -30 and +50 "
    "degrees, with positions accurate to 35 to 100 milliarcseconds for stars of r' magnitude 9 to 17, "
    "and r' magnitudes complemented by 2MASS J, H and K.",
    "The AAVSO Photometric All-Sky Survey (APASS) was produced by the American Association of Variable "
    "Star Observers. Its data release 10 holds about 128 million stars with B, V, g', r' and i' "
    "magnitudes from about magnitude 7 to 17, calibrated against standard stars; its positions are "
    "accurate to about 0.15 arcseconds.",
    "The fourth U.S. Naval Observatory CCD Astrograph Catalog (UCAC4) holds about 113 million stars "
    "over the whole sky, complete to about R magnitude 16, with positions accurate to 15 to 100 "
    "milliarcseconds, proper motions, and APASS B, V, g', r' and i' magnitudes for most of its stars.",
    "Gaia Data Release 2 of the European Space Agency's Gaia mission holds about 1.7 billion sources "
    "down to G magnitude 21, with positions accurate to a few hundredths of a milliarcsecond to 2 "
    "milliarcseconds and proper motions for 1.3 billion of them. The offline variant is a local copy "
    "of the catalogue's positions, motions and G magnitudes in one-degree tiles.\n\n"
    "When publishing, acknowledge: \"This work has made use of data from the European Space Agency "
    "(ESA) mission Gaia, processed by the Gaia Data Processing and Analysis Consortium (DPAC). Funding "
    "for the DPAC has been provided by national institutions, in particular the institutions "
    "participating in the Gaia Multilateral Agreement.\" Reference: Gaia Collaboration, Brown et al. "
    "(2018), A&A 616, A1.",
    "Gaia Early Data Release 3 of the European Space Agency's Gaia mission holds about 1.8 billion "
    "sources down to G magnitude 21, with positions and proper motions more accurate than those of "
    "Data Release 2, and G, BP and RP magnitudes. The offline variant is a local copy of the "
    "catalogue's positions, motions and magnitudes in one-degree tiles.\n\n"
    "When publishing, acknowledge: \"This work has made use of data from the European Space Agency "
    "(ESA) mission Gaia, processed by the Gaia Data Processing and Analysis Consortium (DPAC). Funding "
    "for the DPAC has been provided by national institutions, in particular the institutions "
    "participating in the Gaia Multilateral Agreement.\" Reference: Gaia Collaboration, Brown et al. "
    "(2021), A&A 649, A1.",
    "The ATLAS All-Sky Stellar Reference Catalog (ATLAS-RefCat2) was assembled for the Asteroid "
    "Terrestrial-impact Last Alert System from Gaia, Pan-STARRS, SkyMapper, APASS and other surveys. "
    "It holds nearly one billion stars down to magnitude 19 with Gaia positions and g, r, i and z "
    "magnitudes accurate to a few millimagnitudes. It is used offline only, from a local copy of the "
    "catalogue as its authors distribute it.\n\n"
    "When publishing, cite: Tonry et al. (2018), \"An All-Sky Reference Catalog for the Asteroid "
    "Terrestrial-impact Last Alert System\", ApJ 867, 105.",
};

void ShowComboItems(QComboBox* combo, const std::vector<std::string>& items, int selected) {
  QSignalBlocker block(combo);
  if (combo->count() != static_cast<int>(items.size()) ||
      [&] {
        for (size_t i = 0; i < items.size(); ++i) {
          if (combo->itemText(static_cast<int>(i)).toStdString() != items[i]) return true;
        }
        return false;
      }()) {
    combo->clear();
    for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
  }
  combo->setCurrentIndex(selected);
}

void ShowCheckBox(QCheckBox* box, bool checked, bool enabled = true) {
  QSignalBlocker block(box);
  box->setChecked(checked);
  box->setEnabled(enabled);
}

// Sets the text only when it differs, so that typing keeps its cursor.
void ShowFieldText(QLineEdit* field, const std::string& text, bool enabled = true) {
  const QString value = QString::fromStdString(text);
  if (field->text() != value) {
    QSignalBlocker block(field);
    field->setText(value);
  }
  field->setEnabled(enabled);
}

}  // namespace

WndSettingsCatalog::WndSettingsCatalog(std::string windowNibName, std::unique_ptr<StarCatalogSettingsHost> host)
    : MyWindowController(std::move(windowNibName)), m_pHost(std::move(host)) {}

WndSettingsCatalog::~WndSettingsCatalog() = default;

void WndSettingsCatalog::windowDidLoad() {
  MyWindowController::windowDidLoad();
  MyWindow* w = window();
  w->setWindowTitle(QString::fromStdString(WindowNameWords(windowNibName())));
  BuildControls();
  w->setFrameAutosaveName(FrameAutosaveName(windowNibName()));
  for (int kind = 0; kind < kCatalogKindCount; ++kind) {
    m_txtAbout[static_cast<size_t>(kind)]->setPlainText(kCatalogAboutTexts[static_cast<size_t>(kind)]);
  }
  m_pDlgSettingsStarCatalog = std::make_unique<CSettingsStarCatalogDlg>(m_pHost.get());
  m_pDlgSettingsStarCatalog->SetWnd(this);
  m_pDlgSettingsStarCatalog->InitControls();
  ShowControls();
}

void WndSettingsCatalog::BuildControls() {
  MyWindow* w = window();
  auto* column = new QVBoxLayout(w);
  m_tabs = new QTabWidget(w);
  column->addWidget(m_tabs);
  BuildFirstTab();
  for (int kind = 0; kind < kCatalogKindCount; ++kind) BuildCatalogTab(kind);
  BuildAdvancedTab();
  const DialogButtonRow row = AddDialogButtonRow(column, w, "Cancel", "OK");
  m_btnCancel = row.secondary;
  m_btnOK = row.primary;
  connect(m_btnOK, &QPushButton::clicked, this, [this] { onOK(); });
  connect(m_btnCancel, &QPushButton::clicked, this, [this] { onCancel(); });
  w->resize(620, 460);
}

template <class Action>
void WndSettingsCatalog::Act(Action action) {
  if (!m_pDlgSettingsStarCatalog) return;
  action(*m_pDlgSettingsStarCatalog);
  ShowControls();
}

void WndSettingsCatalog::BuildFirstTab() {
  auto* page = new QWidget(m_tabs);
  auto* grid = new QGridLayout(page);
  m_comboCatalog = new QComboBox(page);
  m_comboMagBand = new QComboBox(page);
  m_comboFilter = new QComboBox(page);
  m_comboServer = new QComboBox(page);
  m_chkOnline = new QCheckBox("Online (VizieR)", page);
  m_chkLoadAuto = new QCheckBox("Load automatically", page);
  m_chkExclude = new QCheckBox("Exclude stars outside the magnitude range", page);
  m_txtMagMin = new QLineEdit(page);
  m_txtMagMax = new QLineEdit(page);
  m_chkSelect = new QCheckBox("Keep only the brightest star of each", page);
  m_txtRegion = new QLineEdit(page);
  m_lblRegion = new QLabel(page);
  m_chkAutoMatch = new QCheckBox("Match the catalog band to the image filter", page);
  m_btnFilterTranslator = new QPushButton("Filter Translator...", page);

  int row = 0;
  grid->addWidget(new QLabel("Catalog", page), row, 0);
  grid->addWidget(m_comboCatalog, row, 1);
  grid->addWidget(m_chkOnline, row++, 2);
  grid->addWidget(new QLabel("Server", page), row, 0);
  grid->addWidget(m_comboServer, row++, 1, 1, 2);
  grid->addWidget(new QLabel("Magnitude band", page), row, 0);
  grid->addWidget(m_comboMagBand, row++, 1);
  grid->addWidget(new QLabel("Image filter", page), row, 0);
  grid->addWidget(m_comboFilter, row++, 1);
  grid->addWidget(m_chkAutoMatch, row, 0, 1, 2);
  grid->addWidget(m_btnFilterTranslator, row++, 2);
  grid->addWidget(m_chkExclude, row++, 0, 1, 3);
  grid->addWidget(new QLabel("Min magnitude", page), row, 0);
  grid->addWidget(m_txtMagMin, row++, 1);
  grid->addWidget(new QLabel("Max magnitude", page), row, 0);
  grid->addWidget(m_txtMagMax, row++, 1);
  grid->addWidget(m_chkSelect, row, 0);
  grid->addWidget(m_txtRegion, row, 1);
  grid->addWidget(m_lblRegion, row++, 2);
  grid->addWidget(m_chkLoadAuto, row++, 0, 1, 3);
  grid->setRowStretch(row, 1);
  m_tabs->addTab(page, "Settings");

  connect(m_comboCatalog, &QComboBox::activated, this, [this](int i) { Act([i](auto& d) { d.OnComboCatalog(i); }); });
  connect(m_comboServer, &QComboBox::activated, this, [this](int i) { Act([i](auto& d) { d.OnComboServer(i); }); });
  connect(m_comboMagBand, &QComboBox::activated, this, [this](int i) { Act([i](auto& d) { d.OnComboMagBand(i); }); });
  connect(m_comboFilter, &QComboBox::activated, this, [this](int i) { Act([i](auto& d) { d.OnComboFilter(i); }); });
  connect(m_chkLoadAuto, &QCheckBox::clicked, this, [this] { Act([](auto& d) { d.OnChkLoadAuto(); }); });
  connect(m_chkExclude, &QCheckBox::clicked, this, [this] { Act([](auto& d) { d.OnChkExclude(); }); });
  connect(m_chkSelect, &QCheckBox::clicked, this, [this] { Act([](auto& d) { d.OnChkBrightest(); }); });
  connect(m_chkAutoMatch, &QCheckBox::clicked, this, [this] { Act([](auto& d) { d.OnChkAutoMatch(); }); });
  connect(m_chkOnline, &QCheckBox::clicked, this, [this] { Act([](auto& d) { d.OnChkOnline(); }); });
  connect(m_btnFilterTranslator, &QPushButton::clicked, this, [this] { Act([](auto& d) { d.OnFilterTranslator(); }); });
  connect(m_txtMagMin, &QLineEdit::textChanged, this,
          [this](const QString& t) { Act([&t](auto& d) { d.GetControls().magMin = t.toStdString(); }); });
  connect(m_txtMagMax, &QLineEdit::textChanged, this,
          [this](const QString& t) { Act([&t](auto& d) { d.GetControls().magMax = t.toStdString(); }); });
  connect(m_txtRegion, &QLineEdit::textChanged, this, [this](const QString& t) {
    Act([&t](auto& d) {
      d.GetControls().region = t.toStdString();
      d.OnRegionTextChanged();
    });
  });
}

void WndSettingsCatalog::BuildCatalogTab(int kind) {
  auto* page = new QWidget(m_tabs);
  auto* grid = new QGridLayout(page);
  const size_t k = static_cast<size_t>(kind);
  m_txtPathLocal[k] = new QLineEdit(page);
  m_btnBrowse[k] = new QPushButton("Browse...", page);
  m_txtAbout[k] = new QPlainTextEdit(page);
  m_txtAbout[k]->setReadOnly(true);
  grid->addWidget(new QLabel("Local folder", page), 0, 0);
  grid->addWidget(m_txtPathLocal[k], 0, 1);
  grid->addWidget(m_btnBrowse[k], 0, 2);
  grid->addWidget(m_txtAbout[k], 1, 0, 1, 3);
  m_tabs->addTab(page, kCatalogTabTitles[k]);
  connect(m_btnBrowse[k], &QPushButton::clicked, this, [this, kind] { onBrowse(kind); });
  connect(m_txtPathLocal[k], &QLineEdit::textChanged, this,
          [this, k](const QString& t) { Act([&](auto& d) { d.GetControls().folders[k] = t.toStdString(); }); });
}

void WndSettingsCatalog::BuildAdvancedTab() {
  auto* page = new QWidget(m_tabs);
  auto* grid = new QGridLayout(page);
  m_chkUse3rdOrder = new QCheckBox("Use a third-order plate fit", page);
  m_chkInvalidate = new QCheckBox("Invalidate the plate solution of images that do not fit", page);
  m_chkMinRequired = new QCheckBox("Require a minimum number of photometric stars", page);
  m_txtMinRequired = new QLineEdit(page);
  m_chkLocalAstrometry = new QCheckBox("Local astrometry around each object", page);
  m_chkFallback = new QCheckBox("Fall back to the whole-image solution", page);
  m_chkZeroPtGlobal = new QCheckBox("Compute the zero points of all images after a load", page);
  int row = 0;
  grid->addWidget(m_chkUse3rdOrder, row++, 0, 1, 2);
  grid->addWidget(m_chkInvalidate, row++, 0, 1, 2);
  grid->addWidget(m_chkMinRequired, row, 0);
  grid->addWidget(m_txtMinRequired, row++, 1);
  grid->addWidget(m_chkLocalAstrometry, row++, 0, 1, 2);
  grid->addWidget(m_chkFallback, row++, 0, 1, 2);
  grid->addWidget(m_chkZeroPtGlobal, row++, 0, 1, 2);
  grid->setRowStretch(row, 1);
  m_tabs->addTab(page, "Advanced");

  connect(m_chkUse3rdOrder, &QCheckBox::clicked, this, [this] { Act([](auto& d) { d.OnChkUse3rdOrder(); }); });
  connect(m_chkInvalidate, &QCheckBox::clicked, this,
          [this] { Act([](auto& d) { d.OnChkInvalidatePlateSolution(); }); });
  connect(m_chkMinRequired, &QCheckBox::clicked, this, [this] { Act([](auto& d) { d.OnChkMinStars(); }); });
  connect(m_chkLocalAstrometry, &QCheckBox::clicked, this,
          [this] { Act([](auto& d) { d.OnChkLocalAstrometry(); }); });
  connect(m_chkFallback, &QCheckBox::clicked, this, [this] { Act([](auto& d) { d.OnChkFallback(); }); });
  connect(m_chkZeroPtGlobal, &QCheckBox::clicked, this, [this] { Act([](auto& d) { d.OnChkZeroPtGlobal(); }); });
  connect(m_txtMinRequired, &QLineEdit::textChanged, this,
          [this](const QString& t) { Act([&t](auto& d) { d.GetControls().minRequired = t.toStdString(); }); });
}

void WndSettingsCatalog::ShowControls() {
  if (!m_pDlgSettingsStarCatalog) return;
  const StarCatalogControls& c = m_pDlgSettingsStarCatalog->GetControls();
  ShowComboItems(m_comboCatalog, c.catalogItems, c.catalog);
  ShowComboItems(m_comboMagBand, c.bandItems, c.band);
  ShowComboItems(m_comboFilter, c.filterItems, c.filter);
  ShowComboItems(m_comboServer, c.serverItems, c.server);
  m_comboServer->setEnabled(c.serverEnabled);
  ShowFieldText(m_txtMagMin, c.magMin, c.magEnabled);
  ShowFieldText(m_txtMagMax, c.magMax, c.magEnabled);
  ShowFieldText(m_txtRegion, c.region, c.regionEnabled);
  m_lblRegion->setText(QString::fromStdString(c.regionLabel));
  ShowCheckBox(m_chkLoadAuto, c.loadAuto);
  ShowCheckBox(m_chkExclude, c.exclude);
  ShowCheckBox(m_chkSelect, c.select);
  ShowCheckBox(m_chkAutoMatch, c.autoMatch);
  ShowCheckBox(m_chkOnline, c.online, c.onlineEnabled);
  m_btnFilterTranslator->setEnabled(c.filterTranslatorEnabled);
  for (size_t k = 0; k < c.folders.size(); ++k) ShowFieldText(m_txtPathLocal[k], c.folders[k]);
  ShowCheckBox(m_chkUse3rdOrder, c.use3rdOrder);
  ShowCheckBox(m_chkInvalidate, c.invalidatePlateSolution);
  ShowCheckBox(m_chkMinRequired, c.minRequiredCheck);
  ShowCheckBox(m_chkLocalAstrometry, c.localAstrometry);
  ShowCheckBox(m_chkFallback, c.fallback, c.fallbackEnabled);
  ShowCheckBox(m_chkZeroPtGlobal, c.zeroPtGlobal);
  ShowFieldText(m_txtMinRequired, c.minRequired);
}

void WndSettingsCatalog::onOK() {
  if (m_pDlgSettingsStarCatalog && m_pDlgSettingsStarCatalog->OnOK()) requestClose();
}

void WndSettingsCatalog::onCancel() { requestClose(); }

void WndSettingsCatalog::onBrowse(int kind) {
  const std::optional<std::string> folder = FileChooser::browseForDirectory();
  if (folder) Act([&](auto& d) { d.SetFolder(kind, *folder); });
}

void WndSettingsCatalog::doClose() {
  m_pDlgSettingsStarCatalog.reset();
  MyWindowController::doClose();
}
