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
    # A lockout list: rows, one line without an end, nothing but line ends.
    ("lls", "rows"): lambda size: repeat_to(size, b"", lambda n: b"False,%08d\r\n" % (n % 10**8)),
    ("lls", "one_line"): lambda size: b"True," + b"0" * (size - 5),
    ("lls", "line_ends"): lambda size: b"\r\n" * (size // 2),
    ("lls", "random"): random_bytes,
    # A configuration file: its keys, keys it does not know, one long value, empty lines.
    ("cgf", "keys"): lambda size: repeat_to(
        size, b"[test]\r\n", lambda n: b"CSSTR%d=%d\r\n" % (n % 10 + 1, n)),
    ("cgf", "unknown_keys"): lambda size: repeat_to(
        size, b"[test]\r\n", lambda n: b"KEY%d=value %d\r\n" % (n, n)),
    ("cgf", "long_value"): lambda size: b"[test]\r\nSAM10=" + b"x" * (size - 15),
    ("cgf", "line_ends"): lambda size: b"[test]" + b"\n" * (size - 6),
    ("cgf", "random"): random_bytes,
    # The service description: deep nesting, open or closed; many operations and messages; one
    # complex type with many elements.
    ("wsdl", "open_nesting"): lambda size: b"<definitions>" + b"<a>" * ((size - 13) // 3),
    ("wsdl", "closed_nesting"): lambda size: (
        b"<definitions>" + b"<a>" * ((size - 40) // 7) + b"</a>" * ((size - 40) // 7)
        + b"</definitions>"),
    ("wsdl", "operations"): lambda size: repeat_to(
        size, b'<definitions targetNamespace="urn:x">',
        lambda n: b'<message name="m%d"/><portType><operation name="o%d"><input message="tns:m%d"/>'
                  b'<output message="tns:m%d"/></operation></portType>' % (n, n, n, n))
        + b"</definitions>",
    ("wsdl", "type_elements"): lambda size: repeat_to(
        size, b'<definitions><types><xsd:schema><xsd:complexType name="t"><xsd:all>',
        lambda n: b'<xsd:element name="e%d" type="xsd:string"/>' % n)
        + b"</xsd:all></xsd:complexType></xsd:schema></types></definitions>",
    ("wsdl", "random"): random_bytes,
    # A web-service answer: deep nesting, many items, one long text.
    ("rr_answer", "open_nesting"): lambda size: b"<e:Envelope><e:Body>" + b"<a>" * ((size - 20) // 3),
    ("rr_answer", "items"): lambda size: repeat_to(
        size, b"<e:Envelope><e:Body><getTrsTalkgroupsResponse><return>",
        lambda n: b"<item><tgDec>%d</tgDec><tgAlpha>T%d</tgAlpha></item>" % (n, n))
        + b"</return></getTrsTalkgroupsResponse></e:Body></e:Envelope>",
    ("rr_answer", "empty_items"): lambda size: repeat_to(
        size, b"<e:Envelope><e:Body><getTrsTalkgroupsResponse><return>", lambda n: b"<i/>")
        + b"</return></getTrsTalkgroupsResponse></e:Body></e:Envelope>",
    ("rr_answer", "random"): random_bytes,
    ("geocode", "results"): lambda size: repeat_to(
        size, b"<GeocodeResponse><status>OK</status>",
        lambda n: b"<result><geometry><location><lat>1.%d</lat><lng>2.%d</lng></location>"
                  b"</geometry></result>" % (n, n)) + b"</GeocodeResponse>",
    ("geocode", "open_nesting"): lambda size: b"<GeocodeResponse>" + b"<a>" * ((size - 17) // 3),
    ("geocode", "random"): random_bytes,
    # A memory file of an older program: huge channel counts, nothing but channel lines.
    ("legacy_memory_file", "counts"): lambda size: repeat_to(
        size, b"ZOR246 MEM V1.00\r\nSYSDATA#,S,,,,,,,,,0\r\n" + b"; reserved\r\n" * 22
        + b"CHCOUNT," + b",".join([b"9999"] * 20) + b"\r\n", lambda n: b"CHN,%d\r\n" % n),
    ("legacy_memory_file", "line_ends"): lambda size: b"ZOR246 MEM V1.00\r\n" + b"\n" * (size - 18),
    ("legacy_memory_file", "random"): random_bytes,
    # The location list: nothing but line ends, one long line.
    ("location_list", "line_ends"): lambda size: b"\r\n" * (size // 2),
    ("location_list", "one_line"): lambda size: b"a" * size,
    ("location_list", "random"): random_bytes,
    # Answers of the scanner: commas, one long field.
    ("scanner_answers", "commas"): lambda size: b"," * size,
    ("scanner_answers", "one_field"): lambda size: b"9" * size,
    ("scanner_answers", "random"): random_bytes,
    ("vc_answers", "commas"): lambda size: b"," * size,
    ("vc_answers", "random"): random_bytes,
    ("table_answers", "commas"): lambda size: b"," * size,
    ("table_answers", "random"): random_bytes,
    ("settings_answers", "commas"): lambda size: b"," * size,
    ("settings_answers", "random"): random_bytes,
    # The band scope's stream: level lines, no line end at all, commas.
    ("scope_csc", "lines"): lambda size: repeat_to(
        size, b"", lambda n: b"CSC,%04d,%08d,1\r" % (n % 1000, 1440000 + (n % 320) * 125)),
    ("scope_csc", "no_line_end"): lambda size: b"CSC," + b"1" * (size - 4),
    ("scope_csc", "commas"): lambda size: b"," * size,
    ("scope_csc", "random"): random_bytes,
    # What the serial link gets: no line end, short lines.
    ("serial_link", "no_line_end"): lambda size: b"x" * size,
    ("serial_link", "short_lines"): lambda size: b"\r" * size,
    ("serial_link", "random"): random_bytes,
    # The virtual control's history file: quoted cells, one long line.
    ("history_log", "cells"): lambda size: repeat_to(
        size, b"", lambda n: b",".join([b'"%d"' % n] * 13) + b"\r\n"),
    ("history_log", "quotes"): lambda size: b'"' * size,
    ("history_log", "random"): random_bytes,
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
