# The interface: React views over the core compiled to WebAssembly.
# Included from the top Makefile; paths are relative to the repository root.
#   ui-deps   Debian packages and npm packages (scripts/setup-ui.sh)
#   ui-build  the core as WebAssembly, then the interface into ui/dist
#   ui-test   formatting, type check, component tests, and a check of the built page in Chromium
#   ui-serve  the built interface on http://127.0.0.1:4173
UI_DIR ?= ui
WASM_BUILD_DIR ?= build-wasm
UI_JOBS ?= $(shell nproc)
# Debian's emcc runs its tools with the system's Node modules.
UI_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: ui-deps ui-wasm ui-build ui-test ui-serve ui-clean

ui-deps:
	@scripts/setup-ui.sh

$(WASM_BUILD_DIR)/build.ninja:
	@$(UI_ENV) emcmake cmake -S $(UI_DIR)/wasm -B $(WASM_BUILD_DIR) -G Ninja \
		-DCMAKE_BUILD_TYPE=Release >/dev/null

ui-wasm: ui-deps $(WASM_BUILD_DIR)/build.ninja
	@$(UI_ENV) cmake --build $(WASM_BUILD_DIR) -j $(UI_JOBS)

ui-build: ui-wasm
	@cd $(UI_DIR) && npx tsc --noEmit && npx vite build --logLevel warn

ui-test: ui-build
	@cd $(UI_DIR) && npx prettier --check --log-level warn .
	@cd $(UI_DIR) && npx vitest run
	@cd $(UI_DIR) && node scripts/browser-check.mjs

ui-serve: ui-build
	@cd $(UI_DIR) && npx vite preview --host 127.0.0.1 --port 4173 --strictPort

ui-clean:
	@rm -rf $(WASM_BUILD_DIR) $(UI_DIR)/dist $(UI_DIR)/src/core/generated
