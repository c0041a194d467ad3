# The interface: React views over the core compiled to WebAssembly.
# Included from the top Makefile; paths are relative to the repository root.
#   ui-deps   Debian packages and npm packages (scripts/setup-ui.sh)
#   ui-build  the core as WebAssembly, then the interface into ui/dist
#   ui-lint   ESLint, the type check of the plain-JavaScript tests and scripts, and that the
#             WebAssembly bindings and their TypeScript types name the same things
#   ui-test   formatting, type check, component tests, and the end-to-end tests of the built page
#             in Chromium (ui/e2e, each file one area, ending with an "N passed, N failed" line)
#   ui-serve  the built interface on http://127.0.0.1:4173
#   ui-screenshots  the documentation's pictures of the main window, into docs/
#   ui-bench  the browser benchmarks: first art, regeneration and bytes against their targets;
#             loading each template in the Composition panel; the character editor on a
#             200 x 100 art (opening, key press, erase drag)
#             the font wall (first screen, tiles while scrolling, long tasks)
#             the preview drawing the "C64 Intro" art per zoom step
UI_DIR ?= ui
WASM_BUILD_DIR ?= build-wasm
UI_JOBS ?= $(shell nproc)
# Debian's emcc runs its tools with the system's Node modules.
UI_ENV = NODE_PATH=/usr/share/nodejs

# The end-to-end files run one after the other: each drives its own Chromium.
UI_E2E = node --test --test-concurrency=1 \
	--test-reporter=tap --test-reporter-destination=stdout \
	--test-reporter=./e2e/support/summary-reporter.mjs --test-reporter-destination=stdout

.PHONY: ui-deps ui-wasm-configure ui-wasm ui-wasm-bench ui-build ui-lint ui-test ui-test-run ui-e2e ui-serve ui-screenshots ui-bench ui-clean

ui-deps:
	@scripts/setup-ui.sh

# The repository's own build under Emscripten (the core libraries, then ui/wasm's module). A
# build folder configured from ui/wasm alone, as it once was, is made again.
ui-wasm-configure: ui-deps
	@if [ -f $(WASM_BUILD_DIR)/CMakeCache.txt ] && ! grep -qx \
		"CMAKE_HOME_DIRECTORY:INTERNAL=$(CURDIR)" $(WASM_BUILD_DIR)/CMakeCache.txt; then \
		rm -rf $(WASM_BUILD_DIR); fi
	@[ -f $(WASM_BUILD_DIR)/build.ninja ] || $(UI_ENV) emcmake cmake -S . -B $(WASM_BUILD_DIR) \
		-G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

ui-wasm: ui-wasm-configure
	@$(UI_ENV) cmake --build $(WASM_BUILD_DIR) -j $(UI_JOBS)

ui-build: ui-wasm
	@cd $(UI_DIR) && npx tsc --noEmit && npx vite build --logLevel warn

ui-lint: ui-deps
	@cd $(UI_DIR) && npx eslint --max-warnings 0 .
	@cd $(UI_DIR) && npx tsc --noEmit -p tsconfig.scripts.json
	@cd $(UI_DIR) && node scripts/check-bindings.mjs

ui-test: ui-build
	@$(MAKE) --no-print-directory ui-test-run

# The interface's tests against the interface as built (ui-test builds it first).
ui-test-run:
	@cd $(UI_DIR) && npx prettier --check --log-level warn .
	@cd $(UI_DIR) && npx vitest run
	@cd $(UI_DIR) && $(UI_E2E) e2e/*.e2e.mjs

# Against the page as built; `make ui-build` first when the sources changed.
ui-e2e:
	@cd $(UI_DIR) && $(UI_E2E) e2e/*.e2e.mjs

ui-serve: ui-build
	@cd $(UI_DIR) && npx vite preview --host 127.0.0.1 --port 4173 --strictPort

ui-screenshots: ui-build
	@cd $(UI_DIR) && node scripts/screenshots.mjs ../docs

ui-bench: ui-build
	@cd $(UI_DIR) && node scripts/bench-browser.mjs
	@cd $(UI_DIR) && BUILD_DIR=$(BUILD_DIR) node scripts/bench-compose.mjs
	@cd $(UI_DIR) && node scripts/bench-editor.mjs
	@cd $(UI_DIR) && node scripts/bench-fontwall.mjs
	@cd $(UI_DIR) && node scripts/bench-preview.mjs

ui-clean:
	@rm -rf $(WASM_BUILD_DIR) $(UI_DIR)/dist $(UI_DIR)/dist-digests.json $(UI_DIR)/src/core/generated

# The core for Node, which the benchmarks time against the native core.
ui-wasm-bench: ui-wasm-configure
	@$(UI_ENV) cmake --build $(WASM_BUILD_DIR) -j $(UI_JOBS) --target quillon_core_node
