// CImgViewerCtrl, the image viewer's renderer: the 768 x 768 main bitmap centred on the view
// centre at the viewer's zoom, and the 128 x 128 magnifier, both 0xAABBGGRR words (red in the
// lowest byte, alpha 0xFF). The main rendering runs in four row-interleaved slices on the worker
// pool while the main thread waits.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/cdc_objects.h"
#include "viewer/render_slice.h"

class CImgViewerDlg;
class ImageSurface;

constexpr int kMainBitmapSize = 768;
constexpr int kMagnifierSize = 128;
constexpr int kRenderSliceCount = 4;

class CImgViewerCtrl {
 public:
  CImgViewerCtrl();

  void SetOwner(CImgViewerDlg* owner) { m_pOwner = owner; }

  // Renders the main bitmap from what the viewer shows. Without an image, or for the motion
  // layer while no stack and no outside image is shown, the bitmap keeps its content.
  void RenderMain(bool forceLevels);
  // Renders the base picture of source (image width x height) with zoom, the display point (cx, cy)
  // at the middle of the output, into output (outWidth x outHeight words), in sliceCount slices.
  // outCentreX/Y place the viewer's own view centre for the pixel overlays. Nothing without an
  // image to show.
  void RenderToBuffer(const uint16_t* source, int zoom, int cx, int cy, int width, int height, int outWidth,
                      int outHeight, int outCentreX, int outCentreY, uint32_t* output,
                      int sliceCount = kRenderSliceCount);
  // Renders the magnifier around the view centre at the overlay settings' magnifier level.
  void RenderMagnifier();

  // Drawings in view coordinates on the current drawing context, for a view of viewWidth x
  // viewHeight points over which the bitmap is stretched: the picture without smoothing, the
  // centre mark of the overlay settings, the observation overlay (with the motion-layer notice)
  // and the magnifier in the bottom-right quarter.
  void DrawPicture(double viewWidth, double viewHeight) const;
  void DrawCentreMark(double viewWidth, double viewHeight) const;
  void DrawObsOverlay(double viewWidth, double viewHeight) const;
  void DrawMagnifier(double viewWidth, double viewHeight) const;

  const uint32_t* GetMainBuffer() const { return m_mainBuffer.data(); }
  const uint32_t* GetMagnifierBuffer() const { return m_magnifierBuffer.data(); }
  int GetMainWidth() const { return m_iMainWidth; }
  int GetMainHeight() const { return m_iMainHeight; }

 private:
  // The slice settings common to the main picture and the magnifier: levels, modes, stretch.
  bool PrepareSlice(RENDER_SLICE* slice, bool forceLevels);
  void RenderPrepared(RENDER_SLICE slice, const uint16_t* source, int zoom, int cx, int cy, int width, int height,
                      int outWidth, int outHeight, uint32_t* output, int sliceCount);

  // Red Verdana 14 of the motion-layer notice: the black fill, or the text without a box.
  static tagHDC ViewerNoticeContext(bool text);

  CImgViewerDlg* m_pOwner = nullptr;  // not owned
  int m_iMagnifierWidth = kMagnifierSize, m_iMagnifierHeight = kMagnifierSize;
  int m_iMainWidth = kMainBitmapSize, m_iMainHeight = kMainBitmapSize;
  std::vector<uint32_t> m_magnifierBuffer;
  std::vector<uint32_t> m_mainBuffer;
  CHANNEL_RENDER_STATE m_channels;
};

// Copies 0xAABBGGRR words (red in the lowest byte) into an ARGB32 surface of the same size, opaque.
void CopyViewerBitmap(const uint32_t* words, int width, int height, ImageSurface& surface);
