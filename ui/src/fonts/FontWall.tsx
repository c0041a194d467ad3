// The font wall: the current text in every catalogue font, as a grid of tiles over the whole
// window. A tile's font is loaded and rendered only once the tile comes near the view, and its
// rendering is kept for as long as the wall is open.
import { memo, useCallback, useEffect, useMemo, useRef, useState, type MouseEvent } from "react";
import { core, type WallTile } from "../core";
import { generateArt } from "../generate/generation";
import "./fontWall.css";

export interface FontWallProps {
  text: string;
  onSelectFont: (id: string) => void;
  onClose: () => void;
}

/** Tiles this close to the grid's visible part count as in view, so they are drawn on arrival. */
export const WallMarginPixels = 200;

interface TileProps {
  tile: WallTile;
  art: string | undefined;
  loading: boolean;
  observe: (element: Element, id: string) => () => void;
  onPick: (id: string) => void;
}

const Tile = memo(function Tile({ tile, art, loading, observe, onPick }: TileProps) {
  const element = useRef<HTMLButtonElement>(null);
  useEffect(() => observe(element.current!, tile.fontId), [observe, tile.fontId]);
  return (
    <button
      ref={element}
      type="button"
      tabIndex={-1}
      className="wb-gadget font-wall-tile"
      aria-label={`Select font: ${tile.label} (${tile.category})`}
      onClick={() => onPick(tile.fontId)}
    >
      <span className="font-wall-tile-head">
        <span className="font-wall-tile-label">{tile.label}</span>
        <span className="font-wall-tile-category">{tile.category}</span>
      </span>
      <span className="font-wall-tile-art">
        {art !== undefined ? (
          <pre className="ascii-output">{art}</pre>
        ) : (
          loading && <span className="font-wall-loading">Loading...</span>
        )}
      </span>
    </button>
  );
});

/**
 * The wall's renderings: ids enter `seen` when their tile comes into view and never leave; each
 * seen id is rendered once, by at most one rendering at a time, and a failure leaves the
 * placeholder "[id]".
 */
function useWallArt(text: string) {
  const [seen, setSeen] = useState<ReadonlySet<string>>(new Set());
  const [arts, setArts] = useState<ReadonlyMap<string, string>>(new Map());
  const inFlight = useRef(new Set<string>());
  // Renderings that finished since the last frame: stored together, so the grid is laid out once
  // per frame however many tiles finish in it. They stay in flight until stored.
  const finished = useRef(new Map<string, string>());
  const frame = useRef<number | undefined>(undefined);
  const open = useRef(true);
  useEffect(() => {
    open.current = true;
    return () => {
      open.current = false;
      if (frame.current !== undefined) cancelAnimationFrame(frame.current);
      frame.current = undefined;
    };
  }, []);

  const storeFinished = useCallback(() => {
    frame.current = undefined;
    const batch = finished.current;
    finished.current = new Map();
    for (const id of batch.keys()) inFlight.current.delete(id);
    setArts((current) => new Map([...current, ...batch]));
  }, []);

  useEffect(() => {
    const sample = core().fontWallSample(text);
    for (const id of seen) {
      if (arts.has(id) || inFlight.current.has(id)) continue;
      inFlight.current.add(id);
      const done = (art: string) => {
        if (!open.current) return;
        finished.current.set(id, art);
        frame.current ??= requestAnimationFrame(storeFinished);
      };
      generateArt(sample, core().fontWallOptions(id)).then(done, () =>
        done(core().fontWallPlaceholder(id)),
      );
    }
  }, [seen, text, arts, storeFinished]);

  const see = useCallback((ids: string[]) => {
    setSeen((current) => {
      const fresh = ids.filter((id) => !current.has(id));
      return fresh.length === 0 ? current : new Set([...current, ...fresh]);
    });
  }, []);

  return { seen, arts, see };
}

export function FontWall({ text, onSelectFont, onClose }: FontWallProps) {
  const [search, setSearch] = useState("");
  const { seen, arts, see } = useWallArt(text);
  const tiles = useMemo(() => core().fontWallTiles(search), [search]);
  const grid = useRef<HTMLDivElement>(null);
  const observer = useRef<IntersectionObserver | null>(null);
  const registry = useRef(new Map<Element, string>());

  useEffect(() => {
    const watching = new IntersectionObserver(
      (entries) =>
        see(
          entries
            .filter((entry) => entry.isIntersecting)
            .map((entry) => registry.current.get(entry.target))
            .filter((id): id is string => id !== undefined),
        ),
      { root: grid.current, rootMargin: `${WallMarginPixels}px`, threshold: 0 },
    );
    observer.current = watching;
    for (const element of registry.current.keys()) watching.observe(element);
    return () => {
      watching.disconnect();
      observer.current = null;
    };
  }, [see]);

  const observe = useCallback((element: Element, id: string) => {
    registry.current.set(element, id);
    observer.current?.observe(element);
    return () => {
      registry.current.delete(element);
      observer.current?.unobserve(element);
    };
  }, []);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === "Escape") onClose();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [onClose]);

  const pick = useCallback(
    (id: string) => {
      onSelectFont(id);
      onClose();
    },
    [onSelectFont, onClose],
  );

  // Only the strips of veil around the window panel close the wall, not clicks inside it.
  const onVeilClick = (event: MouseEvent) => {
    if (event.target === event.currentTarget) onClose();
  };

  return (
    <div
      className="font-wall"
      role="dialog"
      aria-modal="true"
      aria-label="Font wall viewer"
      onClick={onVeilClick}
    >
      <div className="wb-window font-wall-panel">
        <div className="wb-titlebar">
          <span
            className="wb-close"
            role="button"
            tabIndex={0}
            aria-label="Close font wall"
            onClick={onClose}
            onKeyDown={(event) => {
              if (event.key === "Enter" || event.key === " ") {
                event.preventDefault();
                onClose();
              }
            }}
          >
            •
          </span>
          <span className="wb-titlebar-text">{`Font Wall - ${tiles.length} fonts`}</span>
          <span className="wb-depth" aria-hidden="true">
            <span className="wb-depth-btn wb-depth-front" />
            <span className="wb-depth-btn wb-depth-back" />
          </span>
        </div>
        <input
          className="wb-input font-wall-search"
          type="text"
          autoFocus
          placeholder="Search fonts by name or category..."
          aria-label="Search fonts by name or category"
          value={search}
          onChange={(event) => setSearch(event.target.value)}
        />
      </div>
      <div className="font-wall-grid" ref={grid}>
        {tiles.map((tile) => (
          <Tile
            key={`${tile.category}/${tile.fontId}`}
            tile={tile}
            art={arts.get(tile.fontId)}
            loading={seen.has(tile.fontId) && !arts.has(tile.fontId)}
            observe={observe}
            onPick={pick}
          />
        ))}
      </div>
    </div>
  );
}
