// The preview's raster image of the art. It redraws only when the art, the zoom or the rainbow
// style change, and its canvas is the source of the PNG export.
import { memo, useLayoutEffect, useRef, type Ref } from "react";
import type { RainbowStyle } from "../core";
import { drawArt, type CanvasSurface } from "./drawArt";

export interface ArtCanvasProps {
  art: string;
  zoom: number;
  rainbow?: RainbowStyle;
  canvasRef?: Ref<HTMLCanvasElement>;
}

function ArtCanvasView({ art, zoom, rainbow, canvasRef }: ArtCanvasProps) {
  const own = useRef<HTMLCanvasElement | null>(null);

  // Drawn before the browser paints, so a new art reaches the screen in the frame of its commit.
  useLayoutEffect(() => {
    if (own.current) {
      drawArt(own.current as CanvasSurface, art, zoom, rainbow, window.devicePixelRatio || 1);
    }
  }, [art, zoom, rainbow]);

  return (
    <canvas
      className="art-canvas"
      style={{ imageRendering: "pixelated" }}
      ref={(node) => {
        own.current = node;
        if (typeof canvasRef === "function") canvasRef(node);
        else if (canvasRef) canvasRef.current = node;
      }}
    />
  );
}

export const ArtCanvas = memo(ArtCanvasView);
