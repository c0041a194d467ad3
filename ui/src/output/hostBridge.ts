// What the desktop host puts into every page before the page's own scripts: one object whose
// `invoke` sends a request to a native service and resolves with its answer (rejecting with a
// text on failure). Outside the host it is missing and saving goes through downloads.

export interface HostBridge {
  invoke(
    service: string,
    operation: string,
    payload: Record<string, unknown> | Uint8Array,
    headers?: Record<string, string>,
  ): Promise<unknown>;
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
