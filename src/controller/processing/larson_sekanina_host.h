// AppCoreLarsonSekaninaHost: the Larson-Sekanina filter's view of the open image viewer over the
// controller; every call hops to the main thread, which owns the viewer.
#pragma once

#include "processing/larson_sekanina_host.h"

class CAppCore;

class AppCoreLarsonSekaninaHost : public LarsonSekaninaHost {
 public:
  explicit AppCoreLarsonSekaninaHost(CAppCore& core) : m_core(core) {}

  bool CopyViewerImage(LarsonSekaninaSource& out) override;
  CImgData* RotationImage() override;
  void ShowFilteredImage(const uint16_t* pixels) override;

 private:
  CAppCore& m_core;
};
