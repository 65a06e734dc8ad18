#!/usr/bin/env bash
# The include check itself: on a small tree it passes the allowed includes and names every wrong
# one with its file, line, folder and the target's allowed list.
set -euo pipefail
check=${1:?usage: layers_check_test.sh CHECK_SCRIPT}
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/frame" "$tree/src/player" "$tree/src/kitchen"
printf '#pragma once\n' >"$tree/src/player/walk.h"
printf '#pragma once\n#include "engine/core/world.h"\n' >"$tree/src/frame/pool.h"
printf '#include "frame/pool.h"\n#include "player/walk.h"\n#include <vector>\n' >"$tree/src/kitchen/pan.cpp"
printf 'frame: \nplayer: frame\nkitchen: frame player\n' >"$tree/layers.txt"

fail() { echo "FAILED: $*"; exit 1; }
"$check" "$tree/src" "$tree/layers.txt" >/dev/null || fail "a tree that keeps its layers was refused"

# frame/ reaching up into player/, and a folder without a target.
printf '#include "frame/pool.h"\n\n#include "player/walk.h"\n#include <SDL.h>\n' >"$tree/src/frame/pool.cpp"
mkdir -p "$tree/src/menu"
set +e
out=$("$check" "$tree/src" "$tree/layers.txt")
status=$?
set -e
echo "$out"
[ "$status" -eq 1 ] || fail "the check exited $status on wrong includes"
grep -qF 'src/frame/pool.cpp:3: includes "player/walk.h" of folder player/, but game_frame may use only: frame engine' <<<"$out" ||
    fail "the wrong include is not named with its line and the allowed list"
grep -qF 'src/frame/pool.cpp:4: includes the third-party header <SDL.h>' <<<"$out" || fail "a third-party header passed"
grep -qF 'src/menu/: no game_menu target' <<<"$out" || fail "a folder without a target passed"
[ "$(grep -c '^src/' <<<"$out")" -eq 3 ] || fail "allowed includes were reported too"
echo "The include check names every wrong include"
