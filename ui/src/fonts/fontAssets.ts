// The built-in font texts are static files of the interface, read the first time a font is used.
import { fontAssetUrls } from "virtual:quillon-font-pack";

/** The text of a built-in font, or undefined when it has no file or the read fails. */
export async function readFontAsset(id: string): Promise<string | undefined> {
  const url = Object.hasOwn(fontAssetUrls, id) ? fontAssetUrls[id] : undefined;
  if (url === undefined) return undefined;
  try {
    const response = await fetch(url);
    return response.ok ? await response.text() : undefined;
  } catch {
    return undefined;
  }
}
