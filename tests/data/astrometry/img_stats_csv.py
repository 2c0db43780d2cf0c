# Reads an image statistics CSV with python's csv module and prints its header and rows as JSON,
# with the raw bytes' line ends counted.
import csv
import json
import sys

with open(sys.argv[1], "rb") as f:
    raw = f.read()
with open(sys.argv[1], newline="") as f:
    rows = list(csv.reader(f))
print(json.dumps({
    "header": rows[0] if rows else [],
    "rows": [[float(v) for v in r] for r in rows[1:]],
    "crlf": raw.count(b"\r\n"),
    "lf": raw.count(b"\n"),
}))
