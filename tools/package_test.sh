#!/usr/bin/env bash
# CI stage: the Debian package checked as Debian checks it. In a clean Debian 12 chroot that holds
# only build-essential and the Build-Depends, the source and binary packages are built with no
# network (the build runs the quick test suite); lintian --pedantic checks both, appstreamcli and
# desktop-file-validate the metadata; in a second fresh chroot the .deb is installed and its
# autopkgtests (debian/tests) run, then it is purged and nothing of it may be left. Last, the
# stage checks itself: with one Build-Depends taken out of debian/control, the clean-room build
# must fail. Each step prints how long it took.
#
# The two base chroots are made with debootstrap from this machine's own apt source and kept in
# LAVOREL_CHROOT_CACHE (default /var/cache/lavorel-package), one pair per date of the machine's
# package lists, and beside them the build base with the Build-Depends installed, one per content
# of debian/control (the same lists and the same control install the same packages). Each run
# works on overlays of them that it throws away. Needs root (chroot, mounts, network namespaces).
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
. tools/setup.sh

if [ "$(id -u)" -ne 0 ]; then
  echo "package_test.sh: the clean-room build needs root (debootstrap, chroot, mounts)" >&2
  exit 1
fi
lavorel_ensure_packages debootstrap dpkg-dev lintian appstream desktop-file-utils git

suite=bookworm
arch=$(dpkg --print-architecture)
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
jobs=$(nproc)
stage_start=$SECONDS

# Runs a step, then prints its time.
step() {
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "   ($name: $((SECONDS - start)) s)"
}

# This machine's Debian mirror: the first URI of its main archive.
host_mirror() {
  local uri
  uri=$(sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | grep -v security | head -n 1)
  [ -n "$uri" ] || uri=$(awk '$1 == "deb" && $0 !~ /security/ { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
  echo "${uri:-http://deb.debian.org/debian}"
}

cache=${LAVOREL_CHROOT_CACHE:-/var/cache/lavorel-package}
# One stage at a time on a machine: stages share the cache of downloaded packages (apt in one
# chroot fails at once while another's apt holds its lock) and each deletes the bases the other
# does not use. The lock is held by flock itself (-o), not by what the stage leaves running.
if [ -z "${LAVOREL_PACKAGE_STAGE_LOCKED:-}" ]; then
  mkdir -p "$cache"
  if ! flock -n "$cache/stage.lock" true; then
    echo "package_test.sh: another package stage is running on this machine: waiting for it" >&2
  fi
  exec env LAVOREL_PACKAGE_STAGE_LOCKED=1 flock -o -w 3600 -E 75 "$cache/stage.lock" "$source_dir/tools/package_test.sh" "$@"
fi
newest_list=$(ls -t /var/lib/apt/lists/*Release 2>/dev/null | head -n 1 || true)
lists_date=$(date -u ${newest_list:+-r "$newest_list"} +%Y%m%d)
bases="$cache/$suite-$lists_date"
mkdir -p "$cache/archives"

work=$(mktemp -d "${TMPDIR:-/tmp}/lavorel-package.XXXXXX")
chroots=()
# Unmounts what mount_system and new_chroot mounted in a chroot.
unmount_chroot() {
  local root=$1 mount
  for mount in dev/pts dev/shm proc var/cache/apt/archives; do
    if mountpoint -q "$root/$mount" 2>/dev/null; then umount -l "$root/$mount"; fi
  done
  if mountpoint -q "$root" 2>/dev/null; then umount -l "$root"; fi
}
cleanup() {
  local root
  for root in "${chroots[@]}"; do unmount_chroot "$root"; done
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT

# A base chroot of the given debootstrap variant, with this machine's apt sources and apt's lists
# updated, plus the given packages; made once per date of the package lists. Its folder is named
# by the variant and the packages.
base_dir() {
  local IFS=+
  echo "$bases/$*"
}

make_base() {
  local variant=$1 dir
  dir=$(base_dir "$@")
  shift
  [ -d "$dir" ] && { echo "   cached: $dir"; return 0; }
  rm -rf "$dir.new"
  debootstrap --variant="$variant" --cache-dir="$cache/archives" "$suite" "$dir.new" "$(host_mirror)" >"$work/debootstrap-$variant.log" 2>&1 ||
    { tail -n 20 "$work/debootstrap-$variant.log" >&2; echo "debootstrap of $variant failed" >&2; return 1; }
  rm -f "$dir.new/etc/apt/sources.list"
  cp -L /etc/apt/sources.list "$dir.new/etc/apt/" 2>/dev/null || true
  mkdir -p "$dir.new/etc/apt/sources.list.d"
  cp -L /etc/apt/sources.list.d/*.sources "$dir.new/etc/apt/sources.list.d/" 2>/dev/null || true
  [ -s "$dir.new/etc/apt/sources.list" ] || ls "$dir.new"/etc/apt/sources.list.d/*.sources >/dev/null 2>&1 ||
    echo "deb $(host_mirror) $suite main" >"$dir.new/etc/apt/sources.list"
  cp -L /etc/resolv.conf "$dir.new/etc/resolv.conf"
  chroot "$dir.new" apt-get update -qq
  if [ $# -gt 0 ]; then
    chroot "$dir.new" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@" >/dev/null
  fi
  chroot "$dir.new" apt-get clean
  mv "$dir.new" "$dir"
  # Bases of older package lists are of no more use.
  find "$cache" -mindepth 1 -maxdepth 1 -name "$suite-*" ! -name "$suite-$lists_date" -exec rm -rf {} +
}

# /proc, /dev/pts, /dev/shm and the machine's cache of downloaded packages mounted in a chroot
# (one chroot at a time may use that cache: apt locks it).
mount_system() {
  local root=$1
  chroots+=("$root")
  mount -t proc proc "$root/proc"
  mkdir -p "$root/dev/pts" "$root/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
  mount -t tmpfs tmpfs "$root/dev/shm"
  mount --bind "$cache/archives" "$root/var/cache/apt/archives"
}

# The build base with the Build-Depends of a debian/control installed, as `apt-get build-dep`
# of the tree installs them.
deps_base() {
  echo "$bases/buildd-deps-$(sha256sum <"$1" | cut -c1-16)"
}

make_deps_base() {
  local control=$1 dir
  dir=$(deps_base "$control")
  [ -d "$dir" ] && { echo "   cached: $dir"; return 0; }
  rm -rf "$dir.new"
  cp -a "$build_base" "$dir.new"
  mkdir -p "$dir.new/build/deps/debian"
  cp "$control" "$dir.new/build/deps/debian/control"
  mount_system "$dir.new"
  throwaway_dpkg "$dir.new"
  local status=0
  in_chroot "$dir.new" apt-get build-dep -y -qq /build/deps >"$work/build-dep.log" 2>&1 || status=$?
  in_chroot "$dir.new" apt-get clean
  unmount_chroot "$dir.new"
  if [ "$status" -ne 0 ]; then
    tail -n 20 "$work/build-dep.log" >&2
    echo "apt-get build-dep failed" >&2
    return 1
  fi
  rm -rf "$dir.new/build"
  mv "$dir.new" "$dir"
  echo "   made: $dir"
}

# The self-check's debian/control: one Build-Depends taken out.
dropped=libpng-dev
control_without_dropped="$work/control-without-$dropped"

# The build's base: build-essential only. The install test's: what autopkgtest needs to run, and
# the dpkg-dev it installs before any test to unpack the source package (as every run would).
build_base=$(base_dir buildd)
test_base=$(base_dir minbase autopkgtest dpkg-dev)

make_bases() {
  make_base buildd
  make_base minbase autopkgtest dpkg-dev
  grep -q "^ *$dropped,\?$" debian/control || { echo "debian/control has no line '$dropped,'" >&2; return 1; }
  grep -v "^ *$dropped,\?$" debian/control >"$control_without_dropped"
  make_deps_base debian/control
  make_deps_base "$control_without_dropped"
  # Bases this run does not use (other Build-Depends, other packages) are of no more use.
  local dir
  for dir in "$bases"/*; do
    case "$dir" in
      "$build_base" | "$test_base" | "$(deps_base debian/control)" | "$(deps_base "$control_without_dropped")") ;;
      *) rm -rf "$dir" ;;
    esac
  done
}

# A fresh chroot over a base: an overlay whose changes go to $work and are thrown away, with
# mount_system's mounts.
new_chroot() {
  local base=$1 root=$2
  mkdir -p "$root" "$root.changes" "$root.overlay-work"
  mount -t overlay overlay -o "lowerdir=$base,upperdir=$root.changes,workdir=$root.overlay-work" "$root"
  mount_system "$root"
  throwaway_dpkg "$root"
}

# dpkg in a chroot that is thrown away (or copied whole) need not sync each file to disk, and
# man-db need not index the manual pages each install brings.
throwaway_dpkg() {
  echo force-unsafe-io >"$1/etc/dpkg/dpkg.cfg.d/lavorel-throwaway"
  echo "man-db man-db/auto-update boolean false" | in_chroot "$1" debconf-set-selections
}

# A command in a chroot with a clean environment (nothing of CI's or the caller's).
in_chroot() {
  local root=$1
  shift
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"
}

# The tree as committed, plus any uncommitted change to a tracked file (git stash create makes that
# commit without touching the work tree or the stash list); untracked files and build/ stay out.
export_tree() {
  local into=$1 snapshot
  snapshot=$(git -c user.name=package-test -c user.email=package-test@localhost stash create 2>/dev/null || true)
  mkdir -p "$into"
  git archive "${snapshot:-HEAD}" | tar -x -C "$into"
}

# Builds in a fresh chroot over the build base that has the Build-Depends of the given debian/control
# (only those): dpkg-buildpackage as an ordinary user with no network, each line of its log with
# the seconds since its start. $1: the chroot's folder; $2: the debian/control; the rest:
# dpkg-buildpackage's options.
clean_room_build() {
  local root=$1 control=$2 tree
  shift 2
  new_chroot "$(deps_base "$control")" "$root"
  tree="$root/build/lavorel-$version"
  export_tree "$tree"
  cp "$control" "$tree/debian/control"
  in_chroot "$root" useradd --create-home builder
  in_chroot "$root" chown -R builder: /build
  unshare -n chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
    su builder -c "cd /build/lavorel-$version && dpkg-buildpackage -us -uc -j$jobs $*" 2>&1 |
    timestamp_lines >"$root/build/build.log"
}

timestamp_lines() {
  local start=${EPOCHREALTIME/./} line
  while IFS= read -r line; do
    printf '%4d %s\n' "$(((${EPOCHREALTIME/./} - start) / 1000000))" "$line"
  done
}

# How long the build's parts took, from the seconds build.log's lines start with.
build_phases() {
  awk '
    function at(name) { if (last != "") printf "   %-28s %4d s\n", last ":", $1 - since; last = name; since = $1 }
    NR == 1 { at("clean, source package") }
    / dh_auto_configure / && !c++ { at("configure") }
    / dh_auto_build / && !b++ { at("compile and link") }
    /override_dh_auto_test| dh_auto_test / && !t++ { at("test suite") }
    / dh_(prep|auto_install) / && !i++ { at("install, .deb, .changes") }
    { end = $1 }
    END { if (last != "") { $1 = end; at("") } }
  ' "$1"
}

build_packages() {
  if ! clean_room_build "$work/build-root" debian/control; then
    tail -n 60 "$work/build-root/build/build.log" >&2
    echo "the clean-room package build failed" >&2
    return 1
  fi
  local log="$work/build-root/build/build.log"
  if grep -qE "warning: .*\[-W" "$log"; then
    grep -E "warning: .*\[-W" "$log" >&2
    echo "the package build has compiler warnings" >&2
    return 1
  fi
  grep -E "tests passed|tests failed" "$log" | sed 's/^ *[0-9]* /   test suite at build time: /'
  build_phases "$log"
  mkdir -p "$work/out"
  cp "$work/build-root/build/"lavorel*_"$version"* "$work/out/"
  ls "$work/out" | sed 's/^/   /'
}

check_contents() {
  local deb="$work/out/lavorel_${version}_${arch}.deb" contents="$work/contents.list" missing=0
  dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./|/|' >"$contents"
  for file in /usr/bin/lavorel /usr/bin/lavorel-headless /usr/bin/lavorel-picture \
    /usr/share/lavorel/{world2,gtlakes,miss,hunter,deer,deaddeer,vorel,deadvor,fort}.bgi \
    /usr/share/lavorel/{thunder,crash,bang,blub}.wav /usr/share/lavorel/fr/{world2,gtlakes}.bgi \
    /usr/share/applications/lavorel.desktop /usr/share/icons/hicolor/scalable/apps/lavorel.svg \
    /usr/share/metainfo/org.example.lavorel.metainfo.xml \
    /usr/share/man/man6/lavorel.6.gz /usr/share/man/man1/lavorel-headless.1.gz \
    /usr/share/man/man1/lavorel-picture.1.gz \
    /usr/share/doc/lavorel/copyright /usr/share/doc/lavorel/NOTICE \
    /usr/share/doc/lavorel/examples/all_right.keys; do
    if ! grep -qxF "$file" "$contents"; then echo "missing from the package: $file" >&2; missing=1; fi
  done
  # Nothing of the tests, benchmarks or build generators is shipped, and the licence is in
  # the copyright file only.
  if grep -E '/(test_|bench_)|lavorel-(maps|pictures|sounds)$|/usr/local/|/usr/lib/|/doc/lavorel/LICENSE' "$contents" >&2; then
    echo "the package holds files it should not" >&2
    missing=1
  fi
  [ "$missing" -eq 0 ] || return 1
  echo "   $(grep -vc '/$' "$contents") files, all expected ones present"
}

run_lintian() {
  # Errors and warnings fail; pedantic, informational and experimental tags are shown. Every
  # override sits in debian/ with its reason.
  local status=0
  lintian --pedantic --display-info --display-experimental --fail-on error,warning \
    "$work/out/lavorel_${version}_${arch}.changes" >"$work/lintian.log" 2>&1 || status=$?
  grep -v "running with root privileges" "$work/lintian.log" | sed 's/^/   /' || true
  [ "$status" -eq 0 ] || { echo "lintian reports warnings or errors (status $status)" >&2; return 1; }
  echo "   lintian --pedantic: no error, no warning (source and binary)"
}

check_metadata() {
  local root="$work/unpacked"
  dpkg -x "$work/out/lavorel_${version}_${arch}.deb" "$root"
  appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/org.example.lavorel.metainfo.xml"
  desktop-file-validate "$root/usr/share/applications/lavorel.desktop"
  echo "   AppStream (--pedantic) and desktop entry valid"
}

# In a second fresh chroot: the autopkgtests of the source package against the built .deb (the
# null runner: the chroot is the testbed), then the package purged, and nothing of it left.
install_and_autopkgtest() {
  local root="$work/test-root"
  new_chroot "$test_base" "$root"
  mkdir -p "$root/srv/packages"
  cp "$work/out/"* "$root/srv/packages/"
  local status=0
  in_chroot "$root" autopkgtest --output-dir=/srv/autopkgtest "/srv/packages/lavorel_${version}.dsc" \
    "/srv/packages/lavorel_${version}_${arch}.deb" -- null >"$work/autopkgtest.log" 2>&1 || status=$?
  sed -n '/^lesson-scripts\|^window\|^manual-pages/p' "$root/srv/autopkgtest/summary" 2>/dev/null | sed 's/^/   /'
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$work/autopkgtest.log" >&2
    # apt's own reason, which the tail may have left out.
    grep -E '^E: ' "$work/autopkgtest.log" >&2 || true
    echo "autopkgtest failed (status $status)" >&2
    return 1
  fi
  in_chroot "$root" dpkg-query -L lavorel >"$work/installed.txt"
  in_chroot "$root" apt-get purge -y -qq lavorel >/dev/null
  if in_chroot "$root" dpkg-query -W -f='${Status}\n' lavorel 2>/dev/null | grep -qv "not-installed"; then
    echo "lavorel is still known to dpkg after its purge" >&2
    return 1
  fi
  local left=0 path
  while read -r path; do
    [ "$path" != "/." ] || continue
    [ -e "$root$path" ] || [ -L "$root$path" ] || continue
    # A folder another package owns (/usr/bin, /usr/share/man/man1, ...) stays.
    if [ -d "$root$path" ] && [ ! -L "$root$path" ] && in_chroot "$root" dpkg-query -S "$path" >/dev/null 2>&1; then
      continue
    fi
    echo "left after the purge: $path" >&2
    left=1
  done <"$work/installed.txt"
  [ "$left" -eq 0 ] || return 1
  echo "   installed, tested, purged: nothing of its $(wc -l <"$work/installed.txt") paths left"
}

# The stage's own check: a Build-Depends taken out of debian/control must make the clean-room
# build fail, where the machine's own packages would have hidden it.
# The build fails in its configure step, so a binary-only build shows it.
check_missing_build_depend() {
  if clean_room_build "$work/self-check-root" "$control_without_dropped" -b; then
    echo "the clean-room build passed without $dropped in Build-Depends: it does not isolate the build" >&2
    return 1
  fi
  if ! grep -q "Could NOT find PNG" "$work/self-check-root/build/build.log"; then
    tail -n 20 "$work/self-check-root/build/build.log" >&2
    echo "the build without $dropped failed, but not for the missing libpng" >&2
    return 1
  fi
  echo "   without $dropped in Build-Depends the clean-room build fails (Could NOT find PNG), as it must"
}

step "base chroots ($suite, package lists of $lists_date)" make_bases
step "source and binary packages built in the clean room, no network" build_packages
# What reads the built packages runs beside the install test, each writing its report to a file
# that is shown, in this order, once all have ended.
checks=(contents lintian metadata self-check)
pids=()
(step "what the package holds" check_contents) >"$work/contents.txt" 2>&1 &
pids+=($!)
(step "lintian --pedantic" run_lintian) >"$work/lintian.txt" 2>&1 &
pids+=($!)
(step "AppStream and desktop entry" check_metadata) >"$work/metadata.txt" 2>&1 &
pids+=($!)
# The chroots of the subshells are unmounted by this shell at the end, as its own are.
chroots+=("$work/self-check-root" "$work/test-root")
(step "the stage's own check: a missing Build-Depends fails the build" check_missing_build_depend) \
  >"$work/self-check.txt" 2>&1 &
pids+=($!)
failed=0
# In a subshell of its own, so that a failure still waits for the others and shows their reports.
(step "installed in a fresh chroot: autopkgtest, then purged" install_and_autopkgtest) &
wait $! || failed=1
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
for check in "${checks[@]}"; do cat "$work/$check.txt"; done
[ "$failed" -eq 0 ] || { echo "package: a check of the built package failed (above)" >&2; exit 1; }
echo "package: clean-room build, lintian, autopkgtest and purge passed in $((SECONDS - stage_start)) s"
