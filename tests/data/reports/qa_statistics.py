# Reads a quality-analysis results file with python's csv module and prints, over the larger
# residual of each eight-field row: minimum, maximum, statistics.mean and the value at position
# n // 2 of the sorted values.
import csv
import statistics
import sys

with open(sys.argv[1], newline="") as f:
    values = sorted(max(float(r[5]), float(r[6])) for r in csv.reader(f) if len(r) == 8)
print(values[0], values[-1], statistics.mean(values), values[len(values) // 2])
