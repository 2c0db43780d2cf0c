// The light-curve plot's view.
#include "lightcurve/windows/view_lightcurve.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <iterator>

#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lightcurve_legend_menu.h"
#include "ui/image_surface.h"

ViewLightcurve::ViewLightcurve(QWidget* parent) : ViewCairoSurface(parent), m_pCtrl(std::make_unique<CLightcurveCtrl>()) {
  m_pCtrl->SetView(this);
  m_defaultMenu = new QMenu(this);
  connect(m_defaultMenu->addAction("Reset Selection"), &QAction::triggered, this, [this] {
    if (m_pCtrl) m_pCtrl->ResetSelection();
  });
  m_legendMenu = new QMenu(this);
  for (const LC_LEGEND_MENU_ITEM& item : kLcLegendMenu) {
    if (item.text == nullptr) {
      m_legendMenu->addSeparator();
      continue;
    }
    QAction* action = m_legendMenu->addAction(item.text);
    action->setCheckable(item.command != LcLegendCommand::kMoreOptions);
    connect(action, &QAction::triggered, this, [this, &item] {
      if (m_pCtrl) LcLegendMenuRun(item, *m_pCtrl);
    });
  }
  connect(m_legendMenu, &QMenu::aboutToShow, this, [this] { UpdateLegendMenu(); });
}

void ViewLightcurve::UpdateLegendMenu() {
  if (!m_pCtrl || !m_legendMenu) return;
  const LC_GRAPH_SETTINGS& graph = m_pCtrl->GraphSettings();
  const QList<QAction*> actions = m_legendMenu->actions();
  for (size_t i = 0; i < std::size(kLcLegendMenu) && i < static_cast<size_t>(actions.size()); ++i) {
    if (actions[static_cast<int>(i)]->isCheckable()) {
      actions[static_cast<int>(i)]->setChecked(LcLegendMenuChecked(kLcLegendMenu[i], graph));
    }
  }
}

ViewLightcurve::~ViewLightcurve() = default;

void ViewLightcurve::drawSurface() {
  if (m_pCtrl) m_pCtrl->OnPaint();
}

bool ViewLightcurve::saveToPng(const std::string& path) {
  const ImageSurface* picture = renderNow();
  return picture != nullptr && picture->WritePng(path);
}

void ViewLightcurve::mouseMovedTo(QPointF p) {
  if (m_pCtrl) m_pCtrl->OnMouseMove(p.x(), p.y());
}

void ViewLightcurve::mousePressedAt(QPointF p) {
  if (m_pCtrl) m_pCtrl->OnMouseDown(p.x(), p.y());
}

void ViewLightcurve::mouseReleasedAt(QPointF p) {
  if (m_pCtrl) m_pCtrl->OnMouseUp(p.x(), p.y(), m_bShiftAtRelease);
}

void ViewLightcurve::mousePressEvent(QMouseEvent* event) {
  // A right press, or a press with Control held, is where a context menu is asked for.
  if (event->button() == Qt::RightButton || (event->modifiers() & Qt::ControlModifier) != 0) {
    m_menuPoint = event->position().toPoint();
  }
  ViewCairoSurface::mousePressEvent(event);
}

void ViewLightcurve::mouseReleaseEvent(QMouseEvent* event) {
  m_bShiftAtRelease = (event->modifiers() & Qt::ShiftModifier) != 0;
  ViewCairoSurface::mouseReleaseEvent(event);
}

QMenu* ViewLightcurve::menuForPosition(QPoint pos) {
  if (!m_pCtrl) return nullptr;
  if (m_pCtrl->WantsLegendMenu(pos.x(), pos.y())) return m_legendMenu;
  if (m_pCtrl->WantsDefaultMenu(pos.x(), pos.y())) return m_defaultMenu;
  return nullptr;
}

void ViewLightcurve::contextMenuEvent(QContextMenuEvent* event) {
  m_menuPoint = event->pos();
  if (QMenu* menu = menuForPosition(event->pos())) menu->popup(event->globalPos());
}
