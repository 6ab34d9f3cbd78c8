#!/usr/bin/env python3
"""Writes a preferences file (obPrefs.dat, version 7) with the program's
defaults, for the demonstration data of the pictures: with --all-passes the
pass search lists every pass, not only the visible ones; the pass window is
the day from FROM (UTC, YYYY-MM-DDTHH:MM:SS).

Usage: tools/make_demo_prefs.py FROM [--all-passes] > obPrefs.dat
"""
import datetime
import struct
import sys


def julian(text):
    moment = datetime.datetime.strptime(text, "%Y-%m-%dT%H:%M:%S")
    return 2440587.5 + (moment - datetime.datetime(1970, 1, 1)).total_seconds() / 86400.0


def prefs(start, all_passes):
    # The record as store/prefs.h lays it out, little-endian, behind the file's version word.
    return struct.pack(
        "<h" "h2xiiiiiiiiii4x" "ddd" "iiiii4x" "d" "i4x" "d" "8s8s" "h2xi",
        7,                      # the file's version
        7, 1, 0, 1, 2, 1, 0, 1, 0, 0, 1,  # version .. skyTrackCurrentOnly
        start, start + 1.0, 0.17453292,  # passFrom, passThru, minCulmination
        0 if all_passes else 1, 2, 1, 0, 0,  # passSearch, twilight, alwaysClearPasses, reserved3, sysTzMode
        0.0,                    # sysTzOffset
        1,                      # dispTzMode
        0.0,                    # dispTzOffset
        b"", b"",               # reserved4, reserved5
        0, 0)                   # curLocation, xButton


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    data = prefs(julian(sys.argv[1]), "--all-passes" in sys.argv[2:])
    assert len(data) == 2 + 144
    sys.stdout.buffer.write(data)


if __name__ == "__main__":
    main()
