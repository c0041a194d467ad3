// "Save composition" and "Open composition": the composition as the JSON file that quillon-cli
// --composition reads, so that one file serves every face.
import { useState } from "react";
import { pickFile } from "../app/pickFile";
import { core, type Composition } from "../core";
import { saveText } from "../output/save";
import type { LoadedComposition } from "./composition";

export const CompositionFileName = "composition.json";
const CompositionFileKind = { name: "Compositions", extensions: ["json"] };

interface CompositionFilesProps {
  composition: Composition;
  onOpen: (loaded: LoadedComposition) => void;
}

export function CompositionFiles({ composition, onOpen }: CompositionFilesProps) {
  const [notice, setNotice] = useState<string | null>(null);

  const save = () => {
    setNotice(null);
    void saveText(CompositionFileName, core().compositionToJson(composition), "application/json");
  };
  const open = () => {
    pickFile(CompositionFileKind).then(
      (file) => {
        if (!file) return;
        const read = core().compositionFromJson(new TextDecoder().decode(file.bytes));
        if (!read.ok) {
          setNotice(`"${file.name}" was not opened: ${read.error}`);
          return;
        }
        setNotice(null);
        onOpen({ composition: read.value, constraints: undefined });
      },
      (reason: unknown) => setNotice(`The file could not be read: ${String(reason)}`),
    );
  };

  return (
    <div className="composition-files">
      <div className="button-row">
        <button
          type="button"
          className="wb-gadget small"
          aria-label="Save composition to a file"
          onClick={save}
        >
          Save composition
        </button>
        <button
          type="button"
          className="wb-gadget small"
          aria-label="Open a composition file"
          onClick={open}
        >
          Open composition
        </button>
      </div>
      {notice && (
        <p className="composition-file-notice" role="alert">
          {notice}
        </p>
      )}
    </div>
  );
}
