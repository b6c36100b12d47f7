#!/usr/bin/env bash
# Installs a build, builds the embedding example against the installed copy alone, and adds an event with it in a real
# window, by real clicks and keys. Needs a display. usage: installed-copy.sh SOURCE_FOLDER BUILD_FOLDER
set -euo pipefail
source=$1 build=$2
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
cmake -S "$source/examples/embed" -B "$work/build" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/build"
# Nothing of the build tree may stand in for the installed copy.
grep -q "^Vesprane_DIR:PATH=$work/prefix/" "$work/build/CMakeCache.txt"
# Without a pipe, so that grep leaving early cannot fail the writer under pipefail.
grep -q "libvesprane.so.1 => $work/prefix/" <<<"$(ldd "$work/build/new-event")"

# A host may include any installed header under its own strict warnings, without taking them as system headers, and
# the comments in them name only headers that it has.
include=$work/prefix/include/Vesprane
(cd "$include" && find . -name '*.h' | sort | sed 's|^\./\(.*\)|#include "\1"|') >"$work/all-headers.cpp"
"${CXX:-c++}" -std=c++20 -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual -Werror -fsyntax-only -I"$include" \
    "$work/all-headers.cpp"
grep -rhoE '//.*' "$include" | grep -oE '[A-Za-z0-9_/]+\.h\b' | sort -u | while read -r named; do
    if [ -z "$(find "$include" -path "*/$named" -print -quit)" ]; then
        echo "An installed comment names $named, which is not installed" && exit 1
    fi
done

# The README shows this very program, and the lines that build it.
readme_block() { sed -n "/^\`\`\`$1\$/,/^\`\`\`\$/p" "$source/README.md" | sed '1d;$d'; }
readme_block cpp | diff - "$source/examples/embed/NewEvent.cpp"
if readme_block cmake | grep -vxF -f "$source/examples/embed/CMakeLists.txt"; then
    echo "The README builds it otherwise than examples/embed does" && exit 1
fi

# The samples of the embedding documents are those of examples/hosts, which build against the installed copy, draw the
# host's map tiles, and run their own loop until the day has been painted, without a display.
blocks=$work/blocks
mkdir "$blocks"
awk -v folder="$blocks" '/^```cpp$/ { file = sprintf("%s/%02d.cpp", folder, ++count); next } /^```$/ { file = ""; next }
    file { print > file }' "$source/docs/embedding.md"
shown_in_documents() {
    for block in "$blocks"/*.cpp; do
        cmp -s "$block" - <<<"$1" && return 0
    done
    echo "docs/embedding.md does not show $2 as it is" && exit 1
}
# What the samples include is what the table of the public interface names, itself or by its folder.
table=$(sed -n '/^## The public interface/,/^## /p' "$source/docs/embedding.md" | grep '^|' |
    grep -oE '`(platform|vesprane)/[^`]*`' | tr -d '`')
for included in $(sed -n 's|^#include <\(.*/.*\)>$|\1|p' "$blocks"/*.cpp | sort -u); do
    listed=
    for entry in $table; do
        if [ "$included" = "$entry" ] || { [[ $entry == */ ]] && [[ $included == "$entry"* ]]; }; then
            listed=yes
        fi
    done
    [ -n "$listed" ] || { echo "A sample includes $included, which the table of docs/embedding.md does not name" && exit 1; }
done
hosts=$source/examples/hosts
shown_in_documents "$(cat "$hosts/Days.h")" Days.h
shown_in_documents "$(cat "$hosts/StreetMap.cpp")" StreetMap.cpp
shown_in_documents "$(cat "$hosts/TiledMap.h")" TiledMap.h
shown_in_documents "$(sed '/^\/\/ What follows stands in/,$d' "$hosts/OwnLoop.cpp" | sed '$d')" OwnLoop.cpp
cmake -S "$hosts" -B "$work/hosts" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/hosts"
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR HOME="$work" \
    timeout 60 "$work/hosts/documented-hosts" | diff - <(printf "Maps come from the host\nDrew the tiles\nPainted the day\n")

env -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_RUNTIME_DIR HOME="$work" \
    timeout 60 "$work/build/new-event" >"$work/output" &
program=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^New Event$')
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# The program takes its input in order, but the keys must not come before it has turned text input on.
xdotool windowfocus --sync "$window" sleep 2
click 160 100
xdotool sleep 1 type "Tea with Ada"
xdotool sleep 1
click 290 22
wait $program
diff "$work/output" - <<<"Saved Tea with Ada"
