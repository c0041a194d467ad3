// A view that is not part of the first art, loaded the first time it is shown: its code stays out
// of the page's first load. Until it is in, nothing is shown in its place.
import { Suspense, lazy, type ComponentType } from "react";

export function deferred<P extends object>(
  load: () => Promise<ComponentType<P>>,
): ComponentType<P> {
  const Lazy = lazy(async () => ({ default: await load() }));
  function Deferred(props: P) {
    return (
      <Suspense fallback={null}>
        <Lazy {...props} />
      </Suspense>
    );
  }
  return Deferred;
}
