# Quillon: `make run` and `make test` are all a fresh Debian 12 machine needs.
BUILD_DIR ?= build
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

CXX_SOURCES = $(shell git ls-files --cached --others --exclude-standard -- \
	'core/*.cpp' 'core/*.h' 'cli/*.cpp' 'cli/*.h' 'tools/*.cpp' 'tools/*.h' \
	'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h' 'host/*.cpp' 'host/*.h' \
	'ui/wasm/*.cpp' 'ui/wasm/*.h' 2>/dev/null)

.PHONY: all deps configure build test run install bench fuzz format check-format clean

all: build

include ui/ui.mk
include host/host.mk
UI_JOBS = $(JOBS)

deps:
	@scripts/setup.sh
	@scripts/setup-ui.sh
	@scripts/setup-host.sh

$(BUILD_DIR)/build.ninja:
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

configure: deps $(BUILD_DIR)/build.ninja

# The desktop host packs the built interface, so the interface is built first.
build: configure ui-build
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build check-format
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory ui-test

# The desktop program; without a display the interface is served to a browser instead.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		$(BUILD_DIR)/host/quillon; \
	else \
		echo "No display: serving the interface at http://127.0.0.1:4173 instead (Ctrl+C stops it)"; \
		$(MAKE) --no-print-directory ui-serve; \
	fi

install: host-install

bench: build
	@scripts/bench.sh $(BUILD_DIR)
	@$(MAKE) --no-print-directory ui-bench
	@$(MAKE) --no-print-directory host-bench

fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_COMPILER=clang++-14 -DQUILLON_FUZZ=ON -DQUILLON_TESTS=OFF \
		-DQUILLON_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target font_fuzz
	@scripts/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

format:
	@clang-format -i $(CXX_SOURCES)

check-format:
	@clang-format --dry-run -Werror $(CXX_SOURCES)

clean: ui-clean
	@rm -rf $(BUILD_DIR) $(FUZZ_DIR)
