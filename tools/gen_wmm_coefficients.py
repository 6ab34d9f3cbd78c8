#!/usr/bin/env python3
"""Writes engine/wmmYYYY_coefficients.cpp from a World Magnetic Model .COF file.

The program carries the coefficients of every model compiled in, so it reads
nothing at run time. To regenerate after changing a coefficient file, from the
repo root:

    python3 tools/gen_wmm_coefficients.py tools/data/WMM2025.COF > engine/wmm2025_coefficients.cpp

or all of them at once:

    for f in tools/data/WMM*.COF; do
        y=$(basename "$f" .COF | tr -dc 0-9)
        python3 tools/gen_wmm_coefficients.py "$f" > "engine/wmm${y}_coefficients.cpp"
    done

The .COF format: a header line "epoch  model-name  date", then one line per
(n, m) with n, m, g, h, g-dot, h-dot (nT and nT per year), ended by a line of 9s.
The record is named kWmm<epoch year>; the model's name is the header's with
its hyphen dropped ("WMM-2015v2" becomes "WMM2015v2").
"""
import os
import sys

MAX_DEGREE = 12


def read_cof(path):
    with open(path) as f:
        lines = f.read().splitlines()
    header = lines[0].split()
    epoch = float(header[0])
    name = header[1].replace("-", "")
    if epoch != int(epoch):
        sys.exit(f"{path}: epoch {epoch} is not a whole year")
    tables = {k: [[0.0] * (MAX_DEGREE + 1) for _ in range(MAX_DEGREE + 1)] for k in ("g", "h", "gDot", "hDot")}
    seen = set()
    for line in lines[1:]:
        fields = line.split()
        if not fields or fields[0].startswith("9999"):
            break
        n, m = int(fields[0]), int(fields[1])
        if not (1 <= n <= MAX_DEGREE and 0 <= m <= n) or (n, m) in seen:
            sys.exit(f"bad or repeated degree/order {n} {m} in {path}")
        for key, text in zip(("g", "h", "gDot", "hDot"), fields[2:6]):
            tables[key][n][m] = float(text)
        seen.add((n, m))
    expected = {(n, m) for n in range(1, MAX_DEGREE + 1) for m in range(n + 1)}
    if seen != expected:
        sys.exit(f"{path}: missing coefficients {sorted(expected - seen)}")
    return int(epoch), name, tables


def table_text(rows):
    out = []
    for row in rows:
        out.append("        {" + ", ".join(repr(v) for v in row) + "},")
    return "\n".join(out)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_wmm_coefficients.py tools/data/WMMYYYY.COF > engine/wmmYYYY_coefficients.cpp")
    source = sys.argv[1]
    epoch, name, tables = read_cof(source)
    shown = "tools/data/" + os.path.basename(source)
    target = f"engine/wmm{epoch}_coefficients.cpp"
    print(f"// Generated from {shown} ({name}); do not edit. Regenerate with")
    print(f"//   python3 tools/gen_wmm_coefficients.py {shown} > {target}")
    print('#include "engine/wmm_coefficients.h"')
    print()
    print("namespace orbilo {")
    print()
    print(f"const MagneticCoefficients kWmm{epoch} = {{")
    print(f'    "{name}",')
    print(f"    {epoch},")
    for key in ("g", "h", "gDot", "hDot"):
        print(f"    {{  // {key}[n][m]")
        print(table_text(tables[key]))
        print("    },")
    print("};")
    print()
    print("}  // namespace orbilo")


if __name__ == "__main__":
    main()
