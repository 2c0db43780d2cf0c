#!/usr/bin/python3
"""Opens one sealed worker-node message with AES-256-GCM, written from the protocol's description.

Usage: open_sealed.py KEY_HEX FIRST_COUNT MESSAGE_HEX
The message is the clear 16-byte header {version, action, length} and `length` bytes of segments,
each at most 4096 bytes of ciphertext and a 16-byte tag, opened with the header as associated data
and the nonce four zero bytes and the little-endian segment count, from FIRST_COUNT on. Prints the
action, the size of each segment and the payload as hex.
"""
import struct
import sys

from cryptography.hazmat.primitives.ciphers.aead import AESGCM

key, count, data = bytes.fromhex(sys.argv[1]), int(sys.argv[2]), bytes.fromhex(sys.argv[3])
head, body = data[:16], data[16:]
version, action, length = struct.unpack("<iiq", head)
assert version == 177074 and length == len(body)
aead = AESGCM(key)
sizes, payload = [], b""
while body:
    plain = aead.decrypt(struct.pack("<Iq", 0, count), body[:4096 + 16], head)
    count += 1
    sizes.append(len(plain))
    payload += plain
    body = body[4096 + 16:]
print(action, *sizes, payload.hex())
