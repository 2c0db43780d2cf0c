#!/usr/bin/python3
"""Parses each line of the file as one JSON text (strict: Python's json) and prints it again
without white space, or "ERROR" when it does not parse.

  cobs_body.py BODIES_FILE
"""
import json
import sys

with open(sys.argv[1], encoding="utf-8") as f:
    for line in f:
        line = line.rstrip("\n")
        try:
            value = json.loads(line)
            print(json.dumps(value, separators=(",", ":"), ensure_ascii=False))
        except ValueError:
            print("ERROR")
