#!/usr/bin/env bash
# Remakes the README's pictures in docs/pictures from the demo's own screenshots, without a display.
# usage: scripts/make-pictures.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

install_packages scripts/packages.txt
build release vesprane-demo
demo=build/release/vesprane-demo

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Fresh sample data on a fixed morning, so that the pictures change only when the screens do.
export HOME=$work

shoot() {
    local name=$1
    shift
    "$demo" --now 2026-03-10T09:41 --zone America/New_York "$@" --screenshot "$work/$name.png"
}

shoot day --screen day
shoot invitation --screen invitation
shoot editor --screen editor
shoot reminder --screen reminder
shoot tablet-day --screen day --tablet
shoot tablet-details --screen details --tablet

# Screens side by side with a grey gap between them, scaled to the size at which a phone is read,
# and written with a palette: the screens are flat, and that keeps each picture to a few hundred kilobytes.
side_by_side() {
    local width=$1 out=$2
    shift 2
    convert "$@" -bordercolor '#cfd0d6' -border 24 +append -filter Lanczos -resize "${width}x" -dither None -colors 256 \
        -strip -define png:compression-level=9 "PNG8:$out"
}

mkdir -p docs/pictures
side_by_side 1600 docs/pictures/phone.png "$work"/{day,invitation,editor,reminder}.png
side_by_side 1600 docs/pictures/tablet.png "$work"/{tablet-day,tablet-details}.png
ls -l docs/pictures
