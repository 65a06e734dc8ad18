#!/usr/bin/env bash
# Runs one scenario script headless on a fresh data directory.
#   run_scenario.sh TRATTORIA DATA_DIR SCRIPT
set -euo pipefail
game=$1
data=$2
script=$3
rm -rf "$data"
mkdir -p "$data"
# A scenario may seed preferences before the game starts (a file next to the script).
seed="${script%.txt}.prefs.json"
if [ -f "$seed" ]; then
  cp "$seed" "$data/prefs.json"
fi
exec "$game" --headless --seed 1 --clock 2026-01-05T10:00:00 --data-dir "$data" --script "$script"
