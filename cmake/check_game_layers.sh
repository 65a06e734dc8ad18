#!/usr/bin/env bash
# The include check of the game's layers: every #include "FOLDER/..." in src/NAME/ must name NAME
# itself, engine/, or a folder that game_NAME depends on (the list cmake/TrattoriaGame.cmake wrote).
# src/ never includes app/, tests/ or bench/, nor a third-party header (only engine/ backends do).
#
#   check_game_layers.sh SRC_DIR LAYERS_FILE
#
# Prints one line per wrong include, naming the file, the line, the included folder and the
# target's allowed list, and exits 1 when there is any.
set -uo pipefail
src=${1:?usage: check_game_layers.sh SRC_DIR LAYERS_FILE}
layers=${2:?usage: check_game_layers.sh SRC_DIR LAYERS_FILE}

declare -A allowed
while IFS= read -r line; do
    [ -z "$line" ] && continue
    allowed["${line%%:*}"]=$(echo "${line#*:}" | xargs)
done <"$layers"

# Third-party headers by their include names (the standard library is fine).
third_party='^(SDL|GL/|GLES|EGL/|KHR/|btBullet|Bullet|LinearMath/|BulletCollision/|BulletDynamics/|Recast|Detour|recastnavigation/|imgui|backends/imgui|nlohmann/|stb_|benchmark/|gtest/|gmock/)'

failures=0
for dir in "$src"/*/; do
    name=$(basename "$dir")
    if [ -z "${allowed[$name]+set}" ]; then
        echo "src/$name/: no game_$name target (add trattoria_game_module($name ...) to its CMakeLists.txt)"
        failures=$((failures + 1))
        continue
    fi
    deps=${allowed[$name]}
    while IFS= read -r file; do
        rel=${file#"$src"/}
        while IFS=: read -r number text; do
            if [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"(([^\"/]+)/[^\"]*)\" ]]; then
                header=${BASH_REMATCH[1]}
                included=${BASH_REMATCH[2]}
                [ "$included" = "$name" ] && continue
                [ "$included" = engine ] && continue
                if [[ $included == app || $included == tests || $included == bench ]] ||
                    [ -d "$src/$included" ]; then
                    if [[ " $deps " != *" $included "* ]]; then
                        echo "src/$rel:$number: includes \"$header\" of folder $included/, but game_$name may use only: $name engine${deps:+ $deps}"
                        failures=$((failures + 1))
                    fi
                fi
            elif [[ $text =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
                header=${BASH_REMATCH[1]}
                if [[ $header =~ $third_party ]]; then
                    echo "src/$rel:$number: includes the third-party header <$header>; game code reaches it through engine/"
                    failures=$((failures + 1))
                fi
            fi
        done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file")
    done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done

if [ "$failures" -gt 0 ]; then
    echo "$failures include(s) cross the game's layers"
    exit 1
fi
echo "Every include of src/ stays inside its folder's layers"
