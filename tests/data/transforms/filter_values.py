# The filter value of FITS files as astropy reads it: for each file, the value of the first of the
# given keywords present in the primary header, as text with blanks stripped, or "---" when none is.
# python3 filter_values.py KEY1,KEY2 file...  ->  one line "file<TAB>value" per file.
import sys

from astropy.io import fits

keywords = sys.argv[1].split(",")
for path in sys.argv[2:]:
    header = fits.getheader(path, 0)
    value = "---"
    for keyword in keywords:
        if keyword in header:
            value = str(header[keyword]).strip()
            break
    print(path + "\t" + value)
