// axe-core run inside the page, on the rules for focus handling, controls inside controls, roles
// and their required children, and colour contrast. The engine is evaluated into the page
// through the debugging protocol, which the page's content policy does not govern.
import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
let source;

export const AxeRules = [
  "color-contrast",
  "nested-interactive",
  "aria-required-children",
  "aria-required-parent",
  "aria-roles",
  "aria-allowed-role",
  "aria-valid-attr-value",
  "aria-dialog-name",
  "aria-hidden-focus",
  "aria-command-name",
  "button-name",
  "tabindex",
  "scrollable-region-focusable",
];

/** The violations of `AxeRules` on the page as it is now, one line each. */
export async function axeViolations(page) {
  source ??= await readFile(require.resolve("axe-core/axe.min.js"), "utf8");
  if (!(await page.evaluate(() => "axe" in window))) await page.evaluate(source);
  const violations = await page.evaluate(
    (rules) =>
      /** @type {{ axe: typeof import("axe-core") }} */ (/** @type {unknown} */ (window)).axe
        .run(document, { runOnly: { type: "rule", values: rules }, resultTypes: ["violations"] })
        .then((result) => result.violations),
    AxeRules,
  );
  return violations.flatMap((violation) =>
    violation.nodes.map(
      (node) => `${violation.id}: ${node.target.join(" ")}: ${node.failureSummary.split("\n")[1]}`,
    ),
  );
}
