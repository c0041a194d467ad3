import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { core } from "../core";
import { generateArt } from "../generate/generation";
import { startFreshCore } from "../test/coreInstance";
import { gate, serveFontPack, type ServedFetch } from "../test/fontPack";
import { FirstMountTiles, FontWall, RestMountWaitMs, WallMarginPixels } from "./FontWall";

/** Stands in for the browser's observation: the test says which elements came into view. */
class FakeObserver {
  static current: FakeObserver | undefined;
  readonly observed = new Set<Element>();
  constructor(
    private readonly callback: IntersectionObserverCallback,
    readonly options: IntersectionObserverInit,
  ) {
    FakeObserver.current = this;
  }
  observe(element: Element) {
    this.observed.add(element);
  }
  unobserve(element: Element) {
    this.observed.delete(element);
  }
  disconnect() {
    this.observed.clear();
  }
  show(elements: Element[]) {
    const entries = elements.map((target) => ({ target, isIntersecting: true }));
    act(() => this.callback(entries as IntersectionObserverEntry[], this as never));
  }
}

// 195 tiles in the test's DOM take seconds to lay out on a busy machine.
vi.setConfig({ testTimeout: 30_000 });

let served: ServedFetch;

beforeEach(async () => {
  await startFreshCore();
  served = serveFontPack();
  vi.stubGlobal("IntersectionObserver", FakeObserver);
});

afterEach(() => {
  vi.unstubAllGlobals();
});

function openWall(text = "Hello World") {
  const onSelectFont = vi.fn();
  const onClose = vi.fn();
  const view = render(<FontWall text={text} onSelectFont={onSelectFont} onClose={onClose} />);
  return { onSelectFont, onClose, view };
}

// By their labels: asking the accessibility tree about 195 buttons is slow in the test's DOM.
const tiles = () => Array.from(document.querySelectorAll<HTMLElement>(".font-wall-tile"));
const tilesOf = (label: string) =>
  tiles().filter((tile) => tile.getAttribute("aria-label")!.startsWith(`Select font: ${label} (`));
const tile = (label: string, category: string) => {
  const found = document.querySelector<HTMLElement>(
    `[aria-label="Select font: ${label} (${category})"]`,
  );
  if (!found) throw new Error(`no tile for ${label} (${category})`);
  return found;
};
const closeGadget = () => document.querySelector('[aria-label="Close font wall"]')!;
const title = () => document.querySelector(".wb-titlebar-text")!.textContent;
const search = (query: string) =>
  fireEvent.change(screen.getByLabelText("Search fonts by name or category"), {
    target: { value: query },
  });
const readsOf = (id: string) => served.reads.filter((read) => read === id).length;

describe("the tiles", () => {
  it("lists one tile per catalogue entry with the search box focused", () => {
    openWall();
    expect(tiles()).toHaveLength(195);
    expect(title()).toBe("Font Wall - 195 fonts");
    expect(document.activeElement).toBe(screen.getByLabelText("Search fonts by name or category"));
    expect(tilesOf("Caligraphy")).toHaveLength(2);
    const dialog = document.querySelector(".font-wall")!;
    expect([dialog.getAttribute("role"), dialog.getAttribute("aria-label")]).toEqual([
      "dialog",
      "Font wall viewer",
    ]);
  });

  it.each([
    ["cyber", 12],
    ["CYBER", 12],
    ["block", 25],
    ["nothing like it", 0],
  ])("search %j lists %i tiles", (query, count) => {
    openWall();
    search(query);
    expect(tiles()).toHaveLength(count);
    expect(title()).toBe(`Font Wall - ${count} fonts`);
  });

  it("watches the tiles against the grid with a 200 px margin, and renders nothing unseen", () => {
    openWall();
    const observer = FakeObserver.current!;
    expect(observer.options).toMatchObject({ rootMargin: `${WallMarginPixels}px`, threshold: 0 });
    expect(observer.observed.size).toBe(195);
    expect(served.reads).toEqual([]);
    expect(screen.queryByText("Loading...")).toBeNull();
  });
});

describe("rendering tiles as they come into view", () => {
  it("starts the tiles within 200 px of the grid's view at opening, before any report", () => {
    // A grid 500 px high: three tiles in view, one 150 px below it, the rest far below.
    const tops = [0, 0, 0, 650, 750];
    const place = (top: number) => DOMRect.fromRect({ x: 0, y: top, width: 320, height: 60 });
    vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockImplementation(function (
      this: HTMLElement,
    ) {
      return this.classList.contains("font-wall-grid") ? 500 : 0;
    });
    vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (
      this: Element,
    ) {
      if (this.classList.contains("font-wall-grid")) return DOMRect.fromRect({ height: 500 });
      return place(tops[tiles().indexOf(this as HTMLElement)] ?? 5000);
    });
    openWall();
    const first = core()
      .fontWallTiles("")
      .slice(0, 5)
      .map((t) => t.fontId);
    expect(served.reads).toEqual(first.slice(0, 4));
    expect(tiles().filter((t) => t.textContent!.includes("Loading..."))).toHaveLength(4);
    vi.restoreAllMocks();
  });

  // A grid 500 px high holding the tiles at the given tops (60 px high each), the rest far below;
  // notes how many tiles were mounted when each font read went out. The reads never finish: the
  // engine would keep the fonts parsed, which the failure tests below rely on it not having.
  function layOutTiles(tops: number[]) {
    vi.spyOn(HTMLElement.prototype, "clientHeight", "get").mockImplementation(function (
      this: HTMLElement,
    ) {
      return this.classList.contains("font-wall-grid") ? 500 : 0;
    });
    vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (
      this: Element,
    ) {
      if (this.classList.contains("font-wall-grid")) return DOMRect.fromRect({ height: 500 });
      const top = tops[tiles().indexOf(this as HTMLElement)] ?? 5000;
      return DOMRect.fromRect({ x: 0, y: top, width: 320, height: 60 });
    });
    // How many tiles were mounted when each font was asked for (one request may ask for several).
    const mountedAtRead: number[] = [];
    const serve = globalThis.fetch;
    vi.stubGlobal("fetch", (input: string, init?: RequestInit) => {
      void serve(input, init);
      while (mountedAtRead.length < served.reads.length) mountedAtRead.push(tiles().length);
      return new Promise<Response>(() => {});
    });
    return mountedAtRead;
  }
  const firstFonts = (count: number) => [
    ...new Set(
      core()
        .fontWallTiles("")
        .slice(0, count)
        .map((t) => t.fontId),
    ),
  ];

  it.each([
    ["a grid showing a few tiles", 3],
    ["a grid tall enough for more tiles than are mounted first", FirstMountTiles + 12],
  ])(
    "on %s, reads the fonts near the view, and those of the first tiles before the rest are mounted",
    async (_, near) => {
      const mountedAtRead = layOutTiles(Array<number>(near).fill(0));
      try {
        openWall();
        const first = mountedAtRead.slice(0, firstFonts(Math.min(near, FirstMountTiles)).length);
        expect(first.every((count) => count === FirstMountTiles)).toBe(true);
        // The reads never finish here: the rest of the grid comes after the longest wait.
        expect(tiles()).toHaveLength(FirstMountTiles);
        await waitFor(() => expect(tiles()).toHaveLength(195), { timeout: 5000 });
        expect(new Set(served.reads)).toEqual(new Set(firstFonts(near)));
        expect(FakeObserver.current!.observed.size).toBe(195);
      } finally {
        vi.restoreAllMocks();
      }
    },
  );

  it("mounts the rest of the grid once the tiles near the view have their art", async () => {
    const serve = globalThis.fetch;
    layOutTiles([0, 0, 0]);
    vi.stubGlobal("fetch", serve);
    // The fallback timer is put out of reach, so only the settled tiles can mount the rest; a
    // wait bound to the clock would fail on a loaded machine instead.
    const setTimer = window.setTimeout.bind(window);
    vi.spyOn(window, "setTimeout").mockImplementation(((
      run: TimerHandler,
      delay?: number,
      ...rest: unknown[]
    ) => setTimer(run, delay === RestMountWaitMs ? 600_000 : delay, ...rest)) as typeof setTimeout);
    try {
      openWall();
      expect(tiles()).toHaveLength(FirstMountTiles);
      await waitFor(() => expect(tiles()).toHaveLength(195), { timeout: 10_000 });
      expect(
        tiles()
          .slice(0, 3)
          .every((tile) => tile.querySelector("pre")),
      ).toBe(true);
    } finally {
      vi.restoreAllMocks();
    }
  });

  it("stops watching a tile once it has been seen, and watches it again when shown anew", () => {
    openWall();
    const observer = FakeObserver.current!;
    const doom = tile("Doom", "Hardcore");
    observer.show([doom, tile("Big", "Utility")]);
    expect(observer.observed.size).toBe(193);
    expect(observer.observed.has(doom)).toBe(false);
    search("cyber");
    search("");
    expect(observer.observed.size).toBe(195);
    observer.show([tile("Doom", "Hardcore")]);
    expect(observer.observed.size).toBe(194);
    expect(readsOf("Doom")).toBe(1);
  });

  it("renders the first 8 characters in the tile's font at width 120", async () => {
    openWall("  Hello World ");
    FakeObserver.current!.show([tile("Doom", "Hardcore")]);
    expect(tile("Doom", "Hardcore").textContent).toContain("Loading...");
    const art = await generateArt("Hello Wo", { font: "Doom", width: 120 });
    await waitFor(() =>
      expect(tile("Doom", "Hardcore").querySelector("pre")!.textContent).toBe(art),
    );
    expect(tile("Big", "Utility").textContent).not.toContain("Loading...");
  });

  it("renders Abc for a blank text", async () => {
    openWall(" \n ");
    FakeObserver.current!.show([tile("Doom", "Hardcore")]);
    const art = await generateArt("Abc", { font: "Doom", width: 120 });
    await waitFor(() =>
      expect(tile("Doom", "Hardcore").querySelector("pre")!.textContent).toBe(art),
    );
  });

  it("renders a font once while it is in flight: both Caligraphy tiles, or a tile shown again", async () => {
    const held = gate();
    served.holds.set("Caligraphy", held.promise);
    openWall();
    const [first, second] = tilesOf("Caligraphy");
    FakeObserver.current!.show([first, second]);
    search("cyber");
    search("");
    FakeObserver.current!.show(tilesOf("Caligraphy"));
    held.open();
    await waitFor(() => expect(document.querySelectorAll(".font-wall-tile pre")).toHaveLength(2));
    expect(readsOf("Caligraphy")).toBe(1);
    const [a, b] = Array.from(document.querySelectorAll(".font-wall-tile pre"));
    expect(a.textContent).toBe(b.textContent);
  });

  // The engine keeps every font it parsed for the whole run: these fonts are used nowhere else
  // in this file, and "Standard" goes first, before any fallback has loaded it.
  it.each(["Standard", "Poison"])("shows [%s] for a font whose file cannot be read", async (id) => {
    served.overrides.set(id, 404);
    openWall();
    const [target] = tilesOf(id);
    FakeObserver.current!.show([target]);
    await waitFor(() => expect(target.querySelector("pre")!.textContent).toBe(`[${id}]`));
    expect(target.textContent).not.toContain("Loading...");
  });

  it("drops renderings that finish after the wall closed", async () => {
    const held = gate();
    served.holds.set("Doom", held.promise);
    const errors = vi.spyOn(console, "error").mockImplementation(() => {});
    const { view } = openWall();
    FakeObserver.current!.show([tile("Doom", "Hardcore")]);
    view.unmount();
    held.open();
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(errors).not.toHaveBeenCalled();
  });
});

describe("closing", () => {
  it("hands a picked font over once and then closes", () => {
    const { onSelectFont, onClose } = openWall();
    fireEvent.click(tile("Doom", "Hardcore"));
    expect(onSelectFont).toHaveBeenCalledExactlyOnceWith("Doom");
    expect(onClose).toHaveBeenCalledOnce();
    expect(onSelectFont.mock.invocationCallOrder[0]).toBeLessThan(
      onClose.mock.invocationCallOrder[0],
    );
  });

  it.each([
    [
      "Escape in the search box",
      () =>
        fireEvent.keyDown(screen.getByLabelText("Search fonts by name or category"), {
          key: "Escape",
        }),
    ],
    ["the veil", () => fireEvent.click(document.querySelector(".font-wall")!)],
    ["the close gadget", () => fireEvent.click(closeGadget())],
    [
      "Enter on the close gadget",
      () =>
        fireEvent.keyDown(closeGadget(), {
          key: "Enter",
        }),
    ],
  ])("closes without a pick on %s", (_, act) => {
    const { onSelectFont, onClose } = openWall();
    act();
    expect(onClose).toHaveBeenCalledOnce();
    expect(onSelectFont).not.toHaveBeenCalled();
  });

  it.each([
    ["the grid", () => fireEvent.click(document.querySelector(".font-wall-grid")!)],
    ["the window panel", () => fireEvent.click(document.querySelector(".font-wall-panel")!)],
  ])("stays open on a click on %s", (_, act) => {
    const { onClose } = openWall();
    act();
    expect(onClose).not.toHaveBeenCalled();
  });
});

describe("the focus", () => {
  it("goes round the wall's own controls with Tab and Shift+Tab, and never behind it", () => {
    const behind = document.body.appendChild(document.createElement("button"));
    try {
      openWall();
      const search = screen.getByLabelText("Search fonts by name or category");
      const order: [boolean, Element][] = [
        [false, closeGadget()],
        [false, search],
        [true, closeGadget()],
        [true, search],
      ];
      for (const [back, expected] of order) {
        fireEvent.keyDown(document.activeElement!, { key: "Tab", shiftKey: back });
        expect(document.activeElement).toBe(expected);
      }
      behind.focus();
      expect(document.activeElement).toBe(closeGadget());
    } finally {
      behind.remove();
    }
  });

  it("goes back where it was once the wall closes", () => {
    const opener = document.body.appendChild(document.createElement("button"));
    try {
      opener.focus();
      const { view } = openWall();
      expect(document.activeElement).toBe(
        screen.getByLabelText("Search fonts by name or category"),
      );
      view.unmount();
      expect(document.activeElement).toBe(opener);
    } finally {
      opener.remove();
    }
  });
});

it("uses the core's tile list", () => {
  openWall();
  expect(tiles().map((button) => button.getAttribute("aria-label"))).toEqual(
    core()
      .fontWallTiles("")
      .map(({ label, category }) => `Select font: ${label} (${category})`),
  );
});
