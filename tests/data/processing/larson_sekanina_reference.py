"""Reference values of the rotational-gradient filter tests, with scipy.

sample IMAGE W H POINTS OUT: scipy's order-1 map_coordinates of the 16-bit image at each (x, y) of
  the POINTS file (float64 pairs), written as float64 values.
filter IMAGE W H CX CY DEGREES DR MODE OUT: the image less its copies turned by +/-DEGREES about
  (CX, CY) (order-1 interpolation, truncated to 16 bits as the turned copies are stored), each
  first stretched along the rays from the centre by +/-DR pixels (rounded half away from zero), lifted
  by the 5th percentile of the negative differences less 100 when there are at least 11 of them;
  MODE two (2S - M - N) or one (S - M). Written as 16-bit values.
Files are raw little-endian arrays, row by row.
"""
import sys

import numpy as np
from scipy import ndimage


def load(path, w, h):
    return np.fromfile(path, dtype="<u2").reshape(h, w).astype(np.float64)


def turned(image, cx, cy, radians):
    h, w = image.shape
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    # Output pixel (x, y) takes the source point turned by the angle about the centre, with y up.
    a, b = x - cx, cy - y
    sx = a * np.cos(radians) - b * np.sin(radians) + cx
    sy = cy - (a * np.sin(radians) + b * np.cos(radians))
    # Outside the image counts as 0 in the interpolation, as the resampling kernel has it.
    values = ndimage.map_coordinates(image, [sy, sx], order=1, mode="grid-constant", cval=0.0)
    return np.floor(np.clip(values, 0, 65535))


def stretched(image, cx, cy, shift):
    if shift == 0:
        return image
    h, w = image.shape
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    dx, dy = x - cx, y - cy
    r = np.hypot(dx, dy)
    centre = r < 1e-6
    r[centre] = 1
    values = ndimage.map_coordinates(image, [y + shift * dy / r, x + shift * dx / r], order=1, mode="constant")
    values = np.clip(np.sign(values) * np.floor(np.abs(values) + 0.5), 0, 65535)
    values[centre] = image[centre]
    return values


def main():
    if sys.argv[1] == "sample":
        _, _, path, w, h, points, out = sys.argv
        image = load(path, int(w), int(h))
        xy = np.fromfile(points, dtype="<f8").reshape(-1, 2)
        values = ndimage.map_coordinates(image, [xy[:, 1], xy[:, 0]], order=1, mode="nearest")
        values.astype("<f8").tofile(out)
        return
    _, _, path, w, h, cx, cy, degrees, dr, mode, out = sys.argv
    s = load(path, int(w), int(h))
    cx, cy, dr = float(cx), float(cy), float(dr)
    radians = np.radians(float(degrees))
    m = turned(stretched(s, cx, cy, dr), cx, cy, radians)
    n = turned(stretched(s, cx, cy, -dr), cx, cy, -radians)
    r, t = (2 * s, m + n) if mode == "two" else (s, m)
    v = r - t
    negatives = np.sort(v[(m >= 2) & (n >= 2) & (v < 0)])
    offset = negatives[int(0.05 * negatives.size)] - 100 if negatives.size >= 11 else 0.0
    u = v - offset
    result = np.where(u < 0, 0, np.where(u > 65534, 65535, np.trunc(u)))
    result.astype("<u2").tofile(out)


main()
