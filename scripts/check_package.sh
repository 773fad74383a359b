#!/usr/bin/env bash
# Checks the game box as a desktop user gets it, without root, from one release build of a copy
# of the source tree:
#  1. makes the build's Debian package and validates it with lintian (no error, and a manual
#     page), and its menu entry and AppStream record (the entry's name is the window's title);
#  2. installs the same build under a temporary prefix;
#  3. moves the copy, with its build, away, so that nothing can lean on the tree it came from, then
#     runs the package's binary unpacked into a temporary root and the installed one headless: each
#     must start and draw the hall (a screenshot that is a drawn picture), and the installed one
#     plays a game to its end.
# Everything is made in a temporary folder, removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
work=$(mktemp -d "${TMPDIR:-/tmp}/gamebox-package-XXXXXX")
trap 'rm -rf "$work"' EXIT

app_id=$(sed -n 's/^set(GB_APP_ID "\(.*\)")$/\1/p' CMakeLists.txt)
[ -n "$app_id" ] || { echo "no GB_APP_ID in CMakeLists.txt" >&2; exit 1; }

fail() { echo "package check: $*" >&2; exit 1; }

# Lays out what an installed prefix must hold.
check_layout() {
  local p=$1
  [ -x "$p/games/gamebox" ] || fail "no $p/games/gamebox"
  for f in res ver Cfg/UnLockedGameCfg Languages/Chinese.xml l10n/languages.json Sounds/sounds.json; do
    [ -f "$p/share/gamebox/$f" ] || fail "no $p/share/gamebox/$f"
  done
  # Every file of the build's generated assets is installed with the packed ones.
  (cd "$2" && find . -type f) | while read -r f; do
    [ -f "$p/share/gamebox/$f" ] || fail "generated $f is not installed"
  done
  for size in 48 128 256; do
    [ -f "$p/share/icons/hicolor/${size}x${size}/apps/$app_id.png" ] || fail "no ${size} px icon"
  done
  [ -f "$p/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no scalable icon"
  [ -f "$p/share/applications/$app_id.desktop" ] || fail "no desktop entry"
  [ -f "$p/share/metainfo/$app_id.metainfo.xml" ] || fail "no AppStream record"
  [ -f "$p/share/man/man6/gamebox.6.gz" ] || fail "no manual page"
  for f in copyright changelog.gz; do
    [ -f "$p/share/doc/gamebox/$f" ] || fail "no $p/share/doc/gamebox/$f"
  done
}

# Runs an installed binary headless: $1 binary, $2 name of the run, then its own options.
run() {
  local bin=$1 name=$2
  shift 2
  mkdir -p "$work/$name"
  "$bin" --headless --seed 1 --data-dir "$work/$name/data" --trace "$work/$name/trace.jsonl" \
    --screenshot "$work/$name/shot.png" "$@" >"$work/$name/out.txt" 2>&1 \
    || { cat "$work/$name/out.txt" >&2; fail "$name: the binary failed"; }
  python3 scripts/png_drawn.py "$work/$name/shot.png" || fail "$name: the screenshot is not a drawn picture"
}

# The trace of a run has this scene loaded.
loaded() { grep -q "\"event\":\"scene_loaded\".*\"scene\":\"$2\"" "$work/$1/trace.jsonl" || fail "$1: scene $2 never loaded"; }

echo "== a release build of a copy of the source tree"
copy=$work/src
mkdir "$copy"
tar -C "$src" --exclude=./.git --exclude=./build --exclude='./build-*' -cf - . | tar -C "$copy" -xf -
# The build folder sits where the release preset's does, so a compiler cache finds the same
# relative paths as for a release build of the tree itself.
build=$copy/build/release
export CCACHE_BASEDIR=$copy
cmake -S "$copy" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGB_TESTS=OFF -DGB_BENCH=OFF >/dev/null
cmake --build "$build"

echo "== the Debian package"
(cd "$build" && cpack -G DEB)
deb=$work/$(basename "$(ls "$build"/package/*.deb)")
cp "$build"/package/*.deb "$deb"
dpkg-deb --info "$deb"
dpkg-deb --field "$deb" Section | grep -qx games || fail "the package's section is not games"
dpkg-deb --field "$deb" Depends | grep -q libsdl2-2.0-0 || fail "the package's libraries were not found by shlibdeps"
root=$work/root
dpkg-deb -x "$deb" "$root"
check_layout "$root/usr" "$build/assets"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml"
# Debian's checker finds no error, and the package has its manual page. (Its warnings and notes
# are printed; a maintainer's placeholder address, for one, is named there.)
command -v lintian >/dev/null || bash scripts/setup.sh
# It keeps its own scratch files (an ELF index among them) in the temporary folder and does not
# always remove them, so it gets one inside ours.
mkdir -p "$work/lintian-tmp"
TMPDIR="$work/lintian-tmp" lintian --fail-on error --tag-display-limit 0 "$deb" | tee "$work/lintian.txt" || fail "lintian found errors in the package"
if grep -E ' no-manual-page| no-copyright-file| no-changelog' "$work/lintian.txt"; then fail "lintian: see above"; fi
# The menu entry, the AppStream record and the window's title (which --help heads) spell the
# program's name alike, in Chinese, English and Vietnamese.
name=$(sed -n 's/^Name=//p' "$root/usr/share/applications/$app_id.desktop")
"$root/usr/games/gamebox" --help | head -n 1 | grep -q "^$name:" || fail "the window's title is not the entry's name $name"
grep -q "<name>$name</name>" "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "the AppStream name is not $name"
for lang in zh_CN vi; do
  grep -q "^Name\[$lang\]=" "$root/usr/share/applications/$app_id.desktop" || fail "no $lang name in the menu entry"
  grep -q "^Comment\[$lang\]=" "$root/usr/share/applications/$app_id.desktop" || fail "no $lang comment in the menu entry"
  for tag in name summary p; do
    grep -q "<$tag xml:lang=\"$lang\">" "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "no $lang $tag in the AppStream record"
  done
done

echo "== the same build installed under a prefix"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
outside=$(grep -v "^$prefix/" "$build/install_manifest.txt" || true)
[ -z "$outside" ] || fail "installed outside the prefix: $outside"
check_layout "$prefix" "$build/assets"

echo "== both run with the source tree and its build gone"
mv "$copy" "$work/src-moved-away"
run "$root/usr/games/gamebox" deb-hall --frames 300
loaded deb-hall Hall
run "$prefix/games/gamebox" moved-hall --frames 300
loaded moved-hall Hall
# A game of the tower played to its end (a tap every 40 frames until a block misses), with a
# picture of it under way.
{
  for frame in $(seq 60 40 1500); do echo "{\"frame\":$frame,\"tap\":[360,640]}"; done
  echo "{\"frame\":150,\"screenshot\":\"$work/tower-playing.png\"}"
} >"$work/taps.jsonl"
run "$prefix/games/gamebox" moved-tower --scene Tower --frames 1600 --script "$work/taps.jsonl"
loaded moved-tower Tower
python3 scripts/png_drawn.py "$work/tower-playing.png" || fail "moved-tower: the game under way is not drawn"
grep -q '"event":"tower_game_over"' "$work/moved-tower/trace.jsonl" || fail "moved-tower: the game never ended"

# A file the binary looks for and does not find is logged; none may be missing.
if grep -h '"event":"log"' "$work"/*/trace.jsonl | grep -Ei 'not found|no such|cannot (open|read)|missing'; then
  fail "an installed binary missed a file"
fi
echo "package check: passed"
