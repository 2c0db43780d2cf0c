// The viewer's animated GIF recorder.
#include "viewer/gif_recorder.h"

#include <cairo.h>

#include <chrono>
#include <cmath>
#include <span>
#include <utility>

#include "core/atomic_file_writer.h"
#include "ui/image_surface.h"

namespace {

// Records a view as an animated GIF: Start fixes the size and sets up the encoder and frame
// buffer, CaptureFrame adds frames as display refreshes arrive, and Save, Cancel or Release ends
// the recording. The recording flag gates capture and saving alike. CheckDuration has to be called
// repeatedly, since it is what saves once the set time has passed. Start time and frame intervals
// come from the same replaceable clock, by default this one, which keeps fractions of a
// millisecond.
double SystemMillis() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(since).count()) / 1000.0;
}

}  // namespace

bool CopyBitmapToRGBA(const ImageSurface& bitmap, int width, int height, uint8_t* buffer) {
  if (!bitmap.IsValid() || bitmap.Width() != width || bitmap.Height() != height || buffer == nullptr) return false;
  cairo_surface_t* surface = bitmap.Handle();
  // Finishes pending Cairo drawing before the pixels are read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (data == nullptr) return false;
  const int stride = cairo_image_surface_get_stride(surface);
  // Cairo keeps premultiplied native-endian ARGB words: B, G, R, A bytes on this host.
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by Cairo's stride, which may be larger than width * 4; the output rows are
    // packed.
    const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
    uint8_t* out = buffer + static_cast<size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x, row += 4, out += 4) {
      const unsigned a = row[3];
      if (a == 255) {
        out[0] = row[2], out[1] = row[1], out[2] = row[0];
      } else if (a == 0) {
        out[0] = out[1] = out[2] = 0;
      } else {
        // Undoes the premultiplication with rounding: a stored 64 at alpha 128 gives (16320 + 64)
        // / 128 = 128. Alpha 0 is handled above because it would divide by zero.
        out[0] = static_cast<uint8_t>((row[2] * 255u + a / 2) / a);
        out[1] = static_cast<uint8_t>((row[1] * 255u + a / 2) / a);
        out[2] = static_cast<uint8_t>((row[0] * 255u + a / 2) / a);
      }
      out[3] = static_cast<uint8_t>(a);
    }
  }
  return true;
}

GifRecorder::GifRecorder() : m_clock(SystemMillis) {}

GifRecorder::~GifRecorder() = default;

// An empty function falls back to the system clock, because m_clock is called without a test.
void GifRecorder::SetClock(Clock clock) { m_clock = clock ? std::move(clock) : Clock(SystemMillis); }

void GifRecorder::SetQuality(int index) {
  m_quality = index == 0 ? 16 : index == 1 ? 8 : 1;
}

bool GifRecorder::StartFromViewer() {
  int width = 0, height = 0;
  if (m_pSource == nullptr || !m_pSource->GetViewSize(&width, &height)) return false;
  return Start(width, height);
}

bool GifRecorder::Start(int width, int height) {
  if (m_bRecording) return false;
  m_pEncoder.reset();
  m_width = width;
  m_height = height;
  const size_t bytes = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) * 4 : 0;
  m_pEncoder = std::make_unique<GifEncoder>();
  if (m_pEncoder->Begin(width, height)) {
    m_frameBuffer.assign(bytes, 0);
  } else {
    // The recording still runs and times out as usual, but CaptureFrame stops at its IsBegun test
    // and never touches the empty buffer.
    std::vector<uint8_t>().swap(m_frameBuffer);
  }
  m_frameCount = 0;
  m_bFirstGrabPending = true;
  m_bRecording = true;
  m_startTime = m_clock();
  return true;
}

void GifRecorder::CaptureFrame() {
  if (!m_bRecording || m_pSource == nullptr) return;
  const double now = m_clock();
  // The first refresh only sets the time base, so that the first stored frame already has a
  // measured interval.
  if (m_bFirstGrabPending) {
    m_bFirstGrabPending = false;
    m_lastCaptureTime = now;
    return;
  }
  const double interval = now - m_lastCaptureTime;
  if (interval < kMinFrameIntervalMs) return;
  // GIF delays count hundredths of a second: 33 ms becomes 3, the fraction being dropped.
  m_frameDelay = static_cast<int>(interval / 10);
  m_lastCaptureTime = now;
  if (!m_pEncoder || !m_pEncoder->IsBegun()) return;
  const std::unique_ptr<ImageSurface> frame = m_pSource->CaptureScaledFrame(m_width, m_height);
  if (!frame || !CopyBitmapToRGBA(*frame, m_width, m_height, m_frameBuffer.data())) return;
  if (m_pEncoder->AddFrame(m_frameBuffer.data(), m_frameDelay, m_quality, m_width * 4)) ++m_frameCount;
}

bool GifRecorder::CheckDuration(int* elapsed, int* duration, bool* finished) {
  if (!m_bRecording) {
    *elapsed = 0;
    *duration = 0;
    *finished = true;
    return false;
  }
  *elapsed = static_cast<int>(std::lround((m_clock() - m_startTime) / 1000.0));
  *duration = m_duration;
  *finished = false;
  // Elapsed is rounded, so a duration of 10 is reached from 9.5 seconds on.
  if (*elapsed < m_duration) return false;
  *finished = true;
  return Save();
}

bool GifRecorder::Save() {
  if (!m_bRecording) return false;
  // Cleared before the write, so a failed save ends the recording too.
  m_bRecording = false;
  std::vector<uint8_t> file = m_pEncoder ? m_pEncoder->End() : std::vector<uint8_t>{};
  m_pEncoder.reset();
  if (file.empty() || m_path.empty()) return false;
  return WriteFileAtomic(m_path, std::span<const uint8_t>(file));
}

void GifRecorder::Cancel() {
  if (!m_bRecording) return;
  m_bRecording = false;
  if (m_pEncoder) m_pEncoder->Free();
  m_pEncoder.reset();
}

void GifRecorder::Release() {
  m_bRecording = false;
  m_pEncoder.reset();
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  std::vector<uint8_t>().swap(m_frameBuffer);
}
