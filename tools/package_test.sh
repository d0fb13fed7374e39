#!/usr/bin/env bash
# CI stage after the sanitizers: builds the Debian package from a clean copy of the tree (no build/ reused,
# no network where the machine lets us cut it), checks what the .deb holds, runs lintian, appstreamcli and
# desktop-file-validate on it, and plays every whole-lesson key script with the unpacked programs, from /.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
. tools/setup.sh
# The package's build dependencies, read from debian/control (the first of alternatives, no
# versions; debhelper-compat comes with debhelper), and the checks' tools.
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Za-z-]*:/{s/^Build-Depends://;/^[A-Za-z-]*:/d;p}' debian/control |
  tr ',' '\n' | sed -e 's/|.*//' -e 's/(.*)//' -e 's/\[.*\]//' -e 's/[[:space:]]//g' -e 's/^debhelper-compat$/debhelper/' |
  grep -v '^$' | sort -u | tr '\n' ' ')
lavorel_ensure_packages build-essential dpkg-dev $build_depends lintian appstream desktop-file-utils git

work=$(mktemp -d "${TMPDIR:-/tmp}/lavorel-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The tree as committed, plus any uncommitted change to a tracked file (git stash create makes that
# commit without touching the work tree or the stash list); untracked files and build/ stay out.
snapshot=$(git -c user.name=package-test -c user.email=package-test@localhost stash create 2>/dev/null || true)
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
tree="$work/lavorel-$version"
mkdir -p "$tree"
git archive "${snapshot:-HEAD}" | tar -x -C "$tree"

echo "== dpkg-buildpackage -b -us -uc in a clean copy"
# Without a network namespace where unshare may make one (root, or a kernel that allows it).
offline=()
if unshare -n true 2>/dev/null; then offline=(unshare -n); fi
build_log="$work/build.log"
if ! (cd "$tree" && "${offline[@]}" dpkg-buildpackage -b -us -uc -j"$(nproc)") >"$build_log" 2>&1; then
  tail -n 60 "$build_log" >&2
  echo "the package build failed (${offline[*]:-with the network})" >&2
  exit 1
fi
if grep -qE "warning: .*\[-W" "$build_log"; then
  grep -E "warning: .*\[-W" "$build_log" >&2
  echo "the package build has compiler warnings" >&2
  exit 1
fi
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
deb="$work/lavorel_${version}_${arch}.deb"
[ -f "$deb" ] || { echo "no $deb after the build" >&2; exit 1; }
echo "built $(basename "$deb") (${offline[*]:-network not cut: unshare -n is not allowed here})"

echo "== What the package holds"
contents="$work/contents.txt"
dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|' > "$contents"
missing=0
for file in /usr/bin/lavorel /usr/bin/lavorel-headless /usr/bin/lavorel-picture \
  /usr/share/lavorel/{world2,gtlakes,miss,hunter,deer,deaddeer,vorel,deadvor,fort}.bgi \
  /usr/share/lavorel/{thunder,crash,bang,blub}.wav /usr/share/lavorel/fr/{world2,gtlakes}.bgi \
  /usr/share/applications/lavorel.desktop /usr/share/icons/hicolor/scalable/apps/lavorel.svg \
  /usr/share/metainfo/org.example.lavorel.metainfo.xml \
  /usr/share/man/man6/lavorel.6.gz /usr/share/man/man1/lavorel-headless.1.gz \
  /usr/share/man/man1/lavorel-picture.1.gz \
  /usr/share/doc/lavorel/copyright /usr/share/doc/lavorel/LICENSE /usr/share/doc/lavorel/NOTICE \
  /usr/share/doc/lavorel/examples/all_right.keys; do
  if ! grep -qxF "$file" "$contents"; then echo "missing from the package: $file" >&2; missing=1; fi
done
# Nothing of the tests, benchmarks or build generators is shipped.
if grep -E '/(test_|bench_)|lavorel-(maps|pictures|sounds)$|/usr/local/|/usr/lib/' "$contents" >&2; then
  echo "the package holds files it should not" >&2
  missing=1
fi
[ "$missing" -eq 0 ] || exit 1
echo "$(grep -vc '/$' "$contents") files, all expected ones present"

echo "== lintian"
# Errors fail the stage; warnings and notes are shown (the package has none but the info tag
# extra-license-file, for LICENSE and NOTICE kept beside the copyright file on purpose).
lint_status=0
lintian --fail-on error --display-info --pedantic "$work/lavorel_${version}_${arch}.changes" >"$work/lintian.txt" 2>&1 ||
  lint_status=$?
grep -v "running with root privileges" "$work/lintian.txt" || true
[ "$lint_status" -eq 0 ] || { echo "lintian reports errors (status $lint_status)" >&2; exit 1; }

echo "== Unpacked (dpkg -x): metadata checks and whole lessons started from /"
root="$work/root"
dpkg -x "$deb" "$root"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.lavorel.metainfo.xml"
desktop-file-validate "$root/usr/share/applications/lavorel.desktop"
# The man pages render without a groff warning.
for page in "$root"/usr/share/man/man*/*.gz; do
  if LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null | grep .; then
    echo "groff warns about $(basename "$page")" >&2
    exit 1
  fi
done

played=0
# The whole-lesson key scripts as the package ships them (tests/lesson/scripts).
for script in "$root"/usr/share/doc/lavorel/examples/*.keys; do
  log="$work/$(basename "$script" .keys).log"
  # A script named *_fr.keys is the French edition's (its yes is O); the others are English.
  lang=en
  case "$script" in *_fr.keys) lang=fr ;; esac
  status=0
  (cd / && "$root/usr/bin/lavorel-headless" --lang "$lang" --keys-file "$script" --log "$log") || status=$?
  if [ "$status" -ne 0 ] || ! tail -n 1 "$log" | grep -q " exit 0$"; then
    echo "$(basename "$script"): the unpacked lavorel-headless ended with status $status" >&2
    exit 1
  fi
  echo "$(basename "$script") ($lang): status 0 after $(grep -c ' scene ' "$log") scenes, $(grep -c ' picture ' "$log") pictures"
  played=$((played + 1))
done
[ "$played" -gt 0 ] || { echo "no whole-lesson key script in the package's examples" >&2; exit 1; }
echo "package: built, $played whole lessons played from the unpacked tree"
