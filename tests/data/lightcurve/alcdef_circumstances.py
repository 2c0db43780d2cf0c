# The point-weighted circumstances of an ALCDEF file: least and greatest PHASE over its blocks and
# the means of PABL and PABB over its DATA lines (each line taking its block's values); prints
# "min max meanPabl meanPabb".
# usage: alcdef_circumstances.py ALCDEF_FILE
import sys

phases, pabl, pabb = [], [], []
block = {}
with open(sys.argv[1], encoding="latin-1") as f:
    for line in f:
        line = line.strip()
        if line == "STARTMETADATA":
            block = {}
        key, _, value = line.partition("=")
        if key in ("PHASE", "PABL", "PABB"):
            block[key] = float(value)
        elif key == "DATA":
            phases.append(block["PHASE"])
            pabl.append(block["PABL"])
            pabb.append(block["PABB"])
print(repr(min(phases)), repr(max(phases)), repr(sum(pabl) / len(pabl)), repr(sum(pabb) / len(pabb)))
