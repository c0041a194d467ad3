// The greets generator's state, held by the Simple panel so that it outlives a tab switch, and
// the delivery of a greets block in place of the art.
import { useCallback, useState } from "react";
import { core, type GreetsStyle } from "../core";

/** The block for the input, or undefined when the input holds only white space. */
export function greetsArt(input: string, style: GreetsStyle, width: number): string | undefined {
  if (core().isBlankGreetsInput(input)) return undefined;
  const result = core().buildGreets(input, style, width);
  return result.ok ? result.value : undefined;
}

/** `deliver` hands the block to the preview in place of the art. */
export function useGreets(width: number, deliver: (art: string) => void) {
  const [greetsInput, setGreetsInput] = useState("");
  const [greetsStyle, setGreetsStyle] = useState<GreetsStyle>("dots");
  const onGenerateGreets = useCallback(() => {
    const art = greetsArt(greetsInput, greetsStyle, width);
    if (art !== undefined) deliver(art);
  }, [greetsInput, greetsStyle, width, deliver]);
  return { greetsInput, setGreetsInput, greetsStyle, setGreetsStyle, onGenerateGreets };
}
