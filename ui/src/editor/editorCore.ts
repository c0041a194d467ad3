// The character editor's module: its session and tables, loaded the first time the editor opens
// so that the page's first load carries none of it. Once in, the editor's views call it
// synchronously, as they call the core.
import type { CoreModuleOverrides } from "../core";
import type { QuillonEditor } from "../core/generated/quillon_editor.mjs";

export type { EditorSession, QuillonEditor } from "../core/generated/quillon_editor.mjs";

let instance: QuillonEditor | undefined;
let loading: Promise<QuillonEditor> | undefined;

export function loadEditorCore(overrides: CoreModuleOverrides = {}): Promise<QuillonEditor> {
  loading ??= import("../core/generated/quillon_editor.mjs")
    .then((module) => module.default(overrides))
    .then(
      (editor) => (instance = editor),
      (error: unknown) => {
        // A failed download may succeed the next time the editor is opened.
        loading = undefined;
        throw error;
      },
    );
  return loading;
}

export function editorCore(): QuillonEditor {
  if (!instance) throw new Error("The editor's module is not loaded yet");
  return instance;
}
