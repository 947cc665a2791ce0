#!/usr/bin/env bash
# Validates the desktop entry and the AppStream metadata; skipped (77) without the tools.
set -euo pipefail
dir=$1
command -v desktop-file-validate >/dev/null && command -v appstreamcli >/dev/null || {
    echo "desktop-file-validate or appstreamcli is not installed"; exit 77; }
out=$(desktop-file-validate "$dir/com.tamblow.Brelvan.desktop" 2>&1)
echo "desktop-file-validate: ${out:-clean}"
[ -z "$out" ]
appstreamcli validate --no-net "$dir/com.tamblow.Brelvan.metainfo.xml"
