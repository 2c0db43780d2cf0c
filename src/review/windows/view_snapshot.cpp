// The snapshot viewer's drawing view.
#include "review/windows/view_snapshot.h"

#include "review/snapshot_viewer_dlg.h"
#include "ui/draw_context.h"

// Paints whichever snapshot pointer was set last, at the view's current size, on each drawing.
ViewSnapshot::ViewSnapshot(QWidget* parent) : ViewCairoSurface(parent) {}

void ViewSnapshot::drawSurface() { DrawSnapshotView(CurrentDrawContext(), width(), height(), m_curSnapshot); }
