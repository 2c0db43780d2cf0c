// The standard CRC-32 (ISO-HDLC, as zlib and gzip compute it) and CRC-32C (Castagnoli, as iSCSI
// and ext4 compute it).
#pragma once

#include <cstddef>
#include <cstdint>

// Reflected polynomial 0xEDB88320, initial value 0xFFFFFFFF, final complement; 0 for len 0.
uint32_t Crc32(const unsigned char* data, size_t len);
// Reflected polynomial 0x82F63B78, initial value 0xFFFFFFFF, final complement; 0 for len 0.
uint32_t Crc32C(const unsigned char* data, size_t len);
