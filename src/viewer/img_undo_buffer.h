// ImgUndoBuffer: one step of undo and redo for the tools that change a loaded image's pixels in
// place. It keeps a copy of the image taken before the change and, after an undo, a copy of the
// changed pixels for redo. Owned by the image viewer's logic; main thread.
#pragma once

#include <cstdint>
#include <vector>

class CImgViewerDlg;

class ImgUndoBuffer {
 public:
  explicit ImgUndoBuffer(CImgViewerDlg& viewer) : m_viewer(viewer) {}

  // Copies the pixels of loaded image `index` (the copy follows the image's size); nothing when
  // there is no such image.
  void SaveUndo(int index);
  // -1 forgets the redo step; a tool calls it before SaveUndo so that a new change cancels it.
  void SetRedoIndex(int index) { m_iRedoIndex = index; }
  // Writes the saved copy back into its image, keeping the changed pixels for redo. False with
  // nothing changed when there is nothing to undo, or when the image is gone or has another size
  // than the copy.
  bool Undo();
  // Writes the changed pixels back after an undo; false as Undo.
  bool Redo();

  int GetUndoIndex() const { return m_iUndoIndex; }
  int GetRedoIndex() const { return m_iRedoIndex; }
  void GetSize(int* width, int* height) const {
    *width = m_iWidth;
    *height = m_iHeight;
  }

 private:
  // The image at index when its size is that of the copy, else null.
  uint16_t* MatchingPixels(int index) const;
  // The image's part of the global buffer, the drawn region and the viewer follow the new pixels.
  void AfterWrite(int index);

  CImgViewerDlg& m_viewer;
  int m_iWidth = -1, m_iHeight = -1;
  int m_iRedoIndex = -1;
  int m_iUndoIndex = -1;
  std::vector<uint16_t> m_redo;
  std::vector<uint16_t> m_undo;
};
