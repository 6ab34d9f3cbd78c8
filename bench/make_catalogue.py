#!/usr/bin/env python3
"""Writes a made-up element file of COUNT low-orbit satellites, spread over
inclination, node and anomaly, with epochs on EPOCH (YYDDD.DDDDDDDD).

Usage: bench/make_catalogue.py COUNT EPOCH > catalogue.tle
"""
import random
import sys


def checksum(line):
    return sum(int(c) if c.isdigit() else (1 if c == "-" else 0) for c in line[:68]) % 10


def satellite(number, epoch, rng):
    incl = rng.uniform(45.0, 99.0)
    raan = rng.uniform(0.0, 360.0)
    ecc = rng.uniform(0.0001, 0.01)
    argp = rng.uniform(0.0, 360.0)
    anomaly = rng.uniform(0.0, 360.0)
    motion = rng.uniform(13.5, 15.6)
    line1 = "1 %05dU 20%03dA   %s  .00001000  00000-0  50000-4 0  999" % (number, number % 1000, epoch)
    line2 = "2 %05d %8.4f %8.4f %07d %8.4f %8.4f %11.8f%5d" % (
        number, incl, raan, int(ecc * 1e7), argp, anomaly, motion, 1000)
    line1 = line1[:68].ljust(68)
    line2 = line2[:68].ljust(68)
    return "SAT %05d\n%s%d\n%s%d\n" % (number, line1, checksum(line1), line2, checksum(line2))


def main():
    count, epoch = int(sys.argv[1]), sys.argv[2]
    rng = random.Random(20261110)
    sys.stdout.write("".join(satellite(n, epoch, rng) for n in range(10001, 10001 + count)))


if __name__ == "__main__":
    main()
