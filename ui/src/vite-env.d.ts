/// <reference types="vite/client" />

declare module "virtual:quillon-font-pack" {
  /**
   * The built-in font texts: one archive at `url`, and per font id the [first byte, byte length]
   * of its text in it. Fonts that the font wall shows side by side lie side by side.
   */
  export const fontArchive: { url: string; ranges: Record<string, [number, number]> };
}

declare module "virtual:quillon-font-credits" {
  /**
   * The built-in fonts whose own comment names their authors, by the name the catalogue shows,
   * and those names, as the core reads them at build time.
   */
  export const fontCredits: { id: string; font: string; authors: string[] }[];
}
