"""Least-squares line and zero-point spread of comparison stars, by numpy.

Arguments: pairs of instrumental and catalogue magnitudes. Prints slope, intercept and the
population standard deviation of (catalogue - instrumental), each with 12 decimals.
"""
import sys

import numpy

values = [float(v) for v in sys.argv[1:]]
inst = numpy.array(values[0::2])
cat = numpy.array(values[1::2])
slope, intercept = numpy.polyfit(inst, cat, 1)
print("%.12f %.12f %.12f" % (slope, intercept, numpy.std(cat - inst)))
