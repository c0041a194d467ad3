// The font wall: the current text in every catalogue font, as a grid of tiles over the whole
// window. A tile's font is loaded and rendered only once the tile comes near the view, and its
// rendering is kept for as long as the wall is open.
import {
  memo,
  useCallback,
  useEffect,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  useSyncExternalStore,
  type MouseEvent,
} from "react";
import { useModalFocus } from "../app/modalFocus";
import { core, type WallTile } from "../core";
import { useUserFontsVersion } from "./userFonts";
import { WallArt } from "./wallArt";
import "./fontWall.css";
import { CellGraphicsText } from "../output/CellGraphicsText";

export interface FontWallProps {
  text: string;
  onSelectFont: (id: string) => void;
  onClose: () => void;
}

/** Tiles this close to the grid's visible part count as in view, so they are drawn on arrival. */
export const WallMarginPixels = 200;

/**
 * Tiles mounted before the wall first measures which are near the view: more than a 1200 x 800
 * window shows with its margin. The reads of those tiles' fonts go out at once; the other tiles
 * are mounted once the tiles in view show their art, after that frame is painted (or after
 * `RestMountWaitMs` at most): building them first would hold the first screen back.
 */
export const FirstMountTiles = 60;
export const RestMountWaitMs = 250;
/** The rest of the grid is mounted this many tiles a task, which keeps each task short. */
export const RestMountChunk = 45;

interface TileProps {
  tile: WallTile;
  wall: WallArt;
  observe: (element: Element, id: string) => () => void;
  onPick: (id: string) => void;
}

const Tile = memo(function Tile({ tile, wall, observe, onPick }: TileProps) {
  const { fontId } = tile;
  const subscribe = useCallback(
    (listener: () => void) => wall.subscribe(fontId, listener),
    [wall, fontId],
  );
  const { art, loading } = useSyncExternalStore(subscribe, () => wall.tileArt(fontId));
  const register = useCallback(
    (element: HTMLButtonElement | null) => (element ? observe(element, fontId) : undefined),
    [observe, fontId],
  );
  return (
    <button
      ref={register}
      type="button"
      tabIndex={-1}
      className={`wb-gadget font-wall-tile${art === undefined && !loading ? " unseen" : ""}`}
      aria-label={`Select font: ${tile.label} (${tile.category})`}
      onClick={() => onPick(fontId)}
    >
      <span className="font-wall-tile-head">
        <span className="font-wall-tile-label">{tile.label}</span>
        <span className="font-wall-tile-category">{tile.category}</span>
      </span>
      <span className="font-wall-tile-art">
        {art !== undefined ? (
          <CellGraphicsText className="ascii-output" art={art} />
        ) : (
          loading && <span className="font-wall-loading">Loading...</span>
        )}
      </span>
    </button>
  );
});

// The unfiltered tile list changes only when the user adds or removes a font; the wall asks for it
// on every opening.
let everyTile: { version: number; tiles: WallTile[] } | undefined;
const allTiles = (version: number) => {
  if (everyTile?.version !== version) everyTile = { version, tiles: core().fontWallTiles("") };
  return everyTile.tiles;
};

/** Whether two boxes overlap or touch once the second is widened by the wall's margin. */
function near(tile: DOMRect, view: DOMRect): boolean {
  const m = WallMarginPixels;
  return (
    tile.bottom >= view.top - m &&
    tile.top <= view.bottom + m &&
    tile.right >= view.left - m &&
    tile.left <= view.right + m
  );
}

export function FontWall({ text, onSelectFont, onClose }: FontWallProps) {
  const [search, setSearch] = useState("");
  const [wall] = useState(() => new WallArt(text));
  const userFontsVersion = useUserFontsVersion();
  const tiles = useMemo(
    () => (search === "" ? allTiles(userFontsVersion) : core().fontWallTiles(search)),
    [search, userFontsVersion],
  );
  const [mountedCount, setMountedCount] = useState(FirstMountTiles);
  const mounted = tiles.slice(0, mountedCount);
  const grid = useRef<HTMLDivElement>(null);
  const observer = useRef<IntersectionObserver | null>(null);
  const registry = useRef(new Map<Element, string>());

  useEffect(() => {
    wall.reopen();
    return () => wall.close();
  }, [wall]);
  useEffect(() => wall.setText(text), [wall, text]);

  // The tiles near the grid's visible part when the wall opens, read from the layout at once: their
  // renderings start before the first frame is drawn, not after the observation's first report
  // (which names the same tiles again, to no effect). Only the first tiles are mounted then; the
  // rest follow at once when nothing is being rendered, else once the renderings are in, a chunk a
  // task, and are measured too only while the tiles mounted so far reach past the view.
  const measuredWhole = useRef(false);
  useLayoutEffect(() => {
    const root = grid.current;
    if (!measuredWhole.current && root && root.clientHeight > 0) {
      const view = root.getBoundingClientRect();
      const seen: string[] = [];
      let lastNear = false;
      for (const [element, id] of registry.current) {
        lastNear = near(element.getBoundingClientRect(), view);
        if (lastNear) seen.push(id);
      }
      wall.see(seen);
      measuredWhole.current = !lastNear;
    }
    if (mountedCount >= allTiles(userFontsVersion).length) return;
    if (mountedCount === FirstMountTiles && !wall.rendering()) {
      setMountedCount(Infinity);
      return;
    }
    const mountMore = () => setMountedCount((count) => count + RestMountChunk);
    if (mountedCount > FirstMountTiles) {
      const next = window.setTimeout(mountMore);
      return () => window.clearTimeout(next);
    }
    let timer = window.setTimeout(mountMore, RestMountWaitMs);
    const forget = wall.whenSettled(() => {
      window.clearTimeout(timer);
      timer = window.setTimeout(mountMore);
    });
    return () => {
      window.clearTimeout(timer);
      forget();
    };
  }, [wall, mountedCount, userFontsVersion]);

  useEffect(() => {
    // A seen tile stays seen, so it is no longer watched: each frame of scrolling then measures
    // only the tiles still to come rather than all 195.
    const watching = new IntersectionObserver(
      (entries) => {
        const seen = entries.filter((entry) => entry.isIntersecting).map((entry) => entry.target);
        for (const element of seen) watching.unobserve(element);
        wall.see(
          seen
            .map((element) => registry.current.get(element))
            .filter((id): id is string => id !== undefined),
        );
      },
      { root: grid.current, rootMargin: `${WallMarginPixels}px`, threshold: 0 },
    );
    observer.current = watching;
    for (const element of registry.current.keys()) watching.observe(element);
    return () => {
      watching.disconnect();
      observer.current = null;
    };
  }, [wall]);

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

  const dialog = useRef<HTMLDivElement>(null);
  useModalFocus(dialog);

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
      ref={dialog}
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
        {mounted.map((tile) => (
          <Tile
            key={`${tile.category}/${tile.fontId}`}
            tile={tile}
            wall={wall}
            observe={observe}
            onPick={pick}
          />
        ))}
      </div>
    </div>
  );
}
