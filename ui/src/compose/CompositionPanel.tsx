// The Composition mode panel: templates, decorations, the segments and the composition's own
// settings. It renders 200 ms after the last change, and only the newest render hands its art
// (or its failure) to the main window; a template's limits are checked after each render.
import {
  memo,
  useCallback,
  useEffect,
  useLayoutEffect,
  useRef,
  useState,
  type KeyboardEvent,
} from "react";
import { flushSync } from "react-dom";
import {
  core,
  type Composition,
  type ConstraintWarning,
  type Motif,
  type SeparatorPattern,
} from "../core";
import {
  addSegment,
  insertMotif,
  insertSeparator,
  moveSegment,
  preloadCompositionFonts,
  removeSegment,
  renderComposition,
  setCompositionField,
  updateSegment,
  type CompositionField,
  type LoadedComposition,
  type SegmentChanges,
} from "./composition";
import type { PickedFile } from "../app/pickFile";
import { CompositionFiles } from "./CompositionFiles";
import { edited, replaced, undone, type CompositionState } from "./compositionState";
import { CompositionSettings } from "./CompositionSettings";
import { DecorationsPalette } from "./DecorationsPalette";
import { SegmentEditor } from "./SegmentEditor";
import { TemplatePicker } from "./TemplatePicker";
import { FreeTarget, TargetChoice } from "../app/TargetChoice";
import "./compose.css";

export const CompositionDelayMillis = 200;
export const CompositionErrorText = "Error generating composition";

export interface CompositionPanelProps {
  onArtGenerated: (art: string) => void;
  /** Where the panel starts; without it, the initial composition. */
  initialState?: CompositionState;
  /** Receives every change of the panel's state, so that whoever holds it can show it again. */
  onStateChanged?: (state: CompositionState) => void;
  /** A composition file dropped or opened by the host, for the panel to open. */
  openedFile?: PickedFile;
  /** Told once the panel has taken `openedFile`. */
  onOpenedFileTaken?: () => void;
}

const isUndoKey = (event: KeyboardEvent) =>
  (event.ctrlKey || event.metaKey) && !event.shiftKey && !event.altKey && /^z$/i.test(event.key);

// A text field's own Ctrl+Z undoes its typing.
const isTextField = (target: EventTarget) =>
  target instanceof HTMLTextAreaElement ||
  (target instanceof HTMLInputElement && !["checkbox", "radio", "range"].includes(target.type));

// The main window re-renders with every new art; the panel changes only with its own state.
export const CompositionPanel = memo(function CompositionPanel({
  onArtGenerated,
  initialState,
  onStateChanged,
  openedFile,
  onOpenedFileTaken,
}: CompositionPanelProps) {
  const [state, setState] = useState<CompositionState>(
    () => initialState ?? { composition: core().initialComposition() },
  );
  const { composition, constraints } = state;
  useEffect(() => onStateChanged?.(state), [state, onStateChanged]);
  const [warnings, setWarnings] = useState<ConstraintWarning[]>([]);
  // The art last rendered, checked against the chosen target.
  const [target, setTarget] = useState(FreeTarget);
  const [renderedArt, setRenderedArt] = useState("");
  const [generating, setGenerating] = useState(false);
  const renderCounter = useRef(0);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const latest = useRef({ composition, constraints, onArtGenerated });
  latest.current = { composition, constraints, onArtGenerated };

  const runRender = useCallback(async () => {
    const { composition, constraints, onArtGenerated } = latest.current;
    if (core().hasNothingToRender(composition)) {
      // Supersedes every render still under way: their art must not come back.
      renderCounter.current += 1;
      flushSync(() => setGenerating(false));
      onArtGenerated("");
      return;
    }
    const n = ++renderCounter.current;
    const isLatest = () => renderCounter.current === n;
    setGenerating(true);
    let art: string;
    try {
      art = await renderComposition(composition);
    } catch {
      if (!isLatest()) return;
      flushSync(() => {
        onArtGenerated(CompositionErrorText);
        setGenerating(false);
      });
      return;
    }
    if (!isLatest()) return;
    // Committed at once, so the preview draws in this task and the art makes the next frame.
    flushSync(() => {
      onArtGenerated(art);
      setWarnings(constraints ? core().checkConstraints(art, constraints) : []);
      setRenderedArt(art);
      setGenerating(false);
    });
  }, []);

  // One timer, restarted by every change of the composition or the limits (and started once when
  // the panel appears). Started as the change is committed, so the delay counts from the click or
  // key itself rather than from the next paint. The fonts are read and parsed meanwhile, so the
  // render does not wait for them after the delay.
  useLayoutEffect(() => {
    clearTimeout(timer.current);
    timer.current = setTimeout(() => void runRender(), CompositionDelayMillis);
  }, [composition, constraints, runRender]);
  useEffect(() => preloadCompositionFonts(composition), [composition]);
  useEffect(
    () => () => {
      clearTimeout(timer.current);
      // A discarded panel delivers nothing, not even a render that is still under way.
      renderCounter.current += 1;
    },
    [],
  );

  const edit = useCallback((change: (current: Composition) => Composition) => {
    setState((current) => edited(current, change(current.composition)));
  }, []);

  const onLoadTemplate = useCallback((loaded: LoadedComposition) => {
    setState((current) => replaced(current, loaded));
    setWarnings([]);
  }, []);
  const onRemove = useCallback((id: string) => {
    setState((current) =>
      replaced(current, { ...current, composition: removeSegment(current.composition, id) }),
    );
  }, []);
  const onUndo = useCallback(() => {
    setState(undone);
    setWarnings([]);
  }, []);
  const onInsertSeparator = useCallback(
    (separator: SeparatorPattern) => edit((c) => insertSeparator(c, separator)),
    [edit],
  );
  const onInsertMotif = useCallback((motif: Motif) => edit((c) => insertMotif(c, motif)), [edit]);
  const onSetField = useCallback(
    <F extends CompositionField>(field: F, value: Composition[F]) =>
      edit((c) => setCompositionField(c, field, value)),
    [edit],
  );

  const total = composition.segments.length;
  return (
    <div
      className="composition-panel"
      onKeyDown={(event) => {
        if (!isUndoKey(event) || isTextField(event.target) || !state.undo) return;
        // Handled here: the window's own Ctrl+Z (undoing a Clear) must not run as well.
        event.preventDefault();
        onUndo();
      }}
    >
      <TemplatePicker onLoadTemplate={onLoadTemplate} warnings={warnings} />
      <CompositionFiles
        composition={composition}
        onOpen={onLoadTemplate}
        openedFile={openedFile}
        onOpenedFileTaken={onOpenedFileTaken}
      />
      <TargetChoice
        target={target}
        onChange={setTarget}
        warnings={core().targetWarnings(renderedArt, target)}
      />
      <DecorationsPalette onInsertSeparator={onInsertSeparator} onInsertMotif={onInsertMotif} />
      <div className="wb-separator" />
      <div className="segments-header">
        <span className="wb-label">Segments</span>
        <button
          type="button"
          className="wb-gadget small"
          disabled={!state.undo}
          title="Bring back the composition as it was before the last template load or removal"
          onClick={onUndo}
        >
          Undo
        </button>
        <button
          type="button"
          className="wb-gadget small"
          aria-label="Add new segment"
          onClick={() => edit(addSegment)}
        >
          + Add
        </button>
      </div>
      <div className="segment-list">
        {composition.segments.map((segment, index) => (
          <SegmentEditor
            key={segment.id}
            segment={segment}
            index={index}
            total={total}
            onUpdate={(changes: SegmentChanges) =>
              edit((c) => updateSegment(c, segment.id, changes))
            }
            onRemove={() => onRemove(segment.id)}
            onMove={(delta) => edit((c) => moveSegment(c, segment.id, delta))}
          />
        ))}
      </div>
      <div className="wb-separator" />
      <CompositionSettings composition={composition} onSetField={onSetField} />
      {generating && (
        <div className="compose-status" role="status" aria-live="polite">
          Generating...
        </div>
      )}
    </div>
  );
});
