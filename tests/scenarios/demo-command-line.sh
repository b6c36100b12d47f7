#!/usr/bin/env bash
# Opens every screen of the demo without a display, and checks what it says to bad input.
# usage: demo-command-line.sh DEMO
set -euo pipefail
demo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work

shoot() {
    rm -f "$work/screen.png"
    "$demo" "$@" --now 2026-03-10T09:41 --screenshot "$work/screen.png" 2>"$work/errors"
    # A missing text or image is reported there. An empty screen compresses to next to nothing.
    if [ -s "$work/errors" ] || [ "$(stat -c %s "$work/screen.png")" -lt 10000 ]; then
        echo "no good picture for: $*" && cat "$work/errors" && exit 1
    fi
}

refuses() {
    if "$demo" "$@" --screenshot "$work/screen.png" 2>"$work/errors" || ! tail -n 1 "$work/errors" | grep -q '^vesprane-demo: '; then
        echo "not refused: $*" && cat "$work/errors" && exit 1
    fi
}

screens=$("$demo" --list-screens)
[ -n "$screens" ]
for screen in $screens; do
    shoot --screen "$screen"
    shoot --screen "$screen" --tablet --locale ar_EG
    shoot --screen "$screen" --landscape --locale de_DE --zone Europe/Berlin --large-text
    shoot --screen "$screen" --tablet --landscape --locale ar_EG --large-text
done

# Every text size can be chosen by the name that --help gives it; --large-text is the largest but one.
for size in smallest smaller small standard large larger accessibility largest; do
    shoot --screen details --text-size "$size"
    cp "$work/screen.png" "$work/$size.png"
done
shoot --screen details --large-text
cmp -s "$work/screen.png" "$work/largest.png" || { echo "--large-text is not --text-size largest" && exit 1; }
if cmp -s "$work/accessibility.png" "$work/largest.png"; then
    echo "--text-size accessibility is no larger than largest" && exit 1
fi

printf '%s\r\n' BEGIN:VCALENDAR BEGIN:VEVENT UID:tea DTSTART:20260310T150000Z SUMMARY:Tea END:VEVENT END:VCALENDAR >"$work/tea.ics"
shoot "$work/tea.ics"

echo "no calendar" >"$work/other.ics"
refuses "$work/other.ics"
refuses "$work/missing.ics"
refuses --screen nowhere
refuses --zone ../../etc/passwd
refuses --now 2026-02-30T09:41
refuses --text-size huge
refuses --colour
