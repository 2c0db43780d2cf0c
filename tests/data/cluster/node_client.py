#!/usr/bin/python3
"""A controlling instance's side of the worker-node protocol, written from its tables.

Usage: node_client.py PORT COMMANDS_JSON KEY_FILE
COMMANDS_JSON is a list of exchanges; each opens its own connection to 127.0.0.1:PORT (from the
source address "bind" when given) and yields one JSON object. The results are printed as one JSON
list.

Every connection opens with the client's own nonce nC (message 21, sent at once) and the node's
challenge (message 19, a 32-byte nonce nN); the node proves the key (message 22: HMAC-SHA256 over
"Norvex worker-node node proof 1", nC and nN), which is checked, then the client does (message 20:
HMAC-SHA256 over "Norvex worker-node controller proof 2", nN and nC), keyed with the 32 bytes of
KEY_FILE. A command's "auth" chooses another opening: "none" (the request at once), "wrong" (a
proof made with another key), "replay" (the proof of the previous connection) or "nonce-only"
(the client's nonce, then the request without the client's proof).

After the proofs both directions are sealed with AES-256-GCM, each under its own key:
HMAC-SHA256(key, "Norvex worker-node session controller to node 1" || nN || nC) from the client,
HMAC-SHA256(key, "Norvex worker-node session node to controller 1" || nN || nC) from the node. A
sealed message is the clear header {177074, action, length} and `length` bytes: the payload cut
into segments of 4096 bytes (an upload's 2056-byte head is a segment of its own; an empty payload
is one empty segment), each as ciphertext and 16-byte tag, with the header as associated data and
the nonce four zero bytes and the little-endian count of segments sealed before in that direction.
"""
import hashlib
import hmac
import json
import os
import socket
import struct
import sys
import time

from cryptography.hazmat.primitives.ciphers.aead import AESGCM

VERSION = 177074
HEADER = struct.Struct("<iiq")
CHALLENGE = 19
PROOF = 20
NODE_CHALLENGE = 21
NODE_PROOF = 22
PROOF_CONTEXT = b"Norvex worker-node controller proof 2"
NODE_PROOF_CONTEXT = b"Norvex worker-node node proof 1"
TO_NODE_CONTEXT = b"Norvex worker-node session controller to node 1"
TO_CONTROLLER_CONTEXT = b"Norvex worker-node session node to controller 1"
SEGMENT = 4096
TAG = 16
UPLOAD_HEAD = 2056
KEY = b""
LAST_PROOF = b""


class Session:
    """The sealing of one proven connection."""

    def __init__(self, node_nonce, client_nonce):
        self.send_key = AESGCM(hmac.new(KEY, TO_NODE_CONTEXT + node_nonce + client_nonce, hashlib.sha256).digest())
        self.recv_key = AESGCM(hmac.new(KEY, TO_CONTROLLER_CONTEXT + node_nonce + client_nonce,
                                        hashlib.sha256).digest())
        self.sent = 0
        self.received = 0

    @staticmethod
    def segments(length, head):
        """The sizes of the segments of a payload of length bytes."""
        sizes = []
        rest = length
        if head and length >= head:
            sizes.append(head)
            rest -= head
        elif length == 0:
            return [0]
        while rest > 0:
            sizes.append(min(rest, SEGMENT))
            rest -= sizes[-1]
        return sizes

    def seal_header(self, action, length, head=0):
        sizes = self.segments(length, head)
        return HEADER.pack(VERSION, action, length + TAG * len(sizes)), sizes

    def seal_segment(self, header, plain):
        nonce = struct.pack("<Iq", 0, self.sent)
        self.sent += 1
        return self.send_key.encrypt(nonce, plain, header)

    def seal(self, action, payload=b"", head=0):
        header, sizes = self.seal_header(action, len(payload), head)
        out = header
        at = 0
        for size in sizes:
            out += self.seal_segment(header, payload[at:at + size])
            at += size
        return out

    def seal_stream(self, data):
        """Seals each whole clear message of data; from the first one that is not (a foreign
        version, a bad or short length) the rest goes out as it is."""
        out = b""
        while len(data) >= HEADER.size:
            version, action, length = HEADER.unpack_from(data)
            if version != VERSION or length < 0 or len(data) - HEADER.size < length:
                break
            out += self.seal(action, data[HEADER.size:HEADER.size + length])
            data = data[HEADER.size + length:]
        return out + data

    def open(self, head, body):
        """The payload of a sealed reply; None when it does not authenticate."""
        plain = b""
        at = 0
        while True:
            size = min(len(body) - at, SEGMENT + TAG)
            nonce = struct.pack("<Iq", 0, self.received)
            self.received += 1
            try:
                plain += self.recv_key.decrypt(nonce, body[at:at + size], head)
            except Exception:
                return None
            at += size
            if at >= len(body):
                return plain


SESSION = None


def text_field(raw):
    return raw.split(b"\0", 1)[0].decode("utf-8", "replace")


def connect(port, bind=None):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    if bind:
        s.bind((bind, 0))
    s.settimeout(10)
    s.connect(("127.0.0.1", port))
    return s


def recv_exact(s, n):
    data = b""
    while len(data) < n:
        chunk = s.recv(n - len(data))
        if not chunk:
            return None
        data += chunk
    return data


def recv_message(s, wait=10.0, session=None):
    """One whole reply: (action, payload); None when the node closed or sent nothing in time."""
    s.settimeout(wait)
    try:
        head = recv_exact(s, HEADER.size)
        if head is None:
            return None
        version, action, length = HEADER.unpack(head)
        assert version == VERSION, version
        payload = recv_exact(s, length) if length else b""
        if session is not None:
            payload = session.open(head, payload)
            assert payload is not None, "a reply that does not authenticate"
        return (action, payload)
    except socket.timeout:
        return "timeout"
    except ConnectionResetError:
        return None


def message(action, payload=b"", version=VERSION, length=None):
    return HEADER.pack(version, action, len(payload) if length is None else length) + payload


def open_connection(s, cmd):
    """Reads the node's challenge and sends the proof the command asks for; False when the node
    sent no challenge. With the key's proof the connection is sealed from then on (SESSION)."""
    global LAST_PROOF, SESSION
    SESSION = None
    auth = cmd.get("auth", "key")
    if auth == "none":
        return True
    # The client's nonce leaves as soon as the connection stands, before the node's challenge is read.
    client_nonce = os.urandom(32)
    s.sendall(message(NODE_CHALLENGE, client_nonce))
    challenge = recv_message(s)
    if challenge in (None, "timeout") or challenge[0] != CHALLENGE or len(challenge[1]) != 32:
        return False
    node_nonce = challenge[1]
    if auth == "nonce-only":
        return True
    node_proof = recv_message(s)
    expected = hmac.new(KEY, NODE_PROOF_CONTEXT + client_nonce + node_nonce, hashlib.sha256).digest()
    if node_proof in (None, "timeout") or node_proof[0] != NODE_PROOF or node_proof[1] != expected:
        return False
    key = bytes(b ^ 0xFF for b in KEY) if auth == "wrong" else KEY
    proof = hmac.new(key, PROOF_CONTEXT + node_nonce + client_nonce, hashlib.sha256).digest()
    if auth == "replay":
        proof = LAST_PROOF
    LAST_PROOF = proof
    s.sendall(message(PROOF, proof))
    if auth == "key":
        SESSION = Session(node_nonce, client_nonce)
    return True


def decode(action, payload):
    out = {"action": action, "length": len(payload)}
    if action == 1:
        dev, device, memory, version, disk = struct.unpack("<i128s128s128s128s", payload)
        out.update(deviceIndex=dev, device=text_field(device), memory=text_field(memory),
                   version=text_field(version), diskUsage=text_field(disk))
    elif action == 4:
        count, is_root, path = struct.unpack_from("<ii1024s", payload)
        entries = []
        for i in range(count):
            name, size, is_folder = struct.unpack_from("<400sdi4x", payload, 1032 + 416 * i)
            entries.append([text_field(name), size, is_folder])
        out.update(count=count, isRoot=is_root, path=text_field(path), entries=entries)
    elif action == 6:
        out.update(byte=payload[0])
    elif action == 8:
        out.update(text=payload.decode("utf-8", "replace"))
    elif action in (10, 14):
        a, b = struct.unpack("<ii", payload)
        out.update(first=a, second=b)
    elif action == 16:
        (count,) = struct.unpack_from("<i", payload)
        dets = []
        for i in range(count):
            x0, y0, x1, y1, score, peak, x, y, flag = struct.unpack_from("<dddddh2xiih2x", payload, 4 + 56 * i)
            dets.append([x0, y0, x1, y1, score, peak, x, y, flag])
        out.update(count=count, detections=dets)
    return out


def compute_payload(cmd):
    config = bytearray(168)
    struct.pack_into("<i", config, 8, cmd.get("granularity", 67))
    struct.pack_into("<d", config, 32, cmd.get("minImageShift", 1.0))
    struct.pack_into("<i", config, 116, cmd.get("threads", 1))
    times = cmd.get("times", [])
    shares = [0] * 100
    shares[0] = 10000
    block = bytes(config) + struct.pack("<HH100Hiiii4x", cmd.get("threshold", 1200), cmd.get("minThreshold", 800),
                                        *shares, cmd.get("sensitivity", 3), cmd.get("imageCount", len(times)),
                                        cmd.get("nodeCount", 1), cmd.get("jobIndex", 0))
    assert len(block) == 392
    return block + struct.pack("<%dd" % len(times), *times)


def request_bytes(cmd):
    op = cmd["op"]
    if op == "ping":
        return message(0)
    if op == "restart":
        return message(2)
    if op == "view":
        if "folder" in cmd:
            return message(3, cmd["folder"].encode() + b"\0")
        return message(3)
    if op == "delete":
        name = cmd["name"].encode()
        return message(5, struct.pack("<i1024s", cmd.get("isFolder", 0), name))
    if op == "viewlog":
        return message(7)
    if op == "status":
        times = cmd.get("times", [])
        return message(9, struct.pack("<ii%dd" % len(times), cmd["sub"], len(times), *times))
    if op == "compute":
        return message(13, compute_payload(cmd))
    if op == "download":
        return message(15)
    if op == "clean":
        return message(17)
    if op == "raw":
        return bytes.fromhex(cmd["hex"])
    raise ValueError(op)


def upload(port, cmd):
    s = connect(port, cmd.get("bind"))
    open_connection(s, cmd)
    replies = []
    for f in cmd["files"]:
        with open(f["path"], "rb") as fh:
            size = os.fstat(fh.fileno()).st_size
            head = struct.pack("<1024s1024sii", cmd["dataset"].encode(), f["name"].encode(), size, f["index"])
            header, sizes = SESSION.seal_header(11, len(head) + size, UPLOAD_HEAD)
            s.sendall(header + SESSION.seal_segment(header, head))
            for part in sizes[1:]:
                s.sendall(SESSION.seal_segment(header, fh.read(part)))
        reply = recv_message(s, session=SESSION)
        replies.append(None if reply in (None, "timeout") else decode(*reply))
    s.close()
    return {"replies": replies}


def exchange(port, cmd):
    if cmd["op"] == "upload":
        return upload(port, cmd)
    try:
        s = connect(port, cmd.get("bind"))
    except OSError as e:
        return {"replies": [], "closed": True, "connectError": str(e)}
    if not open_connection(s, cmd):
        s.close()
        return {"replies": [], "closed": True, "noChallenge": True}
    data = request_bytes(cmd) * cmd.get("repeat", 1)
    if SESSION is not None:
        data = SESSION.seal_stream(data)
    try:
        if cmd.get("segmented"):
            for i in range(len(data)):
                s.send(data[i:i + 1])
                time.sleep(0.002)
        else:
            s.sendall(data)
    except OSError as e:
        return {"replies": [], "closed": True, "sendError": str(e)}
    replies = []
    closed = False
    while len(replies) < cmd.get("expect", 1):
        reply = recv_message(s, cmd.get("wait", 10.0), SESSION)
        if reply is None:
            closed = True
            break
        if reply == "timeout":
            break
        if reply[0] not in (CHALLENGE, NODE_PROOF):
            replies.append(decode(*reply))
    if not closed and cmd.get("probeClose"):
        # Whether the node closed the connection: a closed one reads end-of-file at once.
        s.settimeout(cmd.get("wait", 10.0))
        try:
            closed = s.recv(1) == b""
        except socket.timeout:
            closed = False
        except ConnectionResetError:
            closed = True
    s.close()
    return {"replies": replies, "closed": closed}


def main():
    global KEY
    port = int(sys.argv[1])
    commands = json.loads(sys.argv[2])
    with open(sys.argv[3], "rb") as fh:
        KEY = fh.read()
    results = [exchange(port, cmd) for cmd in commands]
    print(json.dumps(results))


if __name__ == "__main__":
    main()
