# The inverse DFT of bin values truncated to n harmonics, evaluated at phases x.
# usage: truncated_fft.py BINS_FILE N X...   (BINS_FILE: one value per line)
import sys

import numpy as np

values = np.loadtxt(sys.argv[1]).astype(np.float32)
n = int(sys.argv[2])
spectrum = np.fft.fft(values.astype(np.float64))
count = len(values)
out = []
for x in (float(a) for a in sys.argv[3:]):
    k = np.arange(1, n + 1)
    v = spectrum[0].real + np.sum(2 * spectrum[k].real * np.cos(2 * np.pi * k * x) - 2 * spectrum[k].imag * np.sin(2 * np.pi * k * x))
    out.append(v / count)
print(" ".join(repr(float(v)) for v in out))
