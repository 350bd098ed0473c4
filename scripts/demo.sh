#!/usr/bin/env bash
# Builds the release configuration. With a display it opens the demo's window; without one (or when no
# window can be made there) it shows what Zarvel decides about the shipped sample and draws it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh $(cat scripts/packages.txt)
cmake --preset release >/dev/null
cmake --build --preset release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && build/release/Tools/demo/zarvel-demo; then
    exit 0
fi
exec bash scripts/demo-run.sh build/release/Tools/zarvel/zarvel
