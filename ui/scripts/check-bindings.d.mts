// The parts of check-bindings.mjs the tests use.
export function declaredMembers(text: string): Map<string, Set<string>>;
export function fieldTables(source: string): Map<string, string[]>;
export const fieldHeaders: string[];
export function fieldDifferences(
  tables: Map<string, string[]>,
  declared: Map<string, Set<string>>,
): string[];
