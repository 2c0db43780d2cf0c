#!/usr/bin/python3
"""Display bytes of 16-bit pixel values under the asinh display stretch, evaluated with numpy.

Arguments: values.u16 (little-endian uint16 pixel values), shown.u8 (the bytes the program drew for
them), mean, sigma, min, max, add. The black point is (mean - 4 sigma) x min (mean + 4 sigma - 1
when sigma is 0 and the mean is not 0), the white level W = 10000 max(0, max)^6, the softening
S = 100 (add + 5)^5 and the normaliser N = asinh(S); x = (v - black) / (W - black) is shown as
255 asinh(S x) / N (255 x when S or x is 0), clamped to 0..255 and truncated.
Prints "count=<n> worst=<largest absolute difference>".
"""
import sys

import numpy as np

values = np.fromfile(sys.argv[1], dtype="<u2").astype(np.float64)
shown = np.fromfile(sys.argv[2], dtype=np.uint8).astype(np.int64)
mean, sigma, vmin, vmax, add = (float(a) for a in sys.argv[3:8])

lo = mean - 4 * sigma
hi = mean + 4 * sigma
if lo == hi and lo != 0:
    lo = hi - 1
black = lo * vmin
white = 10000.0 * max(0.0, vmax) ** 6
soft = 100.0 * (add + 5.0) ** 5
norm = np.arcsinh(soft)
x = (values - black) / (white - black)
if soft != 0:
    with np.errstate(divide="ignore", invalid="ignore"):
        shown_value = np.where(x != 0, 255.0 * np.arcsinh(soft * x) / norm, 0.0)
else:
    shown_value = 255.0 * x
expected = np.clip(shown_value, 0, 255).astype(np.int64)
print("count=%d worst=%d" % (values.size, int(np.max(np.abs(expected - shown))) if values.size else -1))
