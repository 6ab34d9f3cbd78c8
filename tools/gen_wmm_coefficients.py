#!/usr/bin/env python3
"""Writes engine/wmm2000_coefficients.cpp from a World Magnetic Model .COF file.

The program carries the coefficients compiled in, so it reads nothing at run
time. To regenerate after changing the coefficient file, from the repo root:

    python3 tools/gen_wmm_coefficients.py tools/data/WMM2000.COF > engine/wmm2000_coefficients.cpp

The .COF format: a header line "epoch  model-name  date", then one line per
(n, m) with n, m, g, h, g-dot, h-dot (nT and nT per year), ended by a line of 9s.
"""
import sys

MAX_DEGREE = 12


def read_cof(path):
    with open(path) as f:
        lines = f.read().splitlines()
    header = lines[0].split()
    epoch = float(header[0])
    name = header[1]
    tables = {k: [[0.0] * (MAX_DEGREE + 1) for _ in range(MAX_DEGREE + 1)] for k in ("g", "h", "gDot", "hDot")}
    seen = set()
    for line in lines[1:]:
        fields = line.split()
        if not fields or fields[0].startswith("9999"):
            break
        n, m = int(fields[0]), int(fields[1])
        if not (1 <= n <= MAX_DEGREE and 0 <= m <= n):
            sys.exit(f"bad degree/order {n} {m} in {path}")
        for key, text in zip(("g", "h", "gDot", "hDot"), fields[2:6]):
            tables[key][n][m] = float(text)
        seen.add((n, m))
    expected = {(n, m) for n in range(1, MAX_DEGREE + 1) for m in range(n + 1)}
    if seen != expected:
        sys.exit(f"{path}: missing coefficients {sorted(expected - seen)}")
    return epoch, name, tables


def table_text(rows):
    out = []
    for row in rows:
        out.append("        {" + ", ".join(repr(v) for v in row) + "},")
    return "\n".join(out)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_wmm_coefficients.py FILE.COF > engine/wmm2000_coefficients.cpp")
    epoch, name, tables = read_cof(sys.argv[1])
    print(f"// Generated from tools/data/WMM2000.COF ({name}); do not edit. Regenerate with")
    print("//   python3 tools/gen_wmm_coefficients.py tools/data/WMM2000.COF > engine/wmm2000_coefficients.cpp")
    print('#include "engine/wmm2000_coefficients.h"')
    print()
    print("namespace orbilo {")
    print()
    print("const MagneticCoefficients kWmm2000 = {")
    print(f"    {epoch!r},")
    for key in ("g", "h", "gDot", "hDot"):
        print(f"    {{  // {key}[n][m]")
        print(table_text(tables[key]))
        print("    },")
    print("};")
    print()
    print("}  // namespace orbilo")


if __name__ == "__main__":
    main()
