#!/usr/bin/env python3
"""Writes a made-up element file shaped like today's public catalogue, for the
pictures of the whole database: about 25 000 objects in the shells where real
ones fly - constellation shells at 53 and 70 degrees, sun-synchronous orbits
near 98 degrees, the space-station orbit, navigation satellites at 20 200 km,
the geosynchronous belt with its slowly drifting inclinations, transfer and
Molniya orbits. No object is real; the epochs are on EPOCH (YYDDD.DDDDDDDD).

Usage: tools/make_demo_catalogue.py EPOCH [COUNT] > catalogue.tle
"""
import math
import random
import sys

MU = 398600.4418  # km^3/s^2
EARTH_RADIUS = 6378.135


def mean_motion(perigee_km, apogee_km):
    a = EARTH_RADIUS + (perigee_km + apogee_km) / 2.0
    return 86400.0 / (2.0 * math.pi * math.sqrt(a ** 3 / MU))


def eccentricity(perigee_km, apogee_km):
    rp, ra = EARTH_RADIUS + perigee_km, EARTH_RADIUS + apogee_km
    return (ra - rp) / (ra + rp)


def checksum(line):
    return sum(int(c) if c.isdigit() else (1 if c == "-" else 0) for c in line[:68]) % 10


def alpha5(number):
    if number < 100000:
        return "%05d" % number
    letters = "ABCDEFGHJKLMNPQRSTUVWXYZ"
    return letters[number // 10000 - 10] + "%04d" % (number % 10000)


def element_lines(number, epoch, incl, raan, ecc, argp, anomaly, motion, bstar):
    mantissa, exponent = 0, 0
    if bstar > 0:
        exponent = math.floor(math.log10(bstar)) + 1
        mantissa = round(bstar / 10 ** exponent * 100000)
    line1 = "1 %sU 26001A   %s  .00000000  00000+0  %05d%+d 0  999" % (
        alpha5(number), epoch, mantissa, exponent)
    line2 = "2 %s %8.4f %8.4f %07d %8.4f %8.4f %11.8f%5d" % (
        alpha5(number), incl, raan % 360.0, min(9999999, int(ecc * 1e7)), argp % 360.0, anomaly % 360.0, motion, 1)
    line1, line2 = line1[:68].ljust(68), line2[:68].ljust(68)
    return line1 + str(checksum(line1)), line2 + str(checksum(line2))


def objects(count, rng):
    # (share, name, perigee km, apogee km, inclination, spread of inclination)
    kinds = [
        (0.50, "SHELL", 540, 560, 53.0, 0.2),
        (0.08, "POLAR SHELL", 560, 580, 70.0, 0.2),
        (0.20, "SSO", 450, 850, 97.8, 0.6),
        (0.06, "DEBRIS", 600, 1200, 82.0, 18.0),
        (0.02, "STATION", 410, 425, 51.6, 0.05),
        (0.03, "NAV", 19100, 23200, 55.0, 2.0),
        (0.05, "GEO", 35780, 35795, 0.0, 8.0),
        (0.04, "GTO", 300, 35800, 20.0, 8.0),
        (0.02, "MOLNIYA", 600, 39700, 63.4, 0.5),
    ]
    number = 100000  # Alpha-5 numbers, clear of every real satellite's
    for share, name, perigee, apogee, incl, spread in kinds:
        for i in range(int(count * share)):
            p = rng.uniform(perigee, (perigee + apogee) / 2 if name in ("SSO", "DEBRIS") else perigee)
            a = rng.uniform(p, apogee)
            inc = abs(incl + rng.gauss(0.0, spread))
            yield ("%s %d" % (name, i + 1), number, inc, rng.uniform(0, 360), eccentricity(p, a),
                   270.0 if name == "MOLNIYA" else rng.uniform(0, 360), rng.uniform(0, 360), mean_motion(p, a),
                   1e-4 if p < 700 else 0.0)
            number += 1


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    epoch = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 25000
    rng = random.Random(2026)
    out = []
    for name, number, incl, raan, ecc, argp, anomaly, motion, bstar in objects(count, rng):
        line1, line2 = element_lines(number, epoch, incl, raan, ecc, argp, anomaly, motion, bstar)
        out.append("%s\n%s\n%s\n" % (name, line1, line2))
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
