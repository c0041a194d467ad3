// Types of the WebAssembly core as the bindings in this folder expose it. Kept by hand beside
// the bindings: a function added there is added here too.

export type CoreResult<T> = { ok: true; value: T } | { ok: false; error: string };

export interface FontOptions {
  hardBlank: string;
  height: number;
  baseline: number;
  maxLength: number;
  oldLayout: number;
  numCommentLines: number;
  printDirection: number;
  fullLayout?: number;
  codeTagCount?: number;
  hLayout: number;
  vLayout: number;
}

export interface RenderOptions {
  font?: string;
  horizontalLayout?: string;
  verticalLayout?: string;
  width?: number;
}

export interface CatalogueFont {
  id: string;
  label: string;
  tags: string[];
}

export interface FontCategory {
  name: string;
  fonts: CatalogueFont[];
}

/** One field of the effects record, in the record's order. */
export interface EffectField {
  name: keyof EffectSettings;
  kind: "flag" | "number" | "text";
  /** A number's range and the value of an absent key (0 for the others). */
  least: number;
  most: number;
  fallback: number;
  label: string;
  /** An effect's line under its label; a parameter's spoken name. */
  description: string;
  /** The command line's -e name. */
  cliName: string;
  /** The effect a parameter belongs to; "" for an effect itself. */
  switchedBy: keyof EffectSettings | "";
}

export type RainbowStyle = "horizontal" | "vertical" | "diagonal";

export interface EffectSettings {
  rainbow?: boolean;
  rainbowStyle?: string;
  reflection?: boolean;
  reflectionDepth?: number;
  scanlines?: boolean;
  verticalStretch?: boolean;
  glitch?: boolean;
  glitchIntensity?: number;
  outline?: boolean;
  petscii?: boolean;
  leetSpeak?: boolean;
  leetLevel?: number;
  scrollText?: boolean;
  scrollWidth?: number;
}

export interface GenerationOptions {
  font: string;
  horizontalLayout: string;
  verticalLayout: string;
  width: number;
  border: string;
  borderTitle?: string;
  customBorderChars?: string;
  shadow: boolean;
  shadowStyle: string;
  shadowDirection: string;
  padding: number;
  effects: EffectSettings;
}

export type PartialGenerationOptions = Partial<GenerationOptions>;

export interface BorderChoice {
  id: string;
  label: string;
  preview: string;
}

export interface BorderGroup {
  name: string;
  styles: BorderChoice[];
}

export interface AnsiTheme {
  id: string;
  label: string;
  fg: number;
  bg: number;
  accent: number;
}

export interface ExportFormat {
  id: "text" | "html" | "ansi" | "png";
  defaultFileName: string;
  downloadType: string;
}

export interface FileFilter {
  name: string;
  extensions: string[];
}

export type SceneFormatId = "nfo" | "asc" | "diz" | "ans" | "irc";

/** A format of the ".nfo" menu. */
export interface SceneFormat {
  id: SceneFormatId;
  label: string;
  /** DOS ANSI's is followed by the theme's label. */
  accessibleName: string;
  defaultFileName: string;
  downloadType: string;
  filter: FileFilter;
  sauceByDefault: boolean;
}

/** The SAUCE record's fields and the colours of DOS ANSI and mIRC text. */
export interface SceneOptions {
  title?: string;
  author?: string;
  group?: string;
  /** CCYYMMDD */
  date?: string;
  themeId?: string;
  rainbowStyle?: string;
  /** Absent: the format's own choice. */
  sauce?: boolean;
}

export interface SceneFile {
  bytes: Uint8Array<ArrayBuffer>;
  /** What CP437 could not keep, for a person; "" when nothing. */
  report: string;
  substituted: number;
  missing: number;
}

export interface ExportTarget {
  id: string;
  label: string;
}

export interface BatchEntry {
  font: string;
  art?: string;
}

export interface OptionRange {
  min: number;
  max: number;
}

export interface Segment {
  /** "seg-" and a number, unique during the run; rendering ignores it. */
  id: string;
  text: string;
  font: string;
  border: string;
  shadow: boolean;
  padding: number;
  borderTitle?: string;
  customBorderChars?: string;
}

export interface Composition {
  segments: Segment[];
  separator: string;
  /** One of the choices of the "alignment" row of `compositionFields`. */
  alignment: string;
  outerBorder: string;
  outerPadding: number;
  outerBorderTitle?: string;
  outerCustomBorderChars?: string;
}

/** An absent, zero or false field sets no limit of its kind. */
export interface TemplateConstraints {
  maxWidth?: number;
  maxLines?: number;
  asciiOnly?: boolean;
  /** Only characters a CP437 file holds as themselves. */
  cp437Only?: boolean;
}

export interface ConstraintWarning {
  type: "width" | "lines" | "ascii";
  message: string;
}

export interface TemplateEntry {
  id: string;
  name: string;
  description: string;
  category: string;
}

export interface LoadedTemplate {
  /** Every segment with a fresh id. */
  composition: Composition;
  constraints?: TemplateConstraints;
}

/** A composition and the limits of the template it came from, as a run starts with them. */
export interface RestoredComposition {
  composition: Composition;
  /** Absent when the stored value kept none. */
  constraints?: TemplateConstraints;
}

export interface SeparatorPattern {
  id: string;
  name: string;
  pattern: string;
  category: string;
  /** The pattern filled to the palette's 16 columns. */
  preview: string;
}

export interface Motif {
  id: string;
  name: string;
  category: string;
  lines: string[];
  /** The first three lines, and "..." when there are more. */
  miniature: string[];
}

/** Entries of a table grouped by category, groups in order of first appearance. */
export interface CategoryGroup<T> {
  category: string;
  entries: T[];
}

export interface Choice {
  id: string;
  label: string;
}

/** One field of a composition record, in the record's order. */
export interface CompositionFieldRow<Name extends string> {
  name: Name;
  kind:
    | "id"
    | "text"
    | "font"
    | "frame"
    | "choice"
    | "flag"
    | "number"
    | "optionalText"
    | "segments";
  /** The panel's text beside the control; "" where it shows none. */
  label: string;
  /** The control's spoken name. */
  description: string;
  /** A number's range in a file, and the most the panel makes and keeps. */
  least: number;
  most: number;
  mostInPanel: number;
  /** The values the panel offers ("choice": every value there is; "frame": the panel's buttons). */
  choices: Choice[];
  /** A frame's field of custom characters; "" for the other kinds. */
  frameCharacters: string;
}

export interface CompositionFields {
  composition: CompositionFieldRow<keyof Composition>[];
  segment: CompositionFieldRow<keyof Segment>[];
}

export interface MoodPreset {
  id: string;
  name: string;
  icon: string;
  description: string;
  font: string;
  border: string;
  shadow: boolean;
  padding: number;
  effects: EffectSettings;
}

export interface AutoLogoStyle {
  name: string;
  font: string;
  border: string;
  shadow: boolean;
  effects: EffectSettings;
}

/** The Simple panel's options (effects included) with the mood they came from. */
export interface MoodState {
  options: GenerationOptions;
  activeMood: string | null;
}

export type GreetsStyle = "dots" | "commas" | "lined" | "boxed";

export interface WallTile {
  fontId: string;
  label: string;
  category: string;
}

/** Font texts already read by the interface, by font id. */
export type FontTexts = Record<string, string>;

export type EditorToolId = "select" | "draw" | "fill" | "erase" | "text" | "line";

export interface EditorCell {
  row: number;
  col: number;
}

/** Two corners of a drag, in any order, possibly outside the buffer; both included. */
export interface EditorSelection {
  startRow: number;
  startCol: number;
  endRow: number;
  endCol: number;
}

/** Everything of the buffer's state but its text; `revision` moves on when the lines change. */
export interface EditorView {
  revision: number;
  cursor: EditorCell;
  tool: EditorToolId;
  selection: EditorSelection | null;
  /** The selection normalised: start row and column the smaller, end the larger. */
  selectionBox: EditorSelection | null;
  showGrid: boolean;
  lineDrawStart: EditorCell | null;
  canUndo: boolean;
  canRedo: boolean;
  /** The longest line's length in characters (0 for empty lines). */
  columns: number;
  rows: number;
}

export interface EditorToolFace {
  id: EditorToolId;
  label: string;
  title: string;
  cursorColour: string;
  /** CSS cursor over the grid. */
  pointer: string;
}

export interface PaletteCharacter {
  char: string;
  /** "U+2500" */
  code: string;
}

export interface PaletteGroup {
  name: string;
  characters: PaletteCharacter[];
}

export interface AddedFont {
  id: string;
  label: string;
  /** What the reading mended, e.g. "this font has no glyphs for Ä Ö Ü ä ö ü ß". */
  warnings: string[];
}

export interface CellLineWeights {
  light: number;
  heavy: number;
  dotWidth: number;
  dotHeight: number;
}

/** 1 light (a quarter of the dots), 2 medium (half), 3 dark (three quarters). */
export type ShadeLevel = 1 | 2 | 3;

export interface CellPathStep {
  /** A circle's part around (centreX, centreY) rather than a straight line. */
  arc: boolean;
  x: number;
  y: number;
  centreX: number;
  centreY: number;
  radius: number;
  clockwise: boolean;
}

export interface CellPath {
  startX: number;
  startY: number;
  /** 0: closed and filled. */
  strokeWidth: number;
  steps: CellPathStep[];
}

export interface CellGraphic {
  /** Flat x, y, width, height, disjoint. */
  rects: number[];
  shades: { x: number; y: number; width: number; height: number; level: ShadeLevel }[];
  paths: CellPath[];
}

export interface QuillonCore {
  // Font engine
  parseFont(name: string, text: string, replace: boolean): CoreResult<FontOptions>;
  loadFont(name: string): CoreResult<FontOptions>;
  isFontCached(name: string): boolean;
  resolveFontAlias(name: string): string;
  /** The authors a font text's comment names, each once, in their order. */
  fontAuthors(text: string): string[];
  /** The program's version, as quillon-cli --version gives it. */
  programVersion(): string;
  renderText(input: string, options: RenderOptions): CoreResult<string>;

  // Catalogue and loader
  fontCategories(): FontCategory[];
  catalogueFonts(): CatalogueFont[];
  filterFontCategories(query: string): FontCategory[];
  hasFontAsset(id: string): boolean;
  fontsToRead(id: string): string[];
  /** `wanted`: ids the loader asked for that `texts` lacked. */
  ensureFontLoaded(id: string, texts: FontTexts): { ok: boolean; wanted: string[] };
  renderFontPreview(id: string, texts: FontTexts): string;
  isFontLoaded(id: string): boolean;
  /** Code points of the longest line, and the number of lines ("" is one empty line). */
  artSize(art: string): { columns: number; rows: number };

  // Generation
  defaultGenerationOptions(): GenerationOptions;
  mergeOptions(
    base: PartialGenerationOptions,
    partial: PartialGenerationOptions,
  ): GenerationOptions;
  padArt(art: string, n: number): string;
  rainbowColor(
    row: number,
    column: number,
    lineCount: number,
    longest: number,
    style: string,
  ): string;
  /**
   * The rainbow of a whole art: the cell at (row, column) has
   * `colours[row * rowStep + column * columnStep]`, as `rainbowColor` gives it.
   */
  rainbowPalette(
    lineCount: number,
    longestLineLength: number,
    style: string,
  ): { rowStep: number; columnStep: number; colours: string[] };
  /** The preview's rainbow style while the rainbow is on, else undefined. */
  rainbowEffectOf(effects: EffectSettings): RainbowStyle | undefined;
  /** The rainbow's directions, in the order the FX tab offers them. */
  rainbowStyles(): RainbowStyle[];
  /** The effects record's fields with their labels and ranges: the FX tab's rows and sliders. */
  effectFields(): EffectField[];
  frameArt(
    art: string,
    styleId: string,
    minWidth: number,
    title: string | undefined,
    customChars: string | undefined,
  ): string;
  /**
   * The fields a border style asks for beside its id: how many custom characters (code points,
   * 0 for none) and whether a title.
   */
  frameFields(styleId: string): { customCharacters: number; title: boolean };
  fillPattern(pattern: string, n: number): string;
  borderGroups(): BorderGroup[];
  /** The shadow styles and directions with their button labels, in the Style tab's order. */
  shadowStyles(): Choice[];
  shadowDirections(): Choice[];
  applyShadow(art: string, style: string, direction: string): string;
  applyEffects(art: string, effects: EffectSettings): string;
  mirrorHorizontal(art: string): string;
  mirrorVertical(art: string): string;
  makeSymmetric(art: string): string;
  /** The transforms in the FX tab's order: id (as --transform takes it), button label and name. */
  transformChoices(): { id: string; label: string; name: string }[];
  /** The art through the transform of `id`; an unknown id leaves it as it is. */
  applyTransform(id: string, art: string): string;

  // Pipeline and the Simple panel's rules. `wanted`: font ids the call missed in `texts`.
  generateArt(
    text: string,
    options: PartialGenerationOptions,
    texts: FontTexts,
  ): CoreResult<string> & { wanted: string[] };
  generateSimpleArt(
    text: string,
    options: PartialGenerationOptions,
    texts: FontTexts,
  ): { art: string; warning?: string; wanted: string[] };
  fontsToReadFor(options: PartialGenerationOptions): string[];
  suggestFonts(text: string): string[];
  digitsWarning(font: string): string;
  unsupportedWarning(font: string): string;
  failureWarning(font: string): string;
  batchWanted(text: string, fontCount: number): boolean;
  /** Entries under "--- font ---" headings, an entry without `art` marked "[error]". */
  batchArt(entries: BatchEntry[]): string;

  // Settings kept between runs
  restoredText(stored: string | null): string;
  /**
   * The options a run starts with, from the stored "quillon-font" and "quillon-options" texts
   * (null where nothing is stored); a stored value the options cannot hold gives that key's
   * default, options that are not JSON give the defaults with the default font.
   */
  restoredOptions(storedFont: string | null, storedOptions: string | null): GenerationOptions;
  persistedOptionKeys(): (keyof GenerationOptions)[];
  optionRanges(): { width: OptionRange; padding: OptionRange };

  // Composition. Segment ids come from one counter for the whole run.
  nextSegmentId(): string;
  initialComposition(): Composition;
  blankSegment(): Segment;
  /** Undefined for an id not in the table. */
  separatorSegment(id: string): Segment | undefined;
  motifSegment(id: string): Segment | undefined;
  moveSegment(composition: Composition, id: string, delta: number): Composition;
  removeSegment(composition: Composition, id: string): Composition;
  hasNothingToRender(composition: Composition): boolean;
  /** `wanted`: font ids the call missed in `texts`. */
  renderComposition(
    composition: Composition,
    texts: FontTexts,
  ): CoreResult<string> & {
    wanted: string[];
  };
  compositionFontsToRead(composition: Composition): string[];
  checkConstraints(art: string, constraints: TemplateConstraints): ConstraintWarning[];
  /** The font of decorations ("plain", "Plain text"): the text itself, cell for cell. */
  plainTextFont(): { id: string; label: string };
  templateGroups(): CategoryGroup<TemplateEntry>[];
  /** Undefined for an id not in the table. */
  loadTemplate(id: string): LoadedTemplate | undefined;
  separatorGroups(): CategoryGroup<SeparatorPattern>[];
  motifGroups(): CategoryGroup<Motif>[];
  compositionFields(): CompositionFields;
  /**
   * The composition a run starts with and its template's limits, from the stored
   * "quillon-composition" text (null when nothing is stored): a stored value the composition
   * cannot hold, anywhere in it or its "constraints", gives the initial composition without
   * limits. Every segment gets a fresh id.
   */
  restoredComposition(stored: string | null): RestoredComposition;

  // Moods, Auto Logo styles and greets
  moodPresets(): MoodPreset[];
  autoLogoStyles(): AutoLogoStyle[];
  /** An unknown id leaves the state as it was. */
  selectMood(options: PartialGenerationOptions, activeMood: string | null, id: string): MoodState;
  useAutoLogoStyle(
    options: PartialGenerationOptions,
    activeMood: string | null,
    name: string,
  ): MoodState;
  /** A font chosen by hand: with a mood active, the defaults with that font and no effects. */
  changeFont(options: PartialGenerationOptions, activeMood: string | null, font: string): MoodState;
  autoLogoSample(text: string): string;
  autoLogoPreviewOptions(name: string): PartialGenerationOptions | undefined;
  /** `art`: the style's art, undefined when its generation failed. */
  autoLogoPreview(art: string | undefined, name: string): string;
  buildGreets(input: string, style: string, width: number): CoreResult<string>;
  centerText(s: string, n: number): string;
  /** Whether the greets input holds nothing but white space: no block is delivered for it. */
  isBlankGreetsInput(input: string): boolean;
  greetsStyles(): GreetsStyle[];
  /** The greets layouts in offered order, each with its button's label. */
  greetsStyleChoices(): { style: GreetsStyle; label: string }[];
  /** The slider values that apply: absent keys at the pipeline's defaults (3 and 2). */
  effectValuesOf(effects: EffectSettings): { reflectionDepth: number; glitchIntensity: number };

  // Fonts the user added from files, listed first as "My Fonts"
  /** A new font from a file's bytes, beside `storedBytes` of fonts already kept. */
  addUserFont(fileName: string, bytes: Uint8Array, storedBytes: number): CoreResult<AddedFont>;
  /** A font kept from an earlier run, under the id it had. */
  restoreUserFont(id: string, label: string, bytes: Uint8Array): CoreResult<AddedFont>;
  removeUserFont(id: string): void;
  userFonts(): { id: string; label: string }[];

  // The font wall
  fontWallTiles(query: string): WallTile[];
  fontWallSample(text: string): string;
  fontWallOptions(id: string): PartialGenerationOptions;
  fontWallPlaceholder(id: string): string;

  // Export
  ansiThemes(): AnsiTheme[];
  exportFormats(): ExportFormat[];
  buildAnsi(art: string, themeId: string): CoreResult<string>;
  buildHtml(art: string): string;
  buildText(art: string): string;
  fileFilterFor(defaultFileName: string): FileFilter;
  /** In the order of the ".nfo" menu; the files module (quillon_files) builds them. */
  sceneFormats(): SceneFormat[];
  svgExport(): { defaultFileName: string; downloadType: string; filter: FileFilter };
  /** The "Target" choice: Free, NFO, FILE_ID.DIZ, CP437 only. */
  exportTargets(): ExportTarget[];
  /** The target's constraint warnings for an art; none for "free". */
  targetWarnings(art: string, targetId: string): ConstraintWarning[];

  // The preview's picture
  /** 14 px at zoom 1, halves rounded up. */
  previewFontSize(zoom: number): number;
  /** The cell at a font size, from the advance of "M" measured at that size. */
  previewCellSize(
    fontSize: number,
    advanceOfM: number,
  ): { fontSize: number; cellWidth: number; cellHeight: number };
  previewZoomRange(): { min: number; max: number; step: number };
  /** One step in or out, within the range. */
  zoomedIn(zoom: number): number;
  zoomedOut(zoom: number): number;
  /** The ground behind the art and its characters' colour without a rainbow. */
  previewColours(): { ground: string; ink: string };

  // Block and box characters drawn as geometry, in device pixels
  /** Every character drawn as geometry rather than from the font. */
  cellGraphicCharacters(): string;
  /** The edges of `count` cells from `first` on along one axis: `count` + 1 device pixels. */
  cellEdges(cellSize: number, first: number, count: number): Int32Array;
  /** The stroke and dot sizes of a grid whose cells are this many device pixels. */
  cellLineWeights(cellWidth: number, cellHeight: number): CellLineWeights;
  /** A character's drawing in the cell with these edges; null when it is not drawn as geometry. */
  cellGraphic(
    ch: string,
    left: number,
    top: number,
    right: number,
    bottom: number,
    weights: CellLineWeights,
  ): CellGraphic | null;
  /** A shade's inked pixels over an area, as flat x, y, width, height; the pattern is the grid's. */
  shadeRects(
    level: ShadeLevel,
    x: number,
    y: number,
    width: number,
    height: number,
    weights: CellLineWeights,
  ): number[];

  // The module itself
  /** The heap bytes in use and the JavaScript values the module holds, for leak tests. */
  memoryCounts(): { heapBytes: number; handles: number };
}

export interface CoreModuleOverrides {
  wasmBinary?: ArrayBuffer | Uint8Array;
  locateFile?: (path: string, prefix: string) => string;
}

export default function createQuillonCore(overrides?: CoreModuleOverrides): Promise<QuillonCore>;
