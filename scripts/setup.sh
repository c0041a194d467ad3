#!/usr/bin/env bash
# Installs the Debian packages the native build, the tests and the benchmarks need.
# Idempotent and quiet: when everything is present it prints nothing.
set -euo pipefail
source "$(dirname "$0")/lib/apt.sh"

install_missing \
  build-essential cmake ninja-build pkg-config git \
  clang-14 libclang-rt-14-dev clang-format \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libbrotli-dev brotli nlohmann-json3-dev \
  libfreetype-dev libpng-dev fonts-dejavu-core \
  figlet
