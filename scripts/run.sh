#!/usr/bin/env bash
# Installs what is missing, builds the program and what it needs at run time (not the tests and benchmarks),
# makes the database on first use, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# The program, the new-database tool and the template workbooks; the guide is copied when configuring.
scripts/build.sh korvexs korvexs-newdb templates
folder=build/default
if [ ! -f "$folder/data/marlo.vkd" ]; then
  "$folder/tools/korvexs-newdb" "$folder"
fi
exec "$folder/korvexs"
