// FITS_READER_CONF, the record of "fits_reader_conf.dat" in the application-data folder; its first
// byte switches the sharing of tracker runs with the worker nodes on.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kFitsReaderConfVersion = 0x20001;
constexpr const char* kFitsReaderConfFileName = "fits_reader_conf.dat";

struct FITS_READER_CONF {
  uint8_t enable_cluster_operation;  // 1: a tracker run may be shared out to the worker nodes
  uint8_t reserved[63];              // zero
};
static_assert(sizeof(FITS_READER_CONF) == 64);
static_assert(offsetof(FITS_READER_CONF, enable_cluster_operation) == 0);
static_assert(offsetof(FITS_READER_CONF, reserved) == 1);

// All bytes zero, then cluster operation on.
void SetFitsReaderConfDefaults(FITS_READER_CONF& conf);
// Sets the defaults, then reads the file over them; false (defaults kept) when the file is
// missing, of another version or short.
bool ReadFitsReaderConf(FITS_READER_CONF& conf);
// Replaces the file through a temporary file; false when that failed.
bool WriteFitsReaderConf(const FITS_READER_CONF& conf);
