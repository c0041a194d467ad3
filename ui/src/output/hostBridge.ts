// What the desktop host puts into every page before the page's own scripts: one object whose
// `invoke` sends a request to a native service and resolves with its answer (rejecting with a
// text on failure). Outside the host it is missing and saving goes through downloads.

export interface HostEvent {
  event: string;
  payload: unknown;
}

export interface HostBridge {
  invoke(
    service: string,
    operation: string,
    payload: Record<string, unknown> | Uint8Array,
    headers?: Record<string, string>,
  ): Promise<unknown>;
  /** Hands the host's events of that name to `handler`; resolves once it listens. */
  listen?(event: string, handler: (event: HostEvent) => void): Promise<() => Promise<void>>;
}

declare global {
  interface Window {
    __QUILLON_HOST__?: HostBridge;
  }
}

/** Whether the interface runs inside the host: exactly when its bridge object exists. */
export function hostPresent(): boolean {
  return typeof window !== "undefined" && window.__QUILLON_HOST__ !== undefined;
}
