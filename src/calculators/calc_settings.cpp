// Settings files of the calculator windows.
#include "calculators/calc_settings.h"

#include <cstdio>
#include <memory>
#include <span>

#include "core/app_data_paths.h"
#include "core/atomic_file_writer.h"
#include "core/little_endian.h"

// Finds the calculators' settings files and reads and writes the ones that are bare arrays of
// doubles. Values pass through a byte buffer in a fixed byte order, so the files do not depend on
// the machine's own.
std::string CalcSettingsPath(const char* name) { return GetAppDataDir() + "/" + name; }

size_t LoadCalcDoubleArray(const char* name, double* values, size_t count) {
  struct Closer {
    void operator()(FILE* f) const { fclose(f); }
  };
  std::unique_ptr<FILE, Closer> f(fopen(CalcSettingsPath(name).c_str(), "rb"));
  if (!f) return 0;
  std::vector<uint8_t> bytes(count * sizeof(double));
  // Keeps just the bytes that were read, so a 20-byte file yields two values and its last four
  // bytes are ignored.
  bytes.resize(fread(bytes.data(), 1, bytes.size(), f.get()));
  ByteReader reader(bytes);
  size_t read = 0;
  while (read < count && reader.Read(values[read])) ++read;
  return read;
}

void SaveCalcDoubleArray(const char* name, const double* values, size_t count) {
  ByteWriter writer;
  for (size_t i = 0; i < count; ++i) writer.Write(values[i]);
  WriteFileAtomic(CalcSettingsPath(name), writer.Bytes());
}
