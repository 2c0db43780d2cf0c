// libFuzzer target over the two readers of transformation coefficients (the coefficients file with
// its sections, and the coefficient lines embedded in an observation file): any bytes read; a
// read that succeeds holds only known coefficients with finite values, one that fails holds none.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_input_file.h"
#include "quiet_status_sink.h"
#include "transforms/apply_transforms.h"
#include "transforms/transform_names.h"

namespace {

void CheckTable(bool read, const TransformCoefTable& table) {
  if (!read && !table.empty()) std::abort();
  for (const auto& [index, coef] : table) {
    if (index < 0 || index >= kCoefficientCount || coef.index != index) std::abort();
    if (!std::isfinite(coef.value) || !std::isfinite(coef.error) || !std::isfinite(coef.rSquared)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InstallQuietStatusSink();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = FuzzInputFile("coefficients", data, size);
  {
    CApplyTransforms reader;
    CheckTable(reader.ReadCoefficientsFile(path), reader.Coefficients());
  }
  CApplyTransforms reader;
  CheckTable(reader.ReadEmbeddedCoefficients(path), reader.Coefficients());
  return 0;
}
