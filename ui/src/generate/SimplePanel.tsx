export interface SimplePanelProps {
  onArtGenerated: (art: string) => void;
  onEffectsChanged: (effects: import("../core").EffectSettings) => void;
  onOpenFontWall?: () => void;
  selectedFont: string | null;
  externalText: string;
  onTextChanged: (text: string) => void;
  onTransformArt: (transform: (art: string) => string) => void;
}

export function SimplePanel(_props: SimplePanelProps) {
  return null;
}
