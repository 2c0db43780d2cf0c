// The light-curve plot's view.
#include "lightcurve/windows/view_lightcurve.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <iterator>

#include "core/app_data_paths.h"
#include "lightcurve/lc_graph_settings.h"
#include "lightcurve/lightcurve_legend_menu.h"
#include "ui/image_surface.h"

namespace {

// The image of a plot cursor, its hot spot in the middle of the 32 by 32 picture; the arrow when
// the image is missing.
QCursor LcCursorImage(const char* name) {
  std::string path;
  // The pixmap stays null both when no path is found and when the file can't be loaded, so one
  // test covers both.
  QPixmap picture;
  if (GetResourcePath(std::string("img/") + name + ".png", path)) picture.load(QString::fromStdString(path));
  return picture.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(picture, 16, 16);
}

}  // namespace

// Builds both context menus once, as children of the view. Their actions test m_pCtrl at each
// click, because willClose can drop the control while the view and its menus still exist.
ViewLightcurve::ViewLightcurve(QWidget* parent) : ViewCairoSurface(parent), m_pCtrl(std::make_unique<CLightcurveCtrl>()) {
  m_pCtrl->SetView(this);
  // Lets the view take the keyboard focus by click or Tab, which the arrow keys need.
  setFocusPolicy(Qt::StrongFocus);
  m_defaultMenu = new QMenu(this);
  struct OffsetItem {
    const char* text;
    bool plus, shift, option;
  };
  const OffsetItem offsets[] = {
      {"Apply +0.1 offset (UP arrow key)", true, false, false},
      {"Apply -0.1 offset (DOWN arrow key)", false, false, false},
      {"Apply +0.01 offset (SHIFT+UP)", true, true, false},
      {"Apply -0.01 offset (SHIFT+DOWN)", false, true, false},
      {"Apply +0.001 offset (OPTION+UP)", true, false, true},
      {"Apply -0.001 offset (OPTION+DOWN)", false, false, true},
  };
  for (const OffsetItem& item : offsets) {
    // The item is captured by value, because the offsets array is gone when the constructor
    // returns.
    connect(m_defaultMenu->addAction(item.text), &QAction::triggered, this, [this, item] {
      if (m_pCtrl) m_pCtrl->ApplyMagOffset(item.plus, item.shift, item.option, false);
    });
  }
  m_defaultMenu->addSeparator();
  connect(m_defaultMenu->addAction("Open Session Planner"), &QAction::triggered, this, [this] {
    // Uses the point where the menu was asked for; the mouse has moved on to the menu item by now.
    if (m_pCtrl) m_pCtrl->OpenSessionPlanner(m_menuPoint.x(), m_menuPoint.y());
  });
  m_defaultMenu->addSeparator();
  connect(m_defaultMenu->addAction("Reset Selection"), &QAction::triggered, this, [this] {
    if (m_pCtrl) m_pCtrl->ResetSelection();
  });
  connect(m_defaultMenu->addAction("Reset Magnitude Offset"), &QAction::triggered, this, [this] {
    // The last argument is true for a reset and false for a step, here and for the time offset.
    if (m_pCtrl) m_pCtrl->ApplyMagOffset(false, false, false, true);
  });
  connect(m_defaultMenu->addAction("Reset Time Offset"), &QAction::triggered, this, [this] {
    if (m_pCtrl) m_pCtrl->ApplyTimeOffset(false, false, false, true);
  });
  m_defaultMenu->addSeparator();
  connect(m_defaultMenu->addAction("Delete"), &QAction::triggered, this, [this] {
    if (m_pCtrl) m_pCtrl->DeleteSelectedPoints();
  });
  m_legendMenu = new QMenu(this);
  for (const LC_LEGEND_MENU_ITEM& item : kLcLegendMenu) {
    // An entry without text becomes a separator. QMenu counts a separator as an action too, so
    // action i still belongs to table entry i, as UpdateLegendMenu needs.
    if (item.text == nullptr) {
      m_legendMenu->addSeparator();
      continue;
    }
    QAction* action = m_legendMenu->addAction(item.text);
    action->setCheckable(item.command != LcLegendCommand::kMoreOptions);
    // Here a reference capture works: it refers to the entry in kLcLegendMenu, not to a local
    // copy.
    connect(action, &QAction::triggered, this, [this, &item] {
      if (m_pCtrl) LcLegendMenuRun(item, *m_pCtrl);
    });
  }
  connect(m_legendMenu, &QMenu::aboutToShow, this, [this] { UpdateLegendMenu(); });
}

// Sets the check marks from the current graph settings by pairing actions and table entries by
// index. An action added to the menu outside the table's order would shift the marks.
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
  // Renders first, so the file does not depend on an earlier paint; without a picture the result
  // is false.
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
  // Stored before the base class handles the release, since mouseReleasedAt receives only a point
  // and takes the Shift state from this member.
  m_bShiftAtRelease = (event->modifiers() & Qt::ShiftModifier) != 0;
  ViewCairoSurface::mouseReleaseEvent(event);
}

QMenu* ViewLightcurve::menuForPosition(QPoint pos) {
  if (!m_pCtrl) return nullptr;
  // The legend is asked first, so its menu wins where it lies over the plot.
  if (m_pCtrl->WantsLegendMenu(pos.x(), pos.y())) return m_legendMenu;
  if (m_pCtrl->WantsDefaultMenu(pos.x(), pos.y())) return m_defaultMenu;
  return nullptr;
}

void ViewLightcurve::SetViewCursor(LcCursor cursor) {
  // In the order of LcCursor after the default one.
  static const char* const kImages[] = {"res_cursor_move", "res_resize_top_right_bottom_left",
                                        "res_resize_top_left_bottom_right", "res_resize_left_right",
                                        "res_resize_top_bottom"};
  // The default cursor is 0 and gives -1, which restores the inherited cursor; 1 gives index 0,
  // the move image.
  const int index = static_cast<int>(cursor) - 1;
  if (index < 0 || index >= 5) {
    unsetCursor();
    return;
  }
  // All five images are loaded together at the first special cursor and reused afterwards. An
  // image that is missing still adds an arrow, so the indexes stay in step.
  if (m_cursorImages.empty()) {
    for (const char* name : kImages) m_cursorImages.push_back(LcCursorImage(name));
  }
  setCursor(m_cursorImages[static_cast<size_t>(index)]);
}

void ViewLightcurve::keyPressEvent(QKeyEvent* event) {
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  const bool option = (event->modifiers() & Qt::AltModifier) != 0;
  const int key = event->key();
  // Other keys, and every key once the control is gone, go to the base class.
  if (!m_pCtrl || (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right)) {
    ViewCairoSurface::keyPressEvent(event);
    return;
  }
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    // Shift+Up gives (true, true, false, false), the same call as the menu's +0.01 item.
    m_pCtrl->ApplyMagOffset(key == Qt::Key_Up, shift, option, false);
  } else {
    m_pCtrl->ApplyTimeOffset(key == Qt::Key_Right, shift, option, false);
  }
}

void ViewLightcurve::contextMenuEvent(QContextMenuEvent* event) {
  // Kept even when no menu opens. popup returns at once, so the menu's actions read this point
  // later.
  m_menuPoint = event->pos();
  if (QMenu* menu = menuForPosition(event->pos())) menu->popup(event->globalPos());
}
