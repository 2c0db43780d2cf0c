"""Reference connected regions from scikit-image's 8-connected labelling.

label_reference.py PATH WIDTH HEIGHT
    reads WIDTH x HEIGHT little-endian 16-bit pixels and labels the pixels >= 1 with
    skimage.measure.label (connectivity 2). Prints one line per region, in the raster order of
    each region's first pixel: "x y count minX minY maxX maxY" (0-based, inclusive box), where
    (x, y) is that first pixel.
"""
import sys

import numpy as np
from skimage import measure


def main():
    path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    pixels = np.fromfile(path, dtype="<u2").reshape(height, width)
    labels = measure.label(pixels >= 1, connectivity=2)
    for region in sorted(measure.regionprops(labels), key=lambda r: tuple(r.coords[0])):
        y, x = region.coords[0]  # coords are sorted by row, then column
        min_row, min_col, max_row, max_col = region.bbox
        print(x, y, region.area, min_col, min_row, max_col - 1, max_row - 1)


if __name__ == "__main__":
    main()
