#!/usr/bin/env bash
# Configures and builds Quorvane into ./build (incremental: a second run rebuilds only what changed).
# QV_LAYOUT=areas|programs chooses how our libraries are linked (CMakeLists.txt, QV_LIBRARY_LAYOUT); unset, the
# build keeps the layout it has (a new build: areas, one shared library per area, for quick rebuilds).
set -euo pipefail
cd "$(dirname "$0")/.."
# ccache (when installed) shares its results between checkouts of the tree: paths are taken relative to the tree
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_WERROR="${QV_WERROR:-OFF}" \
  ${QV_LAYOUT:+-DQV_LIBRARY_LAYOUT="$QV_LAYOUT"} >/dev/null
cmake --build build
