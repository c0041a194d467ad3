// The WebAssembly core: every rule of the program lives there. The interface loads it once at
// start and then calls it synchronously.
import createQuillonCore, {
  type CoreModuleOverrides,
  type QuillonCore,
} from "./generated/quillon_core.mjs";

export type * from "./generated/quillon_core.mjs";

let instance: QuillonCore | undefined;

export async function loadCore(overrides: CoreModuleOverrides = {}): Promise<QuillonCore> {
  instance ??= await createQuillonCore(overrides);
  return instance;
}

export function core(): QuillonCore {
  if (!instance) throw new Error("The core is not loaded yet");
  return instance;
}
