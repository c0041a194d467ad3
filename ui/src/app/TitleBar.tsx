// A window's striped title bar: close gadget, title, depth gadget. Without `onClose` the close
// gadget is only drawn, as on the Preview window.
export function TitleBar({ title, onClose }: { title: string; onClose?: () => void }) {
  return (
    <div className="wb-titlebar">
      {onClose ? (
        <button type="button" className="wb-close" aria-label="Collapse sidebar" onClick={onClose}>
          <span className="wb-close-dot">•</span>
        </button>
      ) : (
        <span className="wb-close" aria-hidden="true">
          •
        </span>
      )}
      <span className="wb-titlebar-text">{title}</span>
      <span className="wb-depth" aria-hidden="true">
        <span className="wb-depth-btn wb-depth-front" />
        <span className="wb-depth-btn wb-depth-back" />
      </span>
    </div>
  );
}
