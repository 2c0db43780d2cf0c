#!/usr/bin/python3
"""Tests of score_test_fields.py over a hand-made truth file and report lines written by hand."""
import datetime
import io
import json
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import score_test_fields as scorer  # noqa: E402

UTC = datetime.timezone.utc


def unix(day):
    """UTC seconds of 2026 March `day` (a day with its fraction), from Python's datetime."""
    return (datetime.datetime(2026, 3, 1, tzinfo=UTC) + datetime.timedelta(days=day - 1)).timestamp()


# Mover 0 stands at RA 150 (10 00 00.00) and climbs 10" in Dec per 0.1 day from +20 00 00 at
# March 15.1; mover 1 stands at RA 151 and passes 3 px from a star of 5,000 counts.
TRUTH = {
    "movers": [
        {"arcsec_per_minute": 0.069, "frames": [
            {"mid_exposure_unix": unix(15.1), "ra_deg": 150.0, "dec_deg": 20.0, "x": 10, "y": 10},
            {"mid_exposure_unix": unix(15.2), "ra_deg": 150.0, "dec_deg": 20.0 + 10 / 3600, "x": 10, "y": 11},
            {"mid_exposure_unix": unix(15.3), "ra_deg": 150.0, "dec_deg": 20.0 + 20 / 3600, "x": 10, "y": 12}]},
        {"arcsec_per_minute": 2.5, "frames": [
            {"mid_exposure_unix": unix(15.1), "ra_deg": 151.0, "dec_deg": 20.0, "x": 100, "y": 100},
            {"mid_exposure_unix": unix(15.2), "ra_deg": 151.0, "dec_deg": 20.0, "x": 101, "y": 100},
            {"mid_exposure_unix": unix(15.3), "ra_deg": 151.0, "dec_deg": 20.0, "x": 102, "y": 100}]},
    ],
    "stars": [[300.0, 300.0, 90000.0], [101.0, 103.0, 5000.0]],
}


def line(desig, day, ra, dec):
    """One 80-column observation line with the given date, RA and Dec texts."""
    text = "     %-7s  C%s %s %s" % (desig, day, ra, dec)
    return text.ljust(65) + "19.3 G      XXX"


def run(lines, write_report=True):
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "field_truth.json"), "w", encoding="utf-8") as f:
            json.dump(TRUTH, f)
        if write_report:
            os.makedirs(os.path.join(folder, "field_o"))
            with open(os.path.join(folder, "field_o", "generated_obs_all.txt"), "w", encoding="ascii") as f:
                f.write("COD XXX\nNET Gaia EDR3\n" + "".join(l + "\n" for l in lines) + "----- end -----\n")
        out = io.StringIO()
        with redirect_stdout(out):
            status = scorer.main(["score", folder])
        return status, out.getvalue().splitlines()


class ScoreTestFieldsTest(unittest.TestCase):
    def test_median_offset_decides_and_the_worst_point_is_reported(self):
        # Dec texts of the three points at March 15.15, 15.20 and 15.25 (truth +05", +10", +15").
        cases = [
            (("+20 00 06.0", "+20 00 10.0", "+20 00 15.0"), "found 1/2, false 0, worst point 1.00\""),
            (("+20 00 35.0", "+20 00 14.9", "+20 00 15.0"), "found 1/2, false 0, worst point 30.00\""),
            (("+20 00 10.1", "+20 00 15.1", "+20 00 15.0"), "found 0/2, false 1, worst point 0.00\""),
        ]
        for decs, expected in cases:
            with self.subTest(decs=decs):
                days = ("2026 03 15.15000", "2026 03 15.20000", "2026 03 15.25000")
                status, out = run([line("C00000", d, "10 00 00.00", dec) for d, dec in zip(days, decs)])
                self.assertEqual(status, 0)
                self.assertTrue(out[0].split(": ", 1)[1].startswith(expected), out[0])

    def test_missed_movers_name_their_nearest_star_and_far_tracks_are_false(self):
        status, out = run([line("C00000", "2026 03 15.20000", "10 00 00.00", "+20 00 10.0"),
                           line("C00001", "2026 03 15.20000", "10 04 00.00", "+21 00 00.0")])
        self.assertEqual(status, 0)
        self.assertIn("found 1/2, false 1, worst point 0.00\"", out[0])
        self.assertIn("missed: 2.50\"/min, 3.0 px from a star of 5000 counts", out[0])
        self.assertEqual(out[1], "total: found 1/2, false 1, worst point 0.00\"")

    def test_a_run_without_a_report_finds_nothing(self):
        status, out = run([], write_report=False)
        self.assertEqual(status, 0)
        self.assertIn("found 0/2, false 0", out[0])


if __name__ == "__main__":
    unittest.main()
