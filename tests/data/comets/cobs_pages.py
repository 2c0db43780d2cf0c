#!/usr/bin/python3
"""The COBS observation-list stand-in's answers, built from real ICQ lines, and the reading of a
request's query.

  cobs_pages.py pages LINES_FILE OUT_DIR PER_PAGE
      writes page1.json, page2.json ... as the COBS list service answers them: each page's
      observations in reverse file order, with obs_date from the date column, magnitude (a number)
      from columns 29-32 and observer.icq_name from columns 76-80; prints, per page, one line per
      observation in the order a listing latest first shows them (a stable sort by time):
      "page<TAB>date<TAB>magnitude<TAB>observer".
  cobs_pages.py query QUERY
      prints the query's "des" and "page" values as parse_qs reads them, as JSON.
"""
import datetime
import json
import os
import sys
from urllib.parse import parse_qs


def columns(line, first, last):
    return line[first - 1:last].strip()


def observation(line):
    date = columns(line, 12, 24)  # "2020 07 10.45"
    year, month, day = date.split()
    whole = int(float(day))
    seconds = round((float(day) - whole) * 86400)
    moment = datetime.datetime(int(year), int(month), whole) + datetime.timedelta(seconds=seconds)
    return {
        "obs_date": moment.strftime("%Y-%m-%d %H:%M:%S"),
        "magnitude": float(columns(line, 29, 32)),
        "observer": {"icq_name": columns(line, 76, 80), "first_name": "", "last_name": ""},
        "comet": {"name": "C/2020 F3", "fullname": "C/2020 F3 (NEOWISE)"},
        "obs_method": {"name": "Visual"},
    }


def pages(lines_file, out_dir, per_page):
    with open(lines_file, encoding="utf-8", errors="replace") as f:
        lines = [l.rstrip("\r\n") for l in f if l.strip()]
    count = (len(lines) + per_page - 1) // per_page
    for p in range(count):
        chunk = [observation(l) for l in lines[p * per_page:(p + 1) * per_page]]
        sent = list(reversed(chunk))
        answer = {
            "info": {"page": p + 1, "pages": count, "start": p * per_page + 1,
                     "end": p * per_page + len(chunk), "recordsTotal": len(lines)},
            "objects": sent,
        }
        with open(os.path.join(out_dir, "page%d.json" % (p + 1)), "w", encoding="utf-8") as f:
            json.dump(answer, f)
        shown = sorted(sent, key=lambda o: o["obs_date"], reverse=True)
        for o in shown:
            print("%d\t%s\t%.2f\t%s" % (p + 1, o["obs_date"], o["magnitude"], o["observer"]["icq_name"]))


def query(text):
    values = parse_qs(text, keep_blank_values=True)
    print(json.dumps({"des": values.get("des", []), "page": values.get("page", [])}))


if __name__ == "__main__":
    if sys.argv[1] == "pages":
        pages(sys.argv[2], sys.argv[3], int(sys.argv[4]))
    else:
        query(sys.argv[2])
