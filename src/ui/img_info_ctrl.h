// CImgInfoCtrl, one information tile under the image list: it keeps the tile's text and draws it
// through CDC as a framed box with the text centred, black on white, or white on black under the
// dark appearance. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "ui/cdc.h"

// The view that shows a tile: its size and a redraw request.
class ImgInfoView {
 public:
  virtual ~ImgInfoView() = default;
  virtual int TileWidth() const = 0;
  virtual int TileHeight() const = 0;
  virtual void SetNeedsDisplay() = 0;
};

class CImgInfoCtrl {
 public:
  static constexpr size_t kMaxText = 511;
  static constexpr uint32_t kLightBack = 0xFFFFFFFF;
  static constexpr uint32_t kDarkBack = 0xFF000000;

  CImgInfoCtrl();
  CImgInfoCtrl(const CImgInfoCtrl&) = delete;
  CImgInfoCtrl& operator=(const CImgInfoCtrl&) = delete;

  // The view (not owned); null: the tile has no size.
  void SetView(ImgInfoView* view) { m_view = view; }
  // Keeps at most 511 bytes of the text.
  void SetText(const std::string& text);
  const std::string& GetText() const { return m_szText; }
  // Releases the pens, brushes and font; the next draw creates them again.
  void ResetResources();
  void Invalidate();
  // Draws the tile on the current drawing context, at the view's size.
  void Draw();

  bool HasResources() const { return m_bCreated; }
  int LastWidth() const { return m_iWidth; }
  int LastHeight() const { return m_iHeight; }

 private:
  void CreateResources();

  uint32_t m_crBack[2] = {kLightBack, kDarkBack};
  std::string m_szText = "<EMPTY>";
  int m_iFontSize = 11;
  CFont m_font;
  CPen m_penLight;
  CBrush m_brushLight;
  CPen m_penDark;
  CBrush m_brushDark;
  int m_iWidth = 0;
  int m_iHeight = 0;
  bool m_bCreated = false;
  CDC m_dc;
  ImgInfoView* m_view = nullptr;
};
