// "Save composition" and "Open composition": the composition as the JSON file that quillon-cli
// --composition reads, so that one file serves every face.
import { useEffect, useRef, useState } from "react";
import { pickFile, type PickedFile } from "../app/pickFile";
import { core, type Composition } from "../core";
import { saveText } from "../output/save";
import { userFiles } from "../app/userFiles";
import type { LoadedComposition } from "./composition";

export const CompositionFileName = "composition.json";
const CompositionFileKind = { name: "Compositions", extensions: ["json"] };

/** The composition as its file: the core's JSON, every field written. */
async function compositionFileText(composition: Composition): Promise<string> {
  const written = (await userFiles()).readCompositionFile(JSON.stringify(composition));
  if (!written.ok) throw new Error(written.error);
  return written.value;
}

/** The composition in a file's text, every segment with a fresh id as a template's. */
async function compositionOfFile(text: string): Promise<Composition | string> {
  const read = (await userFiles()).readCompositionFile(text);
  if (!read.ok) return read.error;
  const composition = JSON.parse(read.value) as Composition;
  return {
    ...composition,
    segments: composition.segments.map((segment) => ({ ...segment, id: core().nextSegmentId() })),
  };
}

interface CompositionFilesProps {
  composition: Composition;
  onOpen: (loaded: LoadedComposition) => void;
  /** A file dropped or opened by the host: opened once, as a picked one is. */
  openedFile?: PickedFile;
  /** Told once `openedFile` is taken, so that the panel shown again does not reopen it. */
  onOpenedFileTaken?: () => void;
}

export function CompositionFiles({
  composition,
  onOpen,
  openedFile,
  onOpenedFileTaken,
}: CompositionFilesProps) {
  const [notice, setNotice] = useState<string | null>(null);

  const save = () => {
    setNotice(null);
    compositionFileText(composition).then(
      (text) => saveText(CompositionFileName, text, "application/json"),
      (reason: unknown) => setNotice(`The composition could not be saved: ${String(reason)}`),
    );
  };
  const openFile = async (file: PickedFile) => {
    if (file.unreadable !== undefined) {
      setNotice(`"${file.name}" was not opened: ${file.unreadable}`);
      return;
    }
    const read = await compositionOfFile(new TextDecoder().decode(file.bytes));
    if (typeof read === "string") {
      setNotice(`"${file.name}" was not opened: ${read}`);
      return;
    }
    setNotice(null);
    onOpen({ composition: read, constraints: undefined });
  };
  const open = () => {
    pickFile(CompositionFileKind)
      .then((file) => file && openFile(file))
      .catch((reason: unknown) => setNotice(`The file could not be read: ${String(reason)}`));
  };
  // Taken at once: the panel comes back with each mode switch, and must not open it again.
  const openedBefore = useRef<PickedFile | undefined>(undefined);
  useEffect(() => {
    if (!openedFile || openedFile === openedBefore.current) return;
    openedBefore.current = openedFile;
    onOpenedFileTaken?.();
    openFile(openedFile).catch((reason: unknown) =>
      setNotice(`The file could not be read: ${String(reason)}`),
    );
    // Only a new file opens: the callbacks change with every render of the panel.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [openedFile]);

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
