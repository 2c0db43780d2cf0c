// CImgDatasetTrack, the image area of the track viewer: the PNG stack images of one track of a
// processed dataset decoded into 16 slots, the frame shown by zoom, combine mode and part, the
// stepping of the animation and the drawing of the shown image or of the "not available" notice.
// Main thread.
#pragma once

#include <cairo.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ui/cdc.h"
#include "ui/image_surface.h"

// One slot: the decoded image (null when the file opened but did not decode) and its loaded flag.
struct IMG_DATASET_TRACK {
  std::unique_ptr<ImageSurface> image;
  bool loaded = false;
};

// What the drawing object asks of its view.
class DatasetTrackView {
 public:
  virtual ~DatasetTrackView() = default;
  // The view draws again (later, on the main loop).
  virtual void Refresh() = 0;
};

class CImgDatasetTrack {
 public:
  static constexpr int kSlots = 16;
  static constexpr int kFullStackFrame = 3;
  static constexpr const char* kNotAvailableText = "No Track or Image Available";

  CImgDatasetTrack() = default;

  // The view that Redraw asks (not owned; null: none).
  void SetView(DatasetTrackView* view) { m_pView = view; }
  // Called by Draw with the 1-based frame whenever a loaded slot is drawn.
  void SetFrameTextSink(std::function<void(int frame)> sink) { m_frameTextSink = std::move(sink); }

  // Z.A.Z.O. dataset: five frames a zoom, the combine mode ignored; otherwise three and a full stack.
  void SetFastMode(bool fast);
  bool IsFastMode() const { return m_bFast; }
  int GetFrameCount() const { return m_iFrameCount; }
  // Releases every slot's image and loaded flag; the highest loaded part becomes 0.
  void ClearSlots();
  // Releases the font (made again at the next drawing), then ClearSlots.
  void Clear();
  // Decodes the PNG file into the slot of (zoom, mode, part). A file that cannot be opened marks
  // the slot not loaded and gives false; one that opens but does not decode leaves the slot loaded
  // without an image. Out-of-range arguments load nothing (false).
  bool LoadImage(int zoom, int combineMode, int part, const std::string& path);
  // The slot of (zoom, mode, part) for the current kind of dataset; -1 outside the 16 slots.
  int SlotOf(int zoom, int combineMode, int part) const;

  void SetZoom(int zoom) { m_iZoom = zoom; }
  void SetCombineMode(int mode) { m_iCombineMode = mode; }
  int GetZoom() const { return m_iZoom; }
  int GetCombineMode() const { return m_iCombineMode; }
  void ShowFullStack() { m_iCurFrame = kFullStackFrame; }
  void SetCurFrame(int frame) { m_iCurFrame = frame; }
  int GetCurFrame() const { return m_iCurFrame; }
  // current + 1 below the frame count, else 0; 0 as well past the highest loaded part.
  void NextFrame();
  // current − 1, or frame count − 1 from frame 0; at most the highest loaded part.
  void PrevFrame();
  // NextFrame, then Redraw.
  void Step();
  void Redraw();
  int GetPartCount() const { return m_iHighestPart + 1; }
  const IMG_DATASET_TRACK& Slot(int index) const { return m_slots[static_cast<size_t>(index)]; }

  // Draws the view of width × height on cr (origin top left): the current slot's image stretched
  // nearest-pixel over the area on white framed in black, or, when that slot is not loaded, the
  // notice. The image shown afterwards is GetShownImage (null: none).
  void Draw(cairo_t* cr, int width, int height);
  const ImageSurface* GetShownImage() const { return m_pShown; }
  bool IsFontMade() const { return m_bFontMade; }

 private:
  // Black over the whole view with the red notice centred, through the drawing context.
  void DrawNotAvailable();

  int m_iHighestPart = 0;
  int m_iFrameCount = 3;
  bool m_bFast = false;
  int m_iFontSize = 18;
  CFont m_font;
  int m_iZoom = 0;
  int m_iCombineMode = 0;
  int m_iCurFrame = 0;
  std::array<IMG_DATASET_TRACK, kSlots> m_slots;
  int m_iViewWidth = 0;
  int m_iViewHeight = 0;
  CDC m_dc;
  bool m_bFontMade = false;
  DatasetTrackView* m_pView = nullptr;  // not owned
  const ImageSurface* m_pShown = nullptr;  // one of the slots' images, or null
  std::function<void(int)> m_frameTextSink;
};
