# Quillon: `make run` and `make test` are all a fresh Debian 12 machine needs.
BUILD_DIR ?= build
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
# The fuzz run that every `make test` makes.
TEST_FUZZ_SECONDS ?= 30
SANITIZE_DIR ?= build-sanitize
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

CXX_SOURCES = $(shell git ls-files --cached --others --exclude-standard -- \
	'core/*.cpp' 'core/*.h' 'cli/*.cpp' 'cli/*.h' 'pack/*.cpp' 'pack/*.h' 'tools/*.cpp' 'tools/*.h' \
	'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h' 'host/*.cpp' 'host/*.h' 'posix/*.cpp' 'posix/*.h' \
	'ui/wasm/*.cpp' 'ui/wasm/*.h' 2>/dev/null)

.PHONY: all deps base-deps configure build test check tidy check-shell sanitize sanitize-run run \
	install uninstall deb deb-package deb-check bench fuzz fuzz-run format check-format clean

all: build

include ui/ui.mk
include host/host.mk
UI_JOBS = $(JOBS)

# Each set-up script once per make run: the interface's and the desktop's are the targets
# ui-deps and host-deps, which other targets ask for too.
deps: base-deps ui-deps host-deps

base-deps:
	@scripts/setup.sh

$(BUILD_DIR)/build.ninja:
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

configure: deps $(BUILD_DIR)/build.ninja

# The desktop host packs the built interface, so the interface is built first.
build: configure ui-build
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The checks first, then a short fuzz run, then the tests themselves, once more under the
# sanitizers; the interface's tests come last, so a run ends with their count. The set-up and
# the interface's build happen once, for `build`: the steps after it are the -run targets, which
# ask for neither again.
test: build check
	@$(MAKE) --no-print-directory fuzz-run FUZZ_SECONDS=$(TEST_FUZZ_SECONDS)
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize-run
	@$(MAKE) --no-print-directory deb-check
	@$(MAKE) --no-print-directory ui-test-run

# The static checks. Compiler warnings are errors in every build (QUILLON_WERROR), so `build`
# checks those.
check: check-format check-shell ui-lint tidy

# clang-tidy over the project's sources, from the native build's compile database (.clang-tidy).
tidy: build
	@scripts/tidy.sh $(BUILD_DIR) $(JOBS)

check-shell: deps
	@shellcheck -x scripts/*.sh scripts/lib/*.sh .ci/run

# The C++ tests once more with AddressSanitizer and UndefinedBehaviorSanitizer (clang, every
# finding fatal). Only the test programs are built (and what they run: quillon-cli), not the
# desktop program or the benchmarks. The desktop end-to-end test stays out: it drives WebKit's
# own processes, which are not built so.
sanitize: configure ui-build
	@$(MAKE) --no-print-directory sanitize-run

sanitize-run:
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DCMAKE_CXX_COMPILER=clang++-14 \
		-DQUILLON_SANITIZE=ON -DQUILLON_BENCH=OFF -DQUILLON_HOST_AUTOMATION=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS) --target $$(ninja -C $(SANITIZE_DIR) -t targets all | \
		sed -n 's/^\(\([a-z]*_\)\{0,1\}[a-z]*_tests\): .*/\1/p' | sort -u)
	@cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)

# The desktop program; without a display the interface is served to a browser instead.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		$(BUILD_DIR)/host/quillon; \
	else \
		echo "No display: serving the interface at http://127.0.0.1:4173 instead (Ctrl+C stops it)"; \
		$(MAKE) --no-print-directory ui-serve; \
	fi

# What `make` built, under PREFIX (default /usr/local; DESTDIR for a staged install): no set-up
# and no build step, so `sudo make install` writes nothing into the tree.
install:
	@DESTDIR="$(DESTDIR)" scripts/install.sh install $(BUILD_DIR) $(PREFIX)

uninstall:
	@DESTDIR="$(DESTDIR)" scripts/install.sh uninstall $(PREFIX)

# The Debian package, dist/quillon_VERSION_ARCH.deb: `deb` builds first, `deb-package` packages
# what is built, `deb-check` packages it and checks the package (lintian, the metainfo, the
# desktop entry, the file list, the unpacked programs run). None builds anything twice.
DIST_DIR ?= dist
deb: build
	@$(MAKE) --no-print-directory deb-package

deb-package:
	@scripts/deb.sh $(BUILD_DIR) $(DIST_DIR)

deb-check: deb-package
	@scripts/deb-check.sh $(BUILD_DIR) $(DIST_DIR)

# Every benchmark, its output shown as it comes and kept for docs/performance.md, which is
# written from it with the machine and the date.
BENCH_OUT = $(BUILD_DIR)/bench-report
bench: build ui-wasm-bench
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target quillon_bench
	@rm -rf $(BENCH_OUT) && mkdir -p $(BENCH_OUT)
	@scripts/bench-report.sh machine >$(BENCH_OUT)/machine.txt
	@bash -o pipefail -c 'scripts/bench.sh $(BUILD_DIR) | tee $(BENCH_OUT)/native.txt'
	@bash -o pipefail -c '$(MAKE) --no-print-directory ui-bench | tee $(BENCH_OUT)/browser.txt'
	@bash -o pipefail -c '$(MAKE) --no-print-directory host-bench | tee $(BENCH_OUT)/desktop.txt'
	@scripts/bench-report.sh report $(BENCH_OUT) >docs/performance.md
	@echo "Written: docs/performance.md"

fuzz: deps
	@$(MAKE) --no-print-directory fuzz-run

fuzz-run:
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
	@rm -rf $(BUILD_DIR) $(FUZZ_DIR) $(SANITIZE_DIR)
