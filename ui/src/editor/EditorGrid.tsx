// The editor's grid: the buffer's lines as rows of cells, with the grid overlay beneath them and
// the cursor, the selection and the line start above. No overlay catches the pointer. What shows
// of the text is the preview's own drawing at 100 % beneath everything, so that both show the art
// in the same cells with block and box characters joined; the rows above it are the text for
// assistive technology and stay transparent.
import { forwardRef, memo, type CSSProperties, type HTMLAttributes } from "react";
import type { EditorCell, EditorView } from "../core";
import { ArtCanvas } from "../output/ArtCanvas";
import { GridFont, type CellMetrics } from "./geometry";

export interface EditorGridProps extends HTMLAttributes<HTMLDivElement> {
  lines: string[];
  view: EditorView;
  metrics: CellMetrics;
  cursorColour: string;
  pointer: string;
  contentRef: React.Ref<HTMLDivElement>;
}

// Only the rows whose text changed are rendered again after an edit. Each line is one row of the
// grid with its text as one cell, so that assistive technology reads the art line by line.
const Row = memo(function Row({ text }: { text: string }) {
  return (
    <div className="editor-row" role="row">
      <span role="gridcell">{text === "" ? " " : text}</span>
    </div>
  );
});

function cellBox(cell: EditorCell, metrics: CellMetrics, rows = 1, cols = 1): CSSProperties {
  return {
    left: cell.col * metrics.width,
    top: cell.row * metrics.height,
    width: cols * metrics.width,
    height: rows * metrics.height,
  };
}

export const EditorGrid = forwardRef<HTMLDivElement, EditorGridProps>(function EditorGrid(
  { lines, view, metrics, cursorColour, pointer, contentRef, ...handlers },
  ref,
) {
  const { width, height } = metrics;
  const box = view.selectionBox;
  const textArea = { width: Math.max(view.columns, 1) * width, height: view.rows * height };
  return (
    <div
      ref={ref}
      role="grid"
      aria-label="ASCII art editor canvas"
      tabIndex={0}
      className="editor-grid bevel-in"
      style={{ cursor: pointer }}
      {...handlers}
    >
      <div
        ref={contentRef}
        className="editor-content"
        style={
          {
            font: GridFont,
            lineHeight: `${height}px`,
            "--cell-height": `${height}px`,
            ...textArea,
          } as CSSProperties
        }
      >
        <ArtCanvas art={lines.join("\n")} zoom={1} scrollArea=".editor-grid" decorative />
        {view.showGrid && (
          <div
            className="editor-grid-overlay"
            style={{ ...textArea, backgroundSize: `${width}px ${height}px` }}
          />
        )}
        <div className="editor-text">
          {lines.map((text, row) => (
            <Row key={row} text={text} />
          ))}
        </div>
        <div
          className="editor-cursor"
          style={{ ...cellBox(view.cursor, metrics), background: cursorColour }}
        />
        {box && (
          <div
            className="editor-selection"
            style={cellBox(
              { row: box.startRow, col: box.startCol },
              metrics,
              box.endRow - box.startRow + 1,
              box.endCol - box.startCol + 1,
            )}
          />
        )}
        {view.lineDrawStart && (
          <div className="editor-line-start" style={cellBox(view.lineDrawStart, metrics)} />
        )}
      </div>
    </div>
  );
});
