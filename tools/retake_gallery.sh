#!/usr/bin/env bash
# Takes the README's pictures again (docs/title.png, docs/gallery/*.png, docs/gallery/fr/*.png, docs/web.png, docs/classroom.png) from the lesson as it now draws.
#
#   tools/retake_gallery.sh [BUILD]      (default: build)
#
# One whole headless lesson (tests/lesson/scripts/gallery.keys: every answer right, the first
# trade 5 3 4 2 1 6, the second all 0, the retake declined) gives the screens at key waits; each
# picture is the n-th snapshot of its scene. lavorel-gallery-shot takes the two
# screens just before a shot and the Griffon under sail. docs/web.png needs the page (web/build.sh) and
# node with Chromium (tests/web); without them it is left as it is.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$root/build}")"
docs="$root/docs"

cmake --build "$build" -j "$(nproc)" --target lavorel-headless lavorel-gallery-shot
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT

keys="$root/tests/lesson/scripts/gallery.keys"
"$build/bin/lavorel-headless" --lang en --shots "$shots" --keys-file "$keys"

# take FILE SCENE N: the N-th snapshot of SCENE becomes docs/FILE.
take() {
  local found
  found="$(find "$shots" -name "*-$2.png" | sort | sed -n "$3p")"
  if [ -z "$found" ]; then
    echo "retake_gallery: no snapshot $3 of $2" >&2
    exit 1
  fi
  cp "$found" "$docs/$1"
}

take title.png title_screen 1
take gallery/atlantic-crossing.png show_atlantic_crossing 1
take gallery/fort-frontenac.png show_fort_frontenac 2
take gallery/griffon-sinking.png show_griffon 1
take gallery/griffon-wreck-map.png show_griffon 2
take gallery/canoe-journey.png show_canoe_trip 2
take gallery/trade-table.png show_trading_intro 8
take gallery/beaver-pelts.png show_trading_intro 9
take gallery/portaging.png show_portaging 2
take gallery/fort-defence-prompt.png show_fort_defence 1
take gallery/fort-defence-flames.png show_fort_defence 2
take gallery/canoe-race.png show_canoe_race 2
take gallery/hunting-after-the-shot.png show_hunting 2
take gallery/claimed-territory.png show_river_mouth 2
take gallery/flag-bearer.png show_river_mouth 3
take gallery/four-ships.png show_four_ships 1
take gallery/landing-map.png show_landing_map 1
take gallery/death-after-the-shot.png show_death 1
take gallery/question.png ask_question 1
take gallery/results.png offer_retry 1

# The French gallery: the same lesson with --lang fr.
french="$shots/fr"
"$build/bin/lavorel-headless" --lang fr --shots "$french" --keys-file "$keys"
take_fr() {
  local found
  found="$(find "$french" -name "*-$2.png" | sort | sed -n "$3p")"
  if [ -z "$found" ]; then
    echo "retake_gallery: no French snapshot $3 of $2" >&2
    exit 1
  fi
  mkdir -p "$docs/gallery/fr"
  cp "$found" "$docs/gallery/fr/$1"
}
take_fr explorer-intro.png show_explorer_intro 1
take_fr atlantic-crossing.png show_atlantic_crossing 1
take_fr fort-frontenac.png show_fort_frontenac 2
take_fr griffon-wreck-map.png show_griffon 2
take_fr royal-grant.png show_royal_grant 1
take_fr trade-table.png show_trading_intro 8
take_fr fort-defence-flames.png show_fort_defence 2
take_fr flag-bearer.png show_river_mouth 3
take_fr question.png ask_question 5
take_fr results.png offer_retry 1

# The Griffon halfway across, at the 163rd delay of its scene (the narration's hold, then 162 frames).
"$build/bin/lavorel-gallery-shot" show_griffon "$docs/gallery/griffon-sailing.png" 163
"$build/bin/lavorel-gallery-shot" show_hunting "$docs/gallery/hunting-before-the-shot.png"
"$build/bin/lavorel-gallery-shot" show_death "$docs/gallery/death-before-the-shot.png"

page="$build/web/page"
if [ -f "$page/lavorel.js" ] && command -v node >/dev/null; then
  node "$root/tests/web/screenshot_page.mjs" "$page" "$docs/web.png" show_atlantic_crossing ||
    echo "retake_gallery: docs/web.png not taken (see above); left as it was" >&2
  node "$root/tests/web/screenshot_page.mjs" "$page" "$docs/classroom.png" ask_question text=1 ||
    echo "retake_gallery: docs/classroom.png not taken (see above); left as it was" >&2
  node "$root/tests/web/screenshot_page.mjs" "$page" "$docs/gallery/fr/web.png" show_landing_map lang=fr ||
    echo "retake_gallery: docs/gallery/fr/web.png not taken (see above); left as it was" >&2
else
  echo "retake_gallery: no page in $page (web/build.sh) or no node: docs/web.png left as it was" >&2
fi
echo "The pictures in $docs are taken again."
