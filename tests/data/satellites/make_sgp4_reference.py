#!/usr/bin/python3
"""Reference states for the SGP4/SDP4 unit tests (tests/satellites/sgp4_test.cpp).

Made-up element sets, with their checksums, propagated by the Debian package python3-sgp4
(WGS-72 constants, improved mode). Prints the C++ table rows that the test holds.
"""
from sgp4.api import Satrec, WGS72


def checksum(line):
    total = sum(int(c) if c.isdigit() else (1 if c == '-' else 0) for c in line[:68])
    return line[:68] + str(total % 10)


SETS = {
    'kCircular': ('1 90001U 20001A   20100.50000000  .00001000  00000-0  50000-4 0  999',
                  '2 90001  51.6000 120.0000 0000000  30.0000 200.0000 15.50000000 1000'),
    'kLowPerigee': ('1 90002U 20001B   20100.50000000  .00001000  00000-0  10000-4 0  999',
                    '2 90002  98.0000  10.0000 0500000  90.0000 180.0000 16.50000000 1000'),
    'kGeostationary': ('1 90003U 20001C   20100.50000000 -.00000100  00000-0  00000+0 0  999',
                       '2 90003   0.0500  80.0000 0002000 100.0000 250.0000  1.00270000 1000'),
    'kMolniya': ('1 90004U 20001D   20100.50000000  .00000100  00000-0  10000-3 0  999',
                 '2 90004  63.4000  50.0000 7000000 270.0000  10.0000  2.00600000 1000'),
    'kHighEccentric': ('1 90005U 20001E   20100.50000000  .00000100  00000-0  10000-3 0  999',
                       '2 90005  40.0000  50.0000 5000000 200.0000  10.0000  4.50000000 1000'),
}
TIMES = {
    'kCircular': [0.0, 1440.0],
    'kLowPerigee': [0.0, 30.0],
    'kGeostationary': [1000.0, 1500.0, -100.0],
    'kMolniya': [1000.0, 1500.0],
    'kHighEccentric': [0.0, 20.0, 40.0],
}

for name, (l1, l2) in SETS.items():
    l1, l2 = checksum(l1 + ' '), checksum(l2 + ' ')
    print(f'const char* const {name}[2] = {{\n    "{l1}",\n    "{l2}"}};')
for name, times in TIMES.items():
    l1, l2 = (checksum(line + ' ') for line in SETS[name])
    sat = Satrec.twoline2rv(l1, l2, WGS72)
    for t in times:
        error, r, v = sat.sgp4_tsince(t)
        print(f'    {{{name}, {t:.1f}, {{{r[0]:.8f}, {r[1]:.8f}, {r[2]:.8f}}},\n'
              f'     {{{v[0]:.9f}, {v[1]:.9f}, {v[2]:.9f}}}}},  // error {error}')
