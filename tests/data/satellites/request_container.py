# Unpacks a satellite request container as the computation service would: gzip, then u32 version,
# u32 kind, u32 file count and per file a u32 length and its bytes (little-endian). Run as a
# script it prints the version, kind and count on one line, then each file's bytes in hexadecimal
# on a line of its own.
import gzip
import struct
import sys


def unpack(path):
    data = gzip.open(path, "rb").read()
    version, kind, count = struct.unpack_from("<III", data, 0)
    offset = 12
    files = []
    for _ in range(count):
        (length,) = struct.unpack_from("<I", data, offset)
        offset += 4
        files.append(data[offset:offset + length])
        offset += length
    if offset != len(data):
        sys.exit("trailing bytes")
    return version, kind, files


if __name__ == "__main__":
    version, kind, files = unpack(sys.argv[1])
    print(version, kind, len(files))
    for f in files:
        print(f.hex())
