// The Simple mode panel: the text box, the font list and the Style tab. It regenerates the art
// 150 ms after the last change, lets only the newest request deliver, and keeps its font and six
// options between runs. The text is the main window's: the panel shows it and hands every edit
// back, and keeps no copy of its own that could disagree with it.
import {
  memo,
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type ComponentType,
} from "react";
import { flushSync } from "react-dom";
import {
  core,
  type EffectSettings,
  type GenerationOptions,
  type GreetsStyle,
  type MoodPreset,
} from "../core";
import { FontList } from "../fonts/FontList";
import { AutoLogo } from "./AutoLogo";
import { generateBatch, generateSimpleArt, type SimpleArt } from "./generation";
import { useGreets } from "./greets";
import { MoodSelector } from "./MoodSelector";
import { loadPersistedOptions, persistOptions, type PanelOptions } from "./persistence";
import { StylePanel, type OptionField } from "./StylePanel";
import { FreeTarget, TargetChoice } from "../app/TargetChoice";
import { useGenerationScheduler } from "./useGenerationScheduler";

export { GenerationDelayMillis } from "./useGenerationScheduler";

export interface EffectsPanelProps {
  effects: EffectSettings;
  updateEffect: <K extends keyof EffectSettings>(key: K, value: EffectSettings[K]) => void;
  greetsInput: string;
  setGreetsInput: (input: string) => void;
  greetsStyle: GreetsStyle;
  setGreetsStyle: (style: GreetsStyle) => void;
  onGenerateGreets: () => void;
  onTransformArt: (transform: (art: string) => string) => void;
}

/** The effects the main window sets on a Clear (none) and on its undo (those cleared). */
export interface SimplePanelReset {
  text: string;
  effects: EffectSettings;
  /** The art shown with `text` is the restored one: the panel does not generate it again. */
  restore: boolean;
  /** Tells one reset from the next. */
  n: number;
}

export interface SimplePanelProps {
  onArtGenerated: (art: string) => void;
  onEffectsChanged: (effects: EffectSettings) => void;
  onOpenFontWall?: () => void;
  selectedFont: string | null;
  /** Called once the panel has taken `selectedFont` as its font, so it is applied only once. */
  onSelectedFontApplied?: () => void;
  reset?: SimplePanelReset | null;
  /** The text, held by the main window; the text box shows it as it is. */
  externalText: string;
  /** Receives each edit the user makes in the text box; the panel shows it once it comes back. */
  onTextChanged: (text: string) => void;
  onTransformArt: (transform: (art: string) => string) => void;
  /** The "FX" tab's content; the tab is offered only when it is given. */
  effectsPanel?: ComponentType<EffectsPanelProps>;
}

type Tab = "font" | "style" | "fx";

interface GenerationInput {
  text: string;
  options: PanelOptions;
  effects: EffectSettings;
  onArtGenerated: (art: string) => void;
}

// The main window re-renders with every new art; the panel changes only with its own props.
export const SimplePanel = memo(function SimplePanel({
  onArtGenerated,
  onEffectsChanged,
  onOpenFontWall,
  selectedFont,
  onSelectedFontApplied,
  reset,
  externalText,
  onTextChanged,
  onTransformArt,
  effectsPanel: EffectsPanel,
}: SimplePanelProps) {
  const text = externalText;
  const [options, setOptions] = useState(loadPersistedOptions);
  const [effects, setEffects] = useState<EffectSettings>({});
  const [busy, setBusy] = useState(false);
  const [expandedBorderGroup, setExpandedBorderGroup] = useState<string | null>("Basic");
  const [tab, setTab] = useState<Tab>("font");
  const [batchMode, setBatchMode] = useState(false);
  const [batchSelected, setBatchSelected] = useState<string[]>([]);
  const [activeMood, setActiveMood] = useState<string | null>(null);
  const [warning, setWarning] = useState<string | null>(null);
  // The art last generated, checked against the Style tab's target.
  const [target, setTarget] = useState(FreeTarget);
  const [generatedArt, setGeneratedArt] = useState("");
  const latest = useRef({ options, effects, onArtGenerated });
  latest.current = { options, effects, onArtGenerated };

  // The panel reports its effects, and saves its options, at creation and on change.
  useEffect(() => onEffectsChanged(effects), [effects, onEffectsChanged]);
  useEffect(() => persistOptions(options), [options]);

  // The look (options and effects together) as the core's mood rules change it.
  const applyLook = useCallback(
    ({ options: next, activeMood }: { options: GenerationOptions; activeMood: string | null }) => {
      const { effects: nextEffects, ...rest } = next;
      setOptions(rest);
      setEffects(nextEffects);
      setActiveMood(activeMood);
    },
    [],
  );

  const updateOption = useCallback(
    <F extends OptionField>(field: F, value: PanelOptions[F]) => {
      if (field === "font") {
        const { options, effects } = latest.current;
        applyLook(core().changeFont({ ...options, effects }, activeMood, value as string));
        return;
      }
      setOptions((current) => ({ ...current, [field]: value }));
      setActiveMood(null);
    },
    [activeMood, applyLook],
  );

  const onSelectMood = useCallback(
    (mood: MoodPreset) => {
      const { options, effects } = latest.current;
      applyLook(core().selectMood({ ...options, effects }, activeMood, mood.id));
    },
    [activeMood, applyLook],
  );

  const onUseAutoLogo = useCallback(
    (name: string) => {
      const { options, effects } = latest.current;
      applyLook(core().useAutoLogoStyle({ ...options, effects }, activeMood, name));
    },
    [activeMood, applyLook],
  );

  const updateEffect = useCallback(
    <K extends keyof EffectSettings>(key: K, value: EffectSettings[K]) => {
      setEffects((current) => ({ ...current, [key]: value }));
      setActiveMood(null);
    },
    [],
  );

  useEffect(() => {
    // A wall pick applies when it changes (and at creation), not when the mood changes.
    if (!selectedFont) return;
    updateOption("font", selectedFont);
    onSelectedFontApplied?.();
    // eslint-disable-next-line react-hooks/exhaustive-deps -- on purpose: not when the mood changes
  }, [selectedFont]);

  // One timer for the newest request. Typing starts it from the text box's change handler, so the
  // delay counts from the key itself and not from the re-render that follows; any other change
  // of the inputs starts it as that change is committed, before the browser paints it.
  const scheduler = useGenerationScheduler<GenerationInput, SimpleArt>({
    generate: ({ text, options, effects }, { isCurrent }) =>
      generateSimpleArt(
        text,
        { ...options, effects },
        {
          isCurrent,
          onWait: () => {
            setBusy(true);
            setWarning(null);
          },
        },
      ),
    // Committed at once, so the preview draws in this task and the art makes the next frame.
    deliver: (result, { onArtGenerated }) =>
      flushSync(() => {
        onArtGenerated(result.art);
        setWarning(result.warning ?? null);
        setGeneratedArt(result.art);
        setBusy(false);
      }),
  });
  const { schedule, follow, supersede, adopt } = scheduler;

  useLayoutEffect(
    () => follow({ text, options, effects, onArtGenerated }),
    [text, options, effects, onArtGenerated, follow],
  );

  // After the request the text change above started, so that a restore can take it back.
  const lastReset = useRef(reset?.n);
  useLayoutEffect(() => {
    if (!reset || reset.n === lastReset.current) return;
    lastReset.current = reset.n;
    setEffects(reset.effects);
    setActiveMood(null);
    if (reset.restore) {
      const { options, onArtGenerated } = latest.current;
      adopt({ text: reset.text, options, effects: reset.effects, onArtGenerated });
      setBusy(false);
    }
  }, [reset, adopt]);

  // Art that reaches the preview some other way follows the user's order: a generation started
  // before it never replaces it.
  const deliverDirectly = useCallback(
    (art: string) => {
      supersede();
      setBusy(false);
      onArtGenerated(art);
    },
    [supersede, onArtGenerated],
  );
  const transformArt = useCallback(
    (transform: (art: string) => string) => {
      supersede();
      setBusy(false);
      onTransformArt(transform);
    },
    [supersede, onTransformArt],
  );

  const changeText = useCallback(
    (value: string) => {
      const { options, effects, onArtGenerated } = latest.current;
      schedule({ text: value, options, effects, onArtGenerated });
      onTextChanged(value);
    },
    [schedule, onTextChanged],
  );

  const greets = useGreets(options.width, deliverDirectly);

  const suggestions = useMemo(() => core().suggestFonts(text), [text]);

  const toggleBatchFont = useCallback((id: string) => {
    setBatchSelected((current) =>
      current.includes(id) ? current.filter((font) => font !== id) : [...current, id],
    );
  }, []);

  // Read when "Generate All" is pressed, so the button's handler stays the same while typing.
  const batchInputs = useRef({ text, options, effects, batchSelected });
  useEffect(() => {
    batchInputs.current = { text, options, effects, batchSelected };
  });

  const onBatchGenerate = useCallback(async () => {
    const { text, options, effects, batchSelected } = batchInputs.current;
    if (!core().batchWanted(text, batchSelected.length)) return;
    const isCurrent = supersede();
    setBusy(true);
    const art = await generateBatch(text, { ...options, effects }, batchSelected);
    if (!isCurrent()) return;
    onArtGenerated(art);
    setBusy(false);
  }, [onArtGenerated, supersede]);
  const startBatch = useCallback(() => void onBatchGenerate(), [onBatchGenerate]);

  const tabs: { id: Tab; label: string }[] = [
    { id: "font", label: "Fonts" },
    { id: "style", label: "Style" },
    ...(EffectsPanel ? [{ id: "fx" as Tab, label: "FX" }] : []),
  ];

  return (
    <div className="simple-panel">
      <MoodSelector activeMood={activeMood} onSelect={onSelectMood} />
      <div className="wb-separator" />
      <label className="wb-label" htmlFor="simple-text">
        Text
      </label>
      <textarea
        id="simple-text"
        className="wb-textarea simple-text"
        rows={3}
        placeholder="Enter text..."
        aria-label="Text to generate ASCII art"
        value={text}
        onChange={(event) => changeText(event.target.value)}
      />
      {/* The warning, the suggestions and the status line come and go while the pointer may be
          on the font list: each has a place of its own, kept while it is empty, so the list
          never moves under the pointer. */}
      <div className="simple-warning-slot" aria-live="polite">
        {warning && <div className="simple-warning">{warning}</div>}
      </div>
      <div
        className={"simple-suggestions" + (suggestions.length > 0 ? "" : " empty")}
        aria-hidden={suggestions.length === 0 || undefined}
      >
        <span>Try:</span>
        {suggestions.length === 0 && <span className="wb-gadget small">&nbsp;</span>}
        {suggestions.map((font) => (
          <button
            key={font}
            type="button"
            className={"wb-gadget small" + (options.font === font ? " wb-gadget-selected" : "")}
            onClick={() => updateOption("font", font)}
          >
            {font}
          </button>
        ))}
      </div>
      <AutoLogo text={text} onUse={onUseAutoLogo} />
      <div className="wb-separator" />
      <div className="simple-tabs bevel-out">
        {tabs.map(({ id, label }) => (
          <button
            key={id}
            type="button"
            className={"wb-gadget" + (tab === id ? " wb-gadget-selected" : "")}
            aria-pressed={tab === id}
            onClick={() => setTab(id)}
          >
            {label}
          </button>
        ))}
      </div>
      <div className="simple-tab-content">
        {/* Kept while another tab is shown: the list's search, open category and scroll stay. */}
        <div className="simple-font-tab" hidden={tab !== "font"}>
          <FontList
            options={options}
            updateOption={updateOption}
            onOpenFontWall={onOpenFontWall}
            batchMode={batchMode}
            setBatchMode={setBatchMode}
            batchSelected={batchSelected}
            toggleBatchFont={toggleBatchFont}
            onBatchGenerate={startBatch}
          />
        </div>
        {tab === "style" && (
          <StylePanel
            options={options}
            updateOption={updateOption}
            expandedBorderGroup={expandedBorderGroup}
            setExpandedBorderGroup={setExpandedBorderGroup}
            target={
              <TargetChoice
                target={target}
                onChange={setTarget}
                warnings={core().targetWarnings(generatedArt, target)}
              />
            }
          />
        )}
        {tab === "fx" && EffectsPanel && (
          <EffectsPanel
            effects={effects}
            updateEffect={updateEffect}
            {...greets}
            onTransformArt={transformArt}
          />
        )}
      </div>
      <div className="simple-status-slot">
        {busy && (
          <div className="simple-status" role="status" aria-live="polite">
            Generating...
          </div>
        )}
      </div>
    </div>
  );
});
