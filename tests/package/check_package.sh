#!/usr/bin/env bash
# Builds the Debian package from a build tree, installs it into a scratch
# root with its own dpkg database, starts the installed program as a
# non-root user and checks that the per-user data files appear, then
# removes the package and checks that nothing of it is left.
set -euo pipefail
# dpkg calls ldconfig and start-stop-daemon, which live in the system folders
# that only root has on its PATH.
export PATH="$PATH:/usr/local/sbin:/usr/sbin:/sbin"
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pkg/orbilo_*.deb)
dpkg-deb -f "$deb" Package Version | grep -q '^Version: 1.3' || fail "package version"

root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkgr=(dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless
       --log=/dev/null --admindir="$root/var/lib/dpkg")
"${dpkgr[@]}" -i "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install"; }

for f in usr/bin/orbilo usr/bin/orbilo-cli usr/share/orbilo/map400.bmp usr/share/orbilo/map1000.bmp \
         usr/share/orbilo/sprsat.bmp usr/share/orbilo/OrbiloRezi.htm usr/share/orbilo/sample.tle \
         usr/share/applications/orbilo.desktop usr/share/icons/hicolor/scalable/apps/orbilo.svg; do
  [ -e "$root/$f" ] || fail "missing $f"
done
for f in usr/share/man/man1/orbilo.1.gz usr/share/man/man1/orbilo-cli.1.gz usr/share/doc/orbilo/copyright; do
  [ -s "$root/$f" ] || fail "missing $f"
done
# The manual pages say what the installed programs' help says.
zcat "$root/usr/share/man/man1/orbilo-cli.1.gz" | grep -qF -- "$("$root/usr/bin/orbilo-cli" passes --help | head -1)" ||
  fail "orbilo-cli.1 out of step with orbilo-cli passes --help"
zcat "$root/usr/share/man/man1/orbilo.1.gz" | grep -qF -- "$("$root/usr/bin/orbilo" --help | sed -n 3p)" ||
  fail "orbilo.1 out of step with orbilo --help"
for program in orbilo orbilo-cli; do
  if readelf -S "$root/usr/bin/$program" | grep -qE '\.(debug_info|symtab)'; then fail "$program is not stripped"; fi
done
"$root/usr/bin/orbilo-cli" --version | grep -q '^orbilo-cli 1.3 ' || fail "orbilo-cli --version"

# The installed program, run by a user who cannot write its folder.
home="$work/home"
mkdir -p "$home"
run=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$home"
  run=(runuser -u nobody --)
fi
"${run[@]}" env -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen \
  "$root/usr/bin/orbilo" --screenshot "$home/shot.png" --ticks 3 --import "$root/usr/share/orbilo/sample.tle" \
  >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "orbilo --screenshot"; }
for f in obPrefs.dat obLocDB.dat obSatDB.dat; do
  [ -s "$home/.local/share/orbilo/$f" ] || { cat "$work/run.log"; fail "no per-user $f"; }
done
[ -s "$home/shot.png" ] || fail "no screenshot"
[ ! -e "$root/usr/bin/obPrefs.dat" ] || fail "data written beside the installed program"

"${dpkgr[@]}" -r orbilo >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "remove"; }
left=$(cd "$root" && find . -path ./var -prune -o -type f -print | head -5)
[ -z "$left" ] || fail "left after removal: $left"
echo "package installs, runs for a non-root user and removes cleanly"
