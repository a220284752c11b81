#!/usr/bin/env bash
# Installs the peer engine the start-up benchmark compares the game with (a
# stock 2D engine from Debian). Only the benchmark needs it, so it stays out of
# scripts/setup.sh. Safe to run again.
set -euo pipefail
if command -v godot3-server >/dev/null 2>&1; then exit 0; fi
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo_cmd apt-get update -qq
$sudo_cmd apt-get install -y -qq --no-install-recommends godot3-server
