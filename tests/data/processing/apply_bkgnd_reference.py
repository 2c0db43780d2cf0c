#!/usr/bin/python3
"""Levels of two background applications to one frame, measured with numpy.

  apply_bkgnd_reference.py WIDTH HEIGHT X1 Y1 X2 Y2 SEED BEFORE AFTER1 BRIGHTER AFTER2
      Each file holds WIDTH x HEIGHT little-endian unsigned 16-bit pixels, row by row: the frame
      before the first application, after it, brightened before the second, and after that.
      The box samples are repeated from the C library's simple generator started at SEED
      (state = state * 1103515245 + 12345 mod 2^31, each draw the new state), drawn in the tool's
      order: 512 positions for the spread (frame BEFORE), 512 for the first median (BEFORE), one
      skip-ahead count, 512 for the second median (BRIGHTER). A position is column, then row:
      centre - 400 + draw mod 801; positions outside the frame are dropped; of the m values kept
      the sorted ones at int(0.25 m), int(0.5 m) and int(0.75 m) are Q1, the median and Q3.
      Prints JSON {"iqr", "median1", "median2", "mean1", "sd1", "mean2", "sd2", "n"}: the
      spread, the two medians, and the mean and standard deviation (ddof 1) of the patch
      [X1, X2) x [Y1, Y2) after each application.
"""
import json
import sys

import numpy as np

RADIUS = 400
DRAWS = 512


class Lcg:
    def __init__(self, seed):
        self.state = seed & 0x7FFFFFFF

    def __call__(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state


def box_quartiles(image, cx, cy, draw):
    height, width = image.shape
    values = []
    for _ in range(DRAWS):
        column = cx - RADIUS + draw() % (2 * RADIUS + 1)
        row = cy - RADIUS + draw() % (2 * RADIUS + 1)
        if 0 <= column < width and 0 <= row < height:
            values.append(int(image[row, column]))
    values.sort()
    m = len(values)
    return values[int(0.25 * m)], values[int(0.5 * m)], values[int(0.75 * m)]


def main():
    width, height = int(sys.argv[1]), int(sys.argv[2])
    x1, y1, x2, y2 = (int(v) for v in sys.argv[3:7])
    draw = Lcg(int(sys.argv[7]))
    before, after1, brighter, after2 = (
        np.fromfile(path, dtype="<u2").reshape(height, width) for path in sys.argv[8:12])
    cx, cy = (x1 + x2) // 2, (y1 + y2) // 2
    q1, _, q3 = box_quartiles(before, cx, cy, draw)
    _, median1, _ = box_quartiles(before, cx, cy, draw)
    draw()
    _, median2, _ = box_quartiles(brighter, cx, cy, draw)
    patch1 = after1[y1:y2, x1:x2].astype(np.float64)
    patch2 = after2[y1:y2, x1:x2].astype(np.float64)
    print(json.dumps({"iqr": q3 - q1, "median1": median1, "median2": median2,
                      "mean1": float(np.mean(patch1)), "sd1": float(np.std(patch1, ddof=1)),
                      "mean2": float(np.mean(patch2)), "sd2": float(np.std(patch2, ddof=1)),
                      "n": int(patch1.size)}))


if __name__ == "__main__":
    main()
