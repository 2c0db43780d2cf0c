# The mean and the sample standard deviation (statistics.stdev) of the numbers given as arguments.
import statistics
import sys

values = [float(v) for v in sys.argv[1:]]
print(f"{statistics.mean(values):.9f} {statistics.stdev(values):.9f}")
