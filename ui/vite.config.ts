import react from "@vitejs/plugin-react";
import { defineConfig } from "vitest/config";
import { quillonAssets } from "./build/assets";
import { quillonDigests } from "./build/digests";

export default defineConfig({
  plugins: [react(), quillonAssets(), quillonDigests()],
  build: {
    // The core's .wasm stays a file of its own; fonts are emitted by the assets plugin.
    assetsInlineLimit: 0,
    target: "es2022",
  },
  test: {
    environment: "jsdom",
    globals: true,
    setupFiles: ["./src/test/setup.ts"],
    include: ["src/**/*.test.{ts,tsx}", "build/**/*.test.ts"],
    reporters: ["default", "./scripts/summary-reporter.ts"],
  },
});
