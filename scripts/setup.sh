#!/usr/bin/env bash
# Installs the Debian packages the native build, the tests, the checks and the benchmarks need.
# Idempotent and quiet: when everything is present it prints nothing.
set -euo pipefail
# shellcheck source=scripts/lib/apt.sh
source "$(dirname "$0")/lib/apt.sh"

# ansilove, rsvg-convert and Python's cp437 codec check the scene exports (cli/scene_tools_test.cpp).
install_missing \
  build-essential cmake ninja-build pkg-config git \
  clang-14 libclang-rt-14-dev clang-format clang-tidy-14 shellcheck \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libbrotli-dev brotli nlohmann-json3-dev libglib2.0-dev \
  libfreetype-dev libpng-dev fonts-dejavu-core \
  figlet toilet libminizip-dev \
  ansilove librsvg2-bin python3
