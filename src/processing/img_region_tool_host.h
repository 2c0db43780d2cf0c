// ImgRegionToolHost: what the viewer's region tools (apply background, subtract signal) ask of the
// program — the loaded images and the image list's selection, and of the image viewer its shown
// frame, its drawn region and its undo buffer. The controller implements it. Main thread.
#pragma once

class CImgData;

class ImgRegionToolHost {
 public:
  virtual ~ImgRegionToolHost() = default;

  // Whether the image viewer is open: every call below that names the viewer needs it.
  virtual bool HasViewer() = 0;
  virtual int GetImageCount() = 0;
  // The loaded image at index; null outside the set.
  virtual CImgData* GetImage(int index) = 0;
  // Whether the image list's entry is selected; an empty selection counts every entry.
  virtual bool IsImageSelected(int index) = 0;
  // The index of the image the viewer shows.
  virtual int GetShownImageIndex() = 0;
  // The corners of the region drawn on the viewer (image pixels), left and right x, top and bottom
  // y; the tools accept them in either order.
  virtual void GetDrawnRegion(double* x1, double* y1, double* x2, double* y2) = 0;
  // The viewer's undo buffer: a copy of image index before a change; the redo step forgotten;
  // one undo or redo (false when there is none).
  virtual void SaveUndo(int index) = 0;
  virtual void ClearRedo() = 0;
  virtual bool Undo() = 0;
  virtual bool Redo() = 0;
  // The drawn region is kept with the undo state and the viewer redraws.
  virtual void FinishChange() = 0;
};
