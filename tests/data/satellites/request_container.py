# Unpacks a satellite request container as the computation service would: gzip, then u32 version,
# u32 kind, u32 file count and per file a u32 length and its bytes (little-endian). Prints the
# version, kind and count on one line, then each file's bytes in hexadecimal on a line of its own.
import gzip
import struct
import sys

data = gzip.open(sys.argv[1], "rb").read()
version, kind, count = struct.unpack_from("<III", data, 0)
print(version, kind, count)
offset = 12
for _ in range(count):
    (length,) = struct.unpack_from("<I", data, offset)
    offset += 4
    print(data[offset:offset + length].hex())
    offset += length
if offset != len(data):
    sys.exit("trailing bytes")
