// The font wall's renderings, kept outside React: each tile listens to its own font only, so a
// finished rendering re-renders one tile rather than the whole wall of 195.
import { core } from "../core";
import { generateArt } from "../generate/generation";
import { readTogether } from "./fontAssets";

/** What one tile shows: its art once rendered, "Loading..." while seen and not yet rendered. */
export interface TileArt {
  art?: string;
  loading: boolean;
}

const Unseen: TileArt = { loading: false };
const Loading: TileArt = { loading: true };

/**
 * Ids enter the seen set when their tile comes into view and never leave; each seen id is
 * rendered once, by at most one rendering at a time, and a failure leaves the placeholder "[id]".
 * Renderings that finish within one frame are stored together, and stay in flight until stored.
 */
export class WallArt {
  private sample: string;
  private readonly seen = new Set<string>();
  private readonly inFlight = new Set<string>();
  private readonly arts = new Map<string, TileArt>();
  private readonly finished = new Map<string, string>();
  private readonly listeners = new Map<string, Set<() => void>>();
  private readonly settledListeners = new Set<() => void>();
  private frame: number | undefined;
  private open = true;

  constructor(text: string) {
    this.sample = core().fontWallSample(text);
  }

  /** Renderings started from now on use the new text; arts already made stay. */
  setText(text: string): void {
    this.sample = core().fontWallSample(text);
  }

  /**
   * Adds ids to the seen set and starts rendering each one that has no art and none under way;
   * the fonts these renderings read are asked for together.
   */
  see(ids: Iterable<string>): void {
    const fresh: string[] = [];
    readTogether(() => {
      for (const id of ids) {
        if (this.seen.has(id)) continue;
        this.seen.add(id);
        fresh.push(id);
        this.render(id);
      }
    });
    this.notify(fresh);
  }

  tileArt = (id: string): TileArt => this.arts.get(id) ?? (this.seen.has(id) ? Loading : Unseen);

  subscribe(id: string, listener: () => void): () => void {
    let set = this.listeners.get(id);
    if (!set) this.listeners.set(id, (set = new Set()));
    set.add(listener);
    return () => set.delete(listener);
  }

  /** Whether any rendering is under way. */
  rendering(): boolean {
    return this.inFlight.size > 0;
  }

  /**
   * Calls `listener` once, in the frame that stores the last rendering under way; the returned
   * function forgets it.
   */
  whenSettled(listener: () => void): () => void {
    this.settledListeners.add(listener);
    return () => this.settledListeners.delete(listener);
  }

  /** Stores and tells renderings again after `close` (a view mounted anew over the same art). */
  reopen(): void {
    this.open = true;
  }

  /** Discards the renderings still under way: nothing is stored or told after this. */
  close(): void {
    this.open = false;
    if (this.frame !== undefined) cancelAnimationFrame(this.frame);
    this.frame = undefined;
  }

  private render(id: string): void {
    if (this.arts.has(id) || this.inFlight.has(id)) return;
    this.inFlight.add(id);
    const done = (art: string) => {
      if (!this.open) return;
      this.finished.set(id, art);
      this.frame ??= requestAnimationFrame(this.storeFinished);
    };
    generateArt(this.sample, core().fontWallOptions(id)).then(done, () =>
      done(core().fontWallPlaceholder(id)),
    );
  }

  private storeFinished = () => {
    this.frame = undefined;
    const batch = [...this.finished];
    this.finished.clear();
    for (const [id, art] of batch) {
      this.inFlight.delete(id);
      this.arts.set(id, { art, loading: false });
    }
    this.notify(batch.map(([id]) => id));
    if (this.inFlight.size > 0) return;
    const settled = [...this.settledListeners];
    this.settledListeners.clear();
    for (const listener of settled) listener();
  };

  private notify(ids: string[]): void {
    for (const id of ids) for (const listener of this.listeners.get(id) ?? []) listener();
  }
}
