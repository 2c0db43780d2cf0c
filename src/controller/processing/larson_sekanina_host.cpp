/*
 * Copies the viewer's displayed pixels, size and centre out for the filter and sends the filtered
 * pixels back to the viewer as a message. Both viewer exchanges run on the main thread while the
 * caller waits, which is why their lambdas can capture locals and parameters by reference.
 */
#include "controller/processing/larson_sekanina_host.h"

#include <cstdint>

#include "controller/app_core.h"
#include "core/message_codes.h"
#include "platform/main_thread.h"
#include "processing/larson_sekanina.h"
#include "viewer/img_viewer_dlg.h"

// A false result can still leave width and height filled in, so the caller must go by the return
// value.
bool AppCoreLarsonSekaninaHost::CopyViewerImage(LarsonSekaninaSource& out) {
  bool copied = false;
  platform::RunOnMainSync([&] {
    CImgViewerDlg* viewer = m_core.GetImgViewerDlg();
    if (viewer == nullptr) return;
    viewer->GetImageSize(&out.width, &out.height);
    const uint16_t* pixels = viewer->GetDisplayedPixels(false);
    if (pixels == nullptr || out.width < 1 || out.height < 1) return;
    // Both factors are widened before multiplying, as a product of two ints could overflow.
    out.pixels.assign(pixels, pixels + static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    viewer->GetCenter(&out.centreX, &out.centreY);
    copied = true;
  });
  return copied;
}

CImgData* AppCoreLarsonSekaninaHost::RotationImage() { return m_core.GetImage(0); }

void AppCoreLarsonSekaninaHost::ShowFilteredImage(const uint16_t* pixels) {
  platform::RunOnMainSync([&] {
    if (CImgViewerDlg* viewer = m_core.GetImgViewerDlg()) {
      viewer->SendMessage(MSG_IMG_CONVERT_FINISHED, static_cast<int64_t>(reinterpret_cast<intptr_t>(pixels)), 0);
    }
  });
}
