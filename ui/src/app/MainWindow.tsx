// The root view: screen bar, the Controls sidebar with the active input panel, the Preview
// window, and the font wall laid over everything. Holds the state more than one panel needs.
import { useCallback, useEffect, useRef, useState, type ComponentType } from "react";
import { core, type EffectSettings } from "../core";
import { usePersistedText } from "../generate/persistence";
import { SimplePanel, type EffectsPanelProps } from "../generate/SimplePanel";
import { PreviewPanel, type CharacterEditorProps } from "../output/PreviewPanel";
import { moveRovingFocus } from "./rovingFocus";
import { HelpWindow } from "./HelpWindow";
import { shortcutFor } from "./shortcuts";
import { allowFileDrop, dropFiles } from "./drops";
import type { PickedFile } from "./pickFile";
import { TitleBar } from "./TitleBar";

export type InputMode = "simple" | "composition";

export interface CompositionPanelProps {
  onArtGenerated: (art: string) => void;
}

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
  const [helpOpen, setHelpOpen] = useState(false);
  // The one copy of the text: the Simple panel shows it and sends the user's edits here.
  const [text, setText] = usePersistedText();

  // Collapsing takes away the element that had the focus; the strip that brings the sidebar back
  // receives it, rather than the page.
  const strip = useRef<HTMLButtonElement | null>(null);
  const tabList = useRef<HTMLDivElement | null>(null);
  useEffect(() => {
    const lost = document.activeElement === null || document.activeElement === document.body;
    if (sidebarCollapsed && lost) strip.current?.focus();
  }, [sidebarCollapsed]);

  const clearAll = useCallback(() => {
    setArt(null);
    setCurrentEffects({});
    setText("");
  }, [setText]);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === "F1" && !event.ctrlKey && !event.altKey && !event.metaKey) {
        event.preventDefault();
        setHelpOpen((open) => !open);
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
  }, [clearAll]);

  const onArtGenerated = useCallback((next: string) => setArt(next === "" ? null : next), []);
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
      onDrop={(event) => dropFiles(event, setSelectedFont, setDroppedArt)}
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
                      externalText={text}
                      onTextChanged={setText}
                      onTransformArt={onTransformArt}
                      effectsPanel={effectsPanel}
                    />
                  ) : (
                    Composition && <Composition onArtGenerated={onArtGenerated} />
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
