// Types of the files module (ui/wasm/files), kept by hand beside its bindings.
import type { CoreResult, SceneFile, SceneOptions } from "./quillon_core.mjs";

export type FileResult = { ok: true; value: string } | { ok: false; error: string };

export type ArtFileResult =
  | { ok: true; value: { art: string; encoding: string; width: number } }
  | { ok: false; error: string };

export interface QuillonFiles {
  /** The art as a scene file of `formatId` (see the core's `sceneFormats`), as bytes. */
  buildSceneFile(art: string, formatId: string, options: SceneOptions): CoreResult<SceneFile>;
  /** The preview as an SVG picture at a zoom, rainbow-coloured when a style is given. */
  buildSvg(art: string, zoom: number, rainbowStyle: string | null): CoreResult<string>;
  /** The art of a .txt, .nfo, .asc, .diz or .ans file's bytes (SAUCE stripped, escapes played). */
  readArtFile(fileName: string, bytes: Uint8Array): ArtFileResult;
  /**
   * The composition file's text checked as quillon-cli --composition reads it, and written again
   * with every field (the form a saved file takes); errors name the line and the field.
   */
  readCompositionFile(json: string): FileResult;
}

export default function createQuillonFiles(overrides?: object): Promise<QuillonFiles>;
