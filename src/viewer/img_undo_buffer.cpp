// One step of undo and redo for in-place pixel changes.
#include "viewer/img_undo_buffer.h"

#include <algorithm>

#include "compute/gpu_context.h"
#include "image/img_data.h"
#include "viewer/img_viewer_ctrl.h"
#include "viewer/img_viewer_dlg.h"

// Keeps a copy of an image's pixels from before an in-place change and, once undone, one from
// after it. SaveUndo must run before the tool writes. Undo and Redo look the image up by index
// each time instead of holding a pointer, and finish in AfterWrite so that the display follows the
// pixels.
void ImgUndoBuffer::SaveUndo(int index) {
  CImgData* image = m_viewer.GetHost().GetImage(index);
  if (!image || !image->GetPixels()) return;
  int width = 0, height = 0;
  image->GetSize(&width, &height);
  if (width <= 0 || height <= 0) return;
  m_iWidth = width;
  m_iHeight = height;
  const uint16_t* pixels = image->GetPixels();
  m_undo.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
  m_iUndoIndex = index;
}

uint16_t* ImgUndoBuffer::MatchingPixels(int index) const {
  CImgData* image = m_viewer.GetHost().GetImage(index);
  if (!image || !image->GetPixels()) return nullptr;
  int width = 0, height = 0;
  image->GetSize(&width, &height);
  // The copies carry only the size they were taken with: an image replaced by one of another
  // size is left alone rather than written past its end.
  if (width != m_iWidth || height != m_iHeight) return nullptr;
  return image->GetPixels();
}

void ImgUndoBuffer::AfterWrite(int index) {
  // The global buffer is refreshed before the viewer is, and only for an image that has one.
  if (CImgData* image = m_viewer.GetHost().GetImage(index); image && image->GetGlobalBuffer()) {
    image->GetGlobalBuffer()->RefreshGlobalBuffer();
  }
  m_viewer.GetViewCtrl()->RestoreDrawnRegion();
  m_viewer.Refresh();
}

bool ImgUndoBuffer::Undo() {
  if (m_iUndoIndex == -1) return false;
  uint16_t* pixels = MatchingPixels(m_iUndoIndex);
  if (!pixels || m_undo.size() != static_cast<size_t>(m_iWidth) * static_cast<size_t>(m_iHeight)) return false;
  // The changed pixels must be saved before the copy below overwrites them.
  m_redo.assign(pixels, pixels + m_undo.size());
  m_iRedoIndex = m_iUndoIndex;
  std::copy(m_undo.begin(), m_undo.end(), pixels);
  AfterWrite(m_iUndoIndex);
  return true;
}

bool ImgUndoBuffer::Redo() {
  if (m_iRedoIndex == -1) return false;
  uint16_t* pixels = MatchingPixels(m_iRedoIndex);
  // Both copies share one recorded size, which SaveUndo replaces; a redo copy left from an image
  // with another pixel count is refused here.
  if (!pixels || m_redo.size() != static_cast<size_t>(m_iWidth) * static_cast<size_t>(m_iHeight)) return false;
  std::copy(m_redo.begin(), m_redo.end(), pixels);
  AfterWrite(m_iRedoIndex);
  return true;
}
