#!/usr/bin/python3
"""Parses a multipart/form-data body with Python's own e-mail parser, as a web server would.

Usage: multipart_fields.py <content-type> <body-file>
Prints one line per part: its form-data name, a tab, and the hex of its bytes.
"""
import sys
from email.parser import BytesParser
from email.policy import HTTP


def main():
    content_type, body_path = sys.argv[1], sys.argv[2]
    with open(body_path, "rb") as f:
        body = f.read()
    message = BytesParser(policy=HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("ascii") + b"\r\n\r\n" + body)
    if not message.is_multipart() or message.defects:
        print("not a valid multipart body:", message.defects)
        return 1
    for part in message.iter_parts():
        name = part.get_param("name", header="content-disposition")
        print(f"{name}\t{part.get_payload(decode=True).hex()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
