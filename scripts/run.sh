#!/usr/bin/env bash
# Installs what is missing, builds, makes the database on first use, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
folder=build/default
if [ ! -f "$folder/data/marlo.vkd" ]; then
  "$folder/tools/korvexs-newdb" "$folder"
fi
exec "$folder/korvexs"
