#!/usr/bin/python3
"""sep's source extraction on a raw 16-bit field, as the star-extraction benchmark's peer.

Usage: sep_extract.py FIELD.raw SIZE REPEATS THRESHOLD
Reads SIZE x SIZE little-endian 16-bit pixels, subtracts sep's background (before the timer),
then times sep.extract alone at THRESHOLD (pixel units above the background, the level the own
extractor uses) REPEATS times, and prints the processor seconds of one extraction and the number
of sources: "cpu_seconds N".
"""
import sys
import time

import numpy as np
import sep


def main():
    path, size, repeats, threshold = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
    field = np.fromfile(path, dtype="<u2").reshape(size, size).astype(np.float32)
    data = field - sep.Background(field)
    found = len(sep.extract(data, threshold))
    start = time.process_time()
    for _ in range(repeats):
        found = len(sep.extract(data, threshold))
    seconds = (time.process_time() - start) / repeats
    print(f"{seconds:.6f} {found}")


if __name__ == "__main__":
    main()
