#!/usr/bin/env bash
# Wall time, CPU time and peak memory of orbilo-cli on a made-up catalogue of
# 10 000 low-orbit satellites: passes over 7 days for 1, 2 and all threads,
# and the large outputs of propagate and look.
#
# Usage: bench/scale.sh [ORBILO_CLI] [SATELLITES]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/bin/orbilo-cli}
count=${2:-10000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$here/make_catalogue.py" "$count" 26314.00000000 >"$work/catalogue.tle"

measure() {  # label, command...
  local label=$1
  shift
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" "$@" >/dev/null
  read -r wall user sys peak <"$work/time"
  printf '%-34s wall %6.2f s  cpu %6.2f s  peak %7.1f MiB\n' "$label" "$wall" \
    "$(echo "$user + $sys" | bc)" "$(echo "scale=1; $peak / 1024" | bc)"
}

window=(--lat 40 --lon -75 --from 2026-11-10T00:00:00Z --to 2026-11-17T00:00:00Z)
all=$(nproc)
for threads in 1 2 "$all"; do
  measure "passes --mode all, $threads threads" "$cli" passes "$work/catalogue.tle" "${window[@]}" --mode all --threads "$threads"
  measure "passes (visible), $threads threads" "$cli" passes "$work/catalogue.tle" "${window[@]}" --threads "$threads"
done
# One thread where the tool takes --threads for these (earlier builds ran them on one).
one=()
if "$cli" propagate --help | grep -q -- --threads; then one=(--threads 1); fi
look=(look "$work/catalogue.tle" --lat 40 --lon -75 --from 2026-11-10T00:00:00Z --to 2026-11-11T00:00:00Z --step 900)
measure "propagate, 100 times, 1 thread" "$cli" propagate "$work/catalogue.tle" --tsince 0:10:990 "${one[@]}"
measure "look, 1 day every 15 min, 1 thread" "$cli" "${look[@]}" "${one[@]}"
if [ ${#one[@]} -gt 0 ]; then
  measure "propagate, 100 times, $all threads" "$cli" propagate "$work/catalogue.tle" --tsince 0:10:990
  measure "look, 1 day every 15 min, $all threads" "$cli" "${look[@]}"
fi
