// GifRecorder, owned by the image viewer's logic: records what the viewer's view shows as an
// animated GIF. It grabs a frame at each display refresh (at most one every 30 ms, each with its
// measured interval as delay), stops after a set duration and writes the file. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "image/gif_encoder.h"

class ImageSurface;

// The view the recorder grabs; the viewer's window answers.
class GifViewSource {
 public:
  virtual ~GifViewSource() = default;
  // The size the view draws at, in pixels; false while there is no view.
  virtual bool GetViewSize(int* width, int* height) = 0;
  // What the view shows (without the centre mark) scaled to width x height; null without a view.
  virtual std::unique_ptr<ImageSurface> CaptureScaledFrame(int width, int height) = 0;
};

// Copies a bitmap of exactly width x height pixels into `buffer` as R, G, B, A bytes (straight
// alpha); false, the buffer untouched, for any other size or an empty bitmap.
bool CopyBitmapToRGBA(const ImageSurface& bitmap, int width, int height, uint8_t* buffer);

class GifRecorder {
 public:
  // Milliseconds of a wall clock.
  using Clock = std::function<double()>;
  static constexpr double kMinFrameIntervalMs = 30;

  GifRecorder();
  ~GifRecorder();
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;

  // The clock of the start time and the grab intervals (the system clock unless replaced).
  void SetClock(Clock clock);
  // The view grabbed; not owned, null while there is none.
  void SetViewSource(GifViewSource* source) { m_pSource = source; }

  void SetPath(const std::string& path) { m_path = path; }
  const std::string& GetPath() const { return m_path; }
  // Quality index: 0 -> depth 16, 1 -> 8, any other -> 1.
  void SetQuality(int index);
  int GetMaxDepth() const { return m_quality; }
  void SetDuration(int seconds) { m_duration = seconds; }

  // Start at the view's size; false without a view or while recording.
  bool StartFromViewer();
  // False while recording. Otherwise starts a new animation of width x height (an encoder that
  // refuses the size records nothing, and saving then writes no file).
  bool Start(int width, int height);
  // A display refresh of the view: grabs a frame when due.
  void CaptureFrame();
  bool IsRecording() const { return m_bRecording; }
  // While recording: elapsed whole seconds (rounded) and the duration; at the duration the file is
  // saved and finished is set. Idle: 0, 0 and finished. Returns whether this call wrote the file.
  bool CheckDuration(int* elapsed, int* duration, bool* finished);
  // Ends the recording and writes the file (through a temporary file renamed into place); true
  // only when the file was written. False when idle, when the animation never began or when the
  // file could not be written.
  bool Save();
  // Ends the recording and discards it.
  void Cancel();
  // Frees the encoder and the frame buffer.
  void Release();

  int GetFrameCount() const { return m_frameCount; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }

 private:
  Clock m_clock;
  GifViewSource* m_pSource = nullptr;
  double m_startTime = 0;
  int m_duration = 0;
  std::string m_path;
  double m_lastCaptureTime = 0;
  bool m_bFirstGrabPending = false;
  int m_frameDelay = 20;
  int m_quality = 1;
  std::vector<uint8_t> m_frameBuffer;
  int m_width = 0, m_height = 0;
  bool m_bRecording = false;
  std::unique_ptr<GifEncoder> m_pEncoder;
  int m_frameCount = 0;
};
