#!/usr/bin/env python3
"""Writes worst-case inputs for each reader of outside input, at 100 kB, 1 MB and 4 MB, into the
folder given (default build-release/hostile-inputs). One file per case and size:
<reader>.<case>.<size>, where <reader> is the measure_reader argument. The inputs are made from
the files in tests/fixtures and a fixed random seed, so the same run makes the same files."""

import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURES = os.path.join(ROOT, "tests", "fixtures")
SIZES = {"100k": 100_000, "1M": 1_000_000, "4M": 4_000_000}


def fixture(name):
    with open(os.path.join(FIXTURES, name), "rb") as f:
        return f.read()


def repeat_to(size, head, make_piece):
    """head, then pieces made from a running number until the text reaches size bytes."""
    parts = [head]
    length = len(head)
    n = 0
    while length < size:
        piece = make_piece(n)
        parts.append(piece)
        length += len(piece)
        n += 1
    return b"".join(parts)[:size]


def random_bytes(size):
    return random.Random(size).randbytes(size)


def system_header():
    lines = fixture("fire.rsf").split(b"\n")
    return b"\n".join(lines[:8]) + b"\n"


CHANNEL = (b'[C-CHAN],%d,"%d.%04d","Channel %d","FM","","","Off","","Off","","Off","","","","",'
           b'"","Off","","All","","","Off","On","Off","Auto","Off","","","","",""\r\n')


def system_channels(size):
    # Banks of ten channels each, as many as fit: the node count a file of this size reaches.
    def group(n):
        bank = b"[C-BANK],%d,Bank %d,1,0,00000000N,000000000W,1,0\r\n" % (n % 20, n)
        return bank + b"".join(CHANNEL % (c + 1, 150 + n % 700, c, c) for c in range(10))
    return repeat_to(size, system_header(), group)


def system_high_rows(size):
    # Each bank holds one channel numbered 9999: the rows in between must cost nothing.
    def group(n):
        bank = b"[C-BANK],%d,Bank %d,1,0,00000000N,000000000W,1,0\r\n" % (n % 20, n)
        return bank + CHANNEL % (9999, 155, 0, n)
    return repeat_to(size, system_header(), group)


def write_system_files(folder, count):
    """count small system files beside the profiles: sys0000.rsf ..."""
    text = fixture("fire.rsf")
    for n in range(count):
        path = os.path.join(folder, "sys%04d.rsf" % n)
        if not os.path.exists(path):
            with open(path, "wb") as f:
                f.write(text)


PROFILE_HEAD = b"ZEDOZ PRF V1.00\r\n"

CASES = {
    # A profile that lists one file again and again.
    ("profile", "same_file"): lambda size: repeat_to(size, PROFILE_HEAD, lambda n: b"sys0000.rsf\r\n"),
    # As many spellings of one file as fit.
    ("profile", "spellings"): lambda size: repeat_to(
        size, PROFILE_HEAD, lambda n: b"./" * (n % 50) + b"sys0000.rsf\r\n"),
    # Hundreds of real files, listed round and round.
    ("profile", "many_files"): lambda size: repeat_to(
        size, PROFILE_HEAD, lambda n: b"sys%04d.rsf\r\n" % (n % 998)),
    # Every entry a different missing file.
    ("profile", "missing"): lambda size: repeat_to(
        size, PROFILE_HEAD, lambda n: b"missing%07d.rsf\r\n" % n),
    ("profile", "random"): lambda size: PROFILE_HEAD + random_bytes(size - len(PROFILE_HEAD)),
    ("system_file", "channels"): system_channels,
    ("system_file", "high_rows"): system_high_rows,
    ("system_file", "random"): random_bytes,
    # Quoted fields on one long line.
    ("src_txt", "quoted_line"): lambda size: repeat_to(size, b"", lambda n: b'"%d",' % n),
    ("src_txt", "presets"): lambda size: repeat_to(
        size, b"", lambda n: b'"%d.0000","%d.5000","Range %d"\r\n' % (30 + n % 900, 30 + n % 900, n)),
    ("src_txt", "random"): random_bytes,
    ("paste", "line_breaks"): lambda size: b"\n" * size,
    ("paste", "tabs"): lambda size: b"\t" * size,
    ("paste", "cells"): lambda size: repeat_to(
        size, b"", lambda n: b"%d.%04d\tTag %d\tFM\r\n" % (150 + n % 700, n % 10000, n)),
    ("paste_line", "cells"): lambda size: repeat_to(
        size, b"", lambda n: b"%d\t%d.%04d\tTag %d\tFM\r\n" % (n, 150 + n % 700, n % 10000, n)),
    ("paste", "random"): random_bytes,
    # Every value a different frequency.
    ("paste_frequencies", "distinct"): lambda size: repeat_to(
        size, b"", lambda n: b"%d.%04d " % (30 + n // 10000 % 900, n % 10000)),
    # Every value a malformed number.
    ("paste_frequencies", "malformed"): lambda size: repeat_to(
        size, b"", lambda n: b"1.%d.5 " % n),
    ("paste_frequencies", "random"): random_bytes,
    ("cell_rules", "digits"): lambda size: repeat_to(size, b"", lambda n: b"1234567890."),
    ("cell_rules", "random"): random_bytes,
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build-release", "hostile-inputs")
    os.makedirs(folder, exist_ok=True)
    write_system_files(folder, 998)
    for (reader, case), make in CASES.items():
        for label, size in SIZES.items():
            path = os.path.join(folder, "%s.%s.%s" % (reader, case, label))
            with open(path, "wb") as f:
                f.write(make(size))
    print(folder)


if __name__ == "__main__":
    main()
