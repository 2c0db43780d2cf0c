#!/usr/bin/python3
"""sep's source extraction on a raw 16-bit field, as the star-extraction benchmark's peer.

Usage: sep_extract.py FIELD.raw SIZE REPEATS
Reads SIZE x SIZE little-endian 16-bit pixels, runs sep's background, its subtraction and
extract at 5 sigma of the global background RMS REPEATS times, and prints the processor seconds
of one run and the number of sources: "cpu_seconds N".
"""
import sys
import time

import numpy as np
import sep


def main():
    path, size, repeats = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    field = np.fromfile(path, dtype="<u2").reshape(size, size).astype(np.float32)
    found = 0
    start = time.process_time()
    for _ in range(repeats):
        background = sep.Background(field)
        data = field - background
        objects = sep.extract(data, 5.0, err=background.globalrms)
        found = len(objects)
    seconds = (time.process_time() - start) / repeats
    print(f"{seconds:.6f} {found}")


if __name__ == "__main__":
    main()
