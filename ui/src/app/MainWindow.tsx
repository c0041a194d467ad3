// The root view: screen bar, the Controls sidebar with the active input panel, the Preview
// window, and the font wall laid over everything. Holds the state more than one panel needs.
import { useCallback, useEffect, useRef, useState, type ComponentType } from "react";
import {
  loadPersistedComposition,
  persistComposition,
  type CompositionState,
} from "../compose/compositionState";
import { core, type EffectSettings } from "../core";
import { usePersistedText } from "../generate/persistence";
import {
  SimplePanel,
  type EffectsPanelProps,
  type SimplePanelReset,
} from "../generate/SimplePanel";
import {
  PreviewPanel,
  type CharacterEditorProps,
  type EditedArtRestore,
} from "../output/PreviewPanel";
import { moveRovingFocus } from "./rovingFocus";
import { deferred } from "./deferred";
import { shortcutFor } from "./shortcuts";
import { allowFileDrop, dropFiles } from "./drops";
import { listenForOpenedFiles } from "./openedFiles";
import type { PickedFile } from "./pickFile";
import { TitleBar } from "./TitleBar";

export type InputMode = "simple" | "composition";

export interface CompositionPanelProps {
  onArtGenerated: (art: string) => void;
  initialState?: CompositionState;
  onStateChanged?: (state: CompositionState) => void;
  /** A composition file dropped or opened by the host, for the panel to open. */
  openedFile?: PickedFile;
  /** Told once the panel has taken `openedFile`, so that it is not opened again. */
  onOpenedFileTaken?: () => void;
}

/** What a Clear took away, for Ctrl+Z to bring back. */
interface ClearedWork {
  text: string;
  art: string | null;
  editedArt: string | null;
  effects: EffectSettings;
}

// Ctrl+Z belongs to a text field (its typing) or the character editor (its edits) when one of
// them has the focus.
function ownsUndo(target: EventTarget | null): boolean {
  if (!(target instanceof Element)) return false;
  if (target.closest(".character-editor")) return true;
  return (
    target instanceof HTMLTextAreaElement ||
    (target instanceof HTMLInputElement && !["checkbox", "radio", "range"].includes(target.type))
  );
}

const isUndoKey = (event: KeyboardEvent) =>
  (event.ctrlKey || event.metaKey) && !event.shiftKey && !event.altKey && /^z$/i.test(event.key);

export interface FontWallProps {
  text: string;
  onSelectFont: (id: string) => void;
  onClose: () => void;
}

export interface MainWindowProps {
  /** The Composition mode's panel; until it exists the mode shows an empty sidebar. */
  compositionPanel?: ComponentType<CompositionPanelProps>;
  /** The font wall overlay; until it exists the wall flag has no view. */
  fontWall?: ComponentType<FontWallProps>;
  /** The Simple panel's "FX" tab, handed on to it. */
  effectsPanel?: ComponentType<EffectsPanelProps>;
  /** The preview's character editor, handed on to it. */
  characterEditor?: ComponentType<CharacterEditorProps>;
}

// With the fonts' authors, loaded the first time it opens.
const HelpWindow = deferred(() => import("./HelpWindow").then((m) => m.HelpWindow));

const Modes: { mode: InputMode; label: string }[] = [
  { mode: "simple", label: "Simple" },
  { mode: "composition", label: "Composition" },
];

export function MainWindow({
  compositionPanel: Composition,
  fontWall: FontWall,
  effectsPanel,
  characterEditor,
}: MainWindowProps) {
  const [sidebarCollapsed, setSidebarCollapsed] = useState(false);
  const [mode, setMode] = useState<InputMode>("simple");
  const [art, setArt] = useState<string | null>(null);
  const [currentEffects, setCurrentEffects] = useState<EffectSettings>({});
  const [fontWallOpen, setFontWallOpen] = useState(false);
  const [droppedArt, setDroppedArt] = useState<PickedFile | undefined>(undefined);
  const [selectedFont, setSelectedFont] = useState<string | null>(null);
  const [droppedComposition, setDroppedComposition] = useState<PickedFile | undefined>(undefined);
  // A composition file shows the panel it opens in.
  const openComposition = useCallback((file: PickedFile) => {
    setMode("composition");
    setDroppedComposition(file);
  }, []);
  const compositionTaken = useCallback(() => setDroppedComposition(undefined), []);
  // The files the desktop host was started with arrive as drops do.
  useEffect(
    () => listenForOpenedFiles(setSelectedFont, setDroppedArt, openComposition),
    [openComposition],
  );
  const [helpOpen, setHelpOpen] = useState(false);
  // The one copy of the text: the Simple panel shows it and sends the user's edits here.
  const [text, setText] = usePersistedText();
  // The composition outlives its panel: a mode switch or a collapse shows it again as it was.
  const compositionState = useRef<CompositionState | null>(null);
  compositionState.current ??= loadPersistedComposition();
  const onCompositionChanged = useCallback((state: CompositionState) => {
    compositionState.current = state;
    persistComposition(state);
  }, []);
  // Set by a Clear, emptied by the undo or by the next work that would make it wrong to restore.
  const cleared = useRef<ClearedWork | null>(null);
  const latest = useRef({ text, art, currentEffects });
  latest.current = { text, art, currentEffects };
  const [simpleReset, setSimpleReset] = useState<SimplePanelReset | null>(null);
  const [editRestore, setEditRestore] = useState<EditedArtRestore | null>(null);

  // Collapsing takes away the element that had the focus; the strip that brings the sidebar back
  // receives it, rather than the page.
  const strip = useRef<HTMLButtonElement | null>(null);
  const tabList = useRef<HTMLDivElement | null>(null);
  useEffect(() => {
    const lost = document.activeElement === null || document.activeElement === document.body;
    if (sidebarCollapsed && lost) strip.current?.focus();
  }, [sidebarCollapsed]);

  const clearAll = useCallback(
    (editedArt: string | null = null) => {
      const { text, art, currentEffects } = latest.current;
      if (text !== "" || art !== null || editedArt !== null) {
        cleared.current = { text, art, editedArt, effects: currentEffects };
      }
      setArt(null);
      setCurrentEffects({});
      setText("");
      // The FX tab shows what the preview draws: the effects go with the art.
      setSimpleReset((last) => ({ text: "", effects: {}, restore: false, n: (last?.n ?? 0) + 1 }));
    },
    [setText],
  );

  const undoClear = useCallback(() => {
    const work = cleared.current;
    if (!work) return false;
    cleared.current = null;
    setText(work.text);
    setArt(work.art);
    setCurrentEffects(work.effects);
    setSimpleReset((last) => ({
      text: work.text,
      effects: work.effects,
      restore: true,
      n: (last?.n ?? 0) + 1,
    }));
    if (work.editedArt !== null) {
      setEditRestore((last) => ({ art: work.editedArt, n: (last?.n ?? 0) + 1 }));
    }
    return true;
  }, [setText]);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === "F1" && !event.ctrlKey && !event.altKey && !event.metaKey) {
        event.preventDefault();
        setHelpOpen((open) => !open);
        return;
      }
      if (isUndoKey(event) && !event.defaultPrevented && !ownsUndo(event.target)) {
        if (undoClear()) event.preventDefault();
        return;
      }
      const action = shortcutFor(event);
      if (!action) return;
      event.preventDefault();
      if (action === "clear") clearAll();
      else if (action === "toggleFontWall") setFontWallOpen((open) => !open);
      else setSidebarCollapsed((collapsed) => !collapsed);
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [clearAll, undoClear]);

  const onArtGenerated = useCallback((next: string) => {
    // New art is new work: a Ctrl+Z must not put the cleared art over it.
    if (next !== "") cleared.current = null;
    setArt(next === "" ? null : next);
  }, []);
  const onTextEdited = useCallback(
    (next: string) => {
      cleared.current = null;
      setText(next);
    },
    [setText],
  );
  const onFontApplied = useCallback(() => setSelectedFont(null), []);
  const onTransformArt = useCallback(
    (transform: (art: string) => string) =>
      setArt((current) => (current ? transform(current) : current)),
    [],
  );
  const onOpenFontWall = useCallback(() => setFontWallOpen(true), []);

  return (
    <div
      className="main-window"
      onDragOver={allowFileDrop}
      onDrop={(event) => dropFiles(event, setSelectedFont, setDroppedArt, openComposition)}
    >
      <header className="wb-screen-bar">
        <div className="screen-bar-title">
          <h1>Quillon</h1>
          <span className="screen-bar-tagline">Demoscene ASCII Art Generator by Orbelle</span>
        </div>
        <span className="screen-bar-end">
          <span className="screen-bar-hint">Ctrl+Shift: C=Clear F=Fonts S=Sidebar</span>
          <button
            type="button"
            className="wb-gadget screen-bar-help"
            aria-label="Help and shortcuts"
            aria-haspopup="dialog"
            onClick={() => setHelpOpen(true)}
          >
            ?
          </button>
        </span>
      </header>
      <div className="work-area">
        {sidebarCollapsed ? (
          <button
            type="button"
            ref={strip}
            className="wb-window sidebar-strip"
            aria-label="Expand sidebar"
            onClick={() => setSidebarCollapsed(false)}
          >
            ▶
          </button>
        ) : (
          <nav className="wb-window sidebar-panel" aria-label="Controls">
            <TitleBar title="Controls" onClose={() => setSidebarCollapsed(true)} />
            <div className="sidebar-body">
              <div className="sidebar-column">
                <div className="mode-tabs" role="tablist" aria-label="Input mode" ref={tabList}>
                  {Modes.map(({ mode: tabMode, label }) => (
                    <button
                      key={tabMode}
                      id={`mode-tab-${tabMode}`}
                      type="button"
                      role="tab"
                      aria-selected={mode === tabMode}
                      aria-controls="mode-panel"
                      tabIndex={mode === tabMode ? 0 : -1}
                      className={"wb-gadget" + (mode === tabMode ? " wb-gadget-selected" : "")}
                      onClick={() => setMode(tabMode)}
                      onKeyDown={(event) => {
                        const target = moveRovingFocus(
                          event,
                          tabList.current,
                          "[role=tab]",
                          "horizontal",
                        );
                        if (target !== null) setMode(Modes[target].mode);
                      }}
                    >
                      {label}
                    </button>
                  ))}
                </div>
                <div className="wb-separator" />
                <div
                  id="mode-panel"
                  className="mode-panel"
                  role="tabpanel"
                  aria-labelledby={`mode-tab-${mode}`}
                >
                  {mode === "simple" ? (
                    <SimplePanel
                      onArtGenerated={onArtGenerated}
                      onEffectsChanged={setCurrentEffects}
                      onOpenFontWall={FontWall ? onOpenFontWall : undefined}
                      selectedFont={selectedFont}
                      onSelectedFontApplied={onFontApplied}
                      reset={simpleReset}
                      externalText={text}
                      onTextChanged={onTextEdited}
                      onTransformArt={onTransformArt}
                      effectsPanel={effectsPanel}
                    />
                  ) : (
                    Composition && (
                      <Composition
                        onArtGenerated={onArtGenerated}
                        initialState={compositionState.current}
                        onStateChanged={onCompositionChanged}
                        openedFile={droppedComposition}
                        onOpenedFileTaken={compositionTaken}
                      />
                    )
                  )}
                </div>
              </div>
            </div>
          </nav>
        )}
        <main className="wb-window main-panel">
          <TitleBar title="Preview" />
          <PreviewPanel
            art={art}
            onClear={clearAll}
            restoreEdit={editRestore}
            rainbowEffect={core().rainbowEffectOf(currentEffects)}
            characterEditor={characterEditor}
            droppedArt={droppedArt}
          />
        </main>
      </div>
      {helpOpen && <HelpWindow onClose={() => setHelpOpen(false)} />}
      {fontWallOpen && FontWall && (
        <FontWall
          text={text}
          onSelectFont={(id) => {
            setSelectedFont(id);
            setFontWallOpen(false);
          }}
          onClose={() => setFontWallOpen(false)}
        />
      )}
    </div>
  );
}
