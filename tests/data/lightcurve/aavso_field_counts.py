# Prints the number of comma-separated fields of every row (lines not starting with "#") of an
# AAVSO extended file, as Python's csv module reads them.
import csv
import sys

with open(sys.argv[1], newline="") as f:
    for row in csv.reader(f):
        if row and not row[0].startswith("#"):
            print(len(row))
