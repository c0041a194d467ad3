// The part of check-bindings.mjs the tests use.
export function declaredMembers(text: string): Map<string, Set<string>>;
