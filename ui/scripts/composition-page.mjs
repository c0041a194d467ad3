// The Composition panel as the browser tests and the scripts drive it: its templates, its tab and
// the buttons of its template list.

/** Every template, by id and by the name its button shows. */
export const Templates = [
  ["file-id-diz", "FILE_ID.DIZ"],
  ["nfo-header", "NFO Header"],
  ["bbs-header", "BBS Header"],
  ["cracktro", "Cracktro"],
  ["release-info", "Release Info"],
  ["demoscene-invite", "Demoparty Invite"],
  ["ascii-colly", "ASCII Collection"],
  ["c64-intro", "C64 Intro"],
];

/** @param {import("playwright-core").Page} page */
export const compositionTab = (page) => page.getByRole("tab", { name: "Composition" });

/**
 * Opens the template list; answers the button that loads the template called `name`.
 * @param {import("playwright-core").Page} page
 * @param {string} name
 */
export async function templateButton(page, name) {
  await page.getByRole("button", { name: "Template selector", exact: true }).click();
  return page.getByRole("button", { name: `Load template: ${name}`, exact: true });
}
