/// <reference types="vite/client" />

declare module "virtual:quillon-font-pack" {
  /** Built-in font id → address of its font text. */
  export const fontAssetUrls: Record<string, string>;
}
