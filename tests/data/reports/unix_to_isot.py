"""Prints the ISO UTC text of each Unix time with the given number of second decimals, by astropy.

Usage: unix_to_isot.py DECIMALS UNIX [UNIX ...]
"""
import sys

from astropy.time import Time

decimals = int(sys.argv[1])
for value in sys.argv[2:]:
    t = Time(float(value), format="unix", scale="utc", precision=decimals)
    print(t.isot + "Z")
