#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the desktop integration the way a distribution would:
# the entry and the AppStream metadata validate, and every icon is a PNG of its folder's size.
set -euo pipefail
build=${1:?build directory}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.cubewright.TibbitWendle
test -x "$prefix/bin/tibbitwendle"
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null
for size in 32 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    read -r width height < <(od -An -j16 -N8 -tu1 "$icon" |
        awk '{print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8}')
    [[ $width == "$size" && $height == "$size" ]] || { echo "$icon is ${width}x${height}"; exit 1; }
done
"$prefix/bin/tibbitwendle" --version | grep -qx "27.0.0"
echo "installed and valid"
