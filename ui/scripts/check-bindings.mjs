// @ts-check
// node scripts/check-bindings.mjs: the WebAssembly bindings (wasm/*.cpp, and the calls that
// wasm/*.js sets on the module) and their hand-written types (wasm/quillon_core.d.mts) name the
// same things, and so do the files module's (wasm/files/*.cpp and wasm/files/quillon_files.d.mts,
// `QuillonFiles`) and the editor module's (wasm/editor, `QuillonEditor`). Every name the bindings register on the module is a member of the `QuillonCore`
// interface, every member of that interface is registered, and every class the bindings register
// has an interface of its name whose members are its registered methods and properties. Exits
// with status 1 and the differences otherwise. Every function and method is registered through
// checked_binding.h's helpers, which check its arguments; a registration around them is refused.
import { readFileSync, readdirSync } from "node:fs";
import { basename, dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import ts from "typescript";

const wasmDir = join(dirname(fileURLToPath(import.meta.url)), "..", "wasm");
const typesFile = join(wasmDir, "quillon_core.d.mts");
const moduleInterface = "QuillonCore";
// The files module, loaded on first use: its bindings are checked as the core's are.
const filesDir = join(wasmDir, "files");
const filesTypesFile = join(filesDir, "quillon_files.d.mts");
const filesInterface = "QuillonFiles";
// The character editor's module, loaded when the editor first opens, with the core's memory
// counts for its leak tests.
const editorDir = join(wasmDir, "editor");
const editorTypesFile = join(editorDir, "quillon_editor.d.mts");
const editorInterface = "QuillonEditor";
const editorShared = [join(wasmDir, "memory_bindings.cpp")];

/**
 * The names the bindings register: on the module itself, and on each class.
 * @param {string} source C++ with embind registrations
 * @param {{ module: Set<string>, classes: Map<string, Set<string>> }} found added to
 */
export function bindingNames(source, found) {
  const code = source.replace(/\/\/.*$/gm, "").replace(/\/\*[\s\S]*?\*\//g, "");
  // The checked registrations (checked_binding.h): checkedFunction("name", ...) and
  // checkedMethod(owner, "Class", "name", ...).
  for (const match of code.matchAll(/(?<![.\w])checkedFunction\s*\(\s*"([^"]+)"/g)) {
    found.module.add(match[1]);
  }
  for (const match of code.matchAll(
    /(?<![.\w])checkedMethod\s*\(\s*\w+\s*,\s*"([^"]+)"\s*,\s*"([^"]+)"/g,
  )) {
    const members = found.classes.get(match[1]) ?? new Set();
    members.add(match[2]);
    found.classes.set(match[1], members);
  }
  // Module-level registrations; `.function(` and `.property(` belong to a class.
  const moduleLevel =
    /(?<![.\w])(?:emscripten::)?(function|constant|class_\s*<[^;]*?>\s*(?:\w+\s*)?|enum_\s*<[^;]*?>|register_vector\s*<[^;]*?>|register_map\s*<[^;]*?>)\s*\(\s*"([^"]+)"/g;
  for (const match of code.matchAll(moduleLevel)) {
    found.module.add(match[2]);
  }
  // A class's chain: class_<T>("Name") with its .function("m")/.property("p") calls, up to the
  // `;` that ends the statement (lambdas inside the calls have their own).
  for (const match of code.matchAll(/class_\s*<[^;]*?>\s*\(\s*"([^"]+)"\s*\)/g)) {
    const chain = statementFrom(code, (match.index ?? 0) + match[0].length);
    const members = found.classes.get(match[1]) ?? new Set();
    for (const member of chain.matchAll(
      /\.(?:function|property|class_function)\s*\(\s*"([^"]+)"/g,
    )) {
      members.add(member[1]);
    }
    found.classes.set(match[1], members);
  }
}

/**
 * The functions and methods registered with embind directly, around the argument checks of
 * checked_binding.h: every call the module offers goes through `checkedFunction` or
 * `checkedMethod`, so that a binding added later is checked as the others are.
 * @param {string} source C++ with embind registrations
 * @returns {string[]}
 */
export function uncheckedRegistrations(source) {
  const code = source.replace(/\/\/.*$/gm, "").replace(/\/\*[\s\S]*?\*\//g, "");
  const found = [];
  for (const match of code.matchAll(/(?<![\w])(?:emscripten::)?(\.?function)\s*\(\s*"([^"]+)"/g)) {
    found.push(`${match[1]}("${match[2]}")`);
  }
  return found;
}

/**
 * The code from `start` to the first `;` outside brackets, strings left as they are.
 * @param {string} code
 * @param {number} start
 */
function statementFrom(code, start) {
  let depth = 0;
  for (let i = start; i < code.length; i++) {
    const c = code[i];
    if (c === '"' || c === "'") {
      for (i++; i < code.length && code[i] !== c; i++) if (code[i] === "\\") i++;
    } else if ("([{".includes(c)) depth++;
    else if (")]}".includes(c)) depth--;
    else if (c === ";" && depth <= 0) return code.slice(start, i);
  }
  return code.slice(start);
}

/**
 * The member names of every interface, class and type literal alias the types file declares.
 * @param {string} text TypeScript declarations
 * @returns {Map<string, Set<string>>}
 */
export function declaredMembers(text) {
  const file = ts.createSourceFile(typesFile, text, ts.ScriptTarget.Latest, true);
  /** @type {Map<string, Set<string>>} */
  const declared = new Map();
  /** @param {ts.NodeArray<ts.TypeElement | ts.ClassElement>} members */
  const namesOf = (members) => {
    const names = new Set();
    for (const member of members) {
      if (member.name && (ts.isIdentifier(member.name) || ts.isStringLiteral(member.name))) {
        names.add(member.name.text);
      }
    }
    return names;
  };
  for (const statement of file.statements) {
    if (ts.isInterfaceDeclaration(statement) || ts.isClassDeclaration(statement)) {
      if (statement.name) declared.set(statement.name.text, namesOf(statement.members));
    } else if (ts.isTypeAliasDeclaration(statement) && ts.isTypeLiteralNode(statement.type)) {
      declared.set(statement.name.text, namesOf(statement.type.members));
    }
  }
  return declared;
}

/**
 * The differences between what the bindings register and what the types declare.
 * @param {{ module: Set<string>, classes: Map<string, Set<string>> }} bound
 * @param {Map<string, Set<string>>} declared
 * @param {string} [moduleName] the interface of the module itself
 * @returns {string[]}
 */
export function differences(bound, declared, moduleName = moduleInterface) {
  const problems = [];
  const typed = declared.get(moduleName);
  if (!typed) return [`the types declare no interface ${moduleName}`];
  for (const name of bound.module) {
    if (!typed.has(name)) problems.push(`bound but not typed in ${moduleName}: ${name}`);
  }
  for (const name of typed) {
    if (!bound.module.has(name)) problems.push(`typed in ${moduleName} but not bound: ${name}`);
  }
  for (const [className, members] of bound.classes) {
    const typedMembers = declared.get(className);
    if (!typedMembers) {
      problems.push(`bound class without a type of its name: ${className}`);
      continue;
    }
    for (const name of members) {
      if (!typedMembers.has(name)) problems.push(`bound but not typed in ${className}: ${name}`);
    }
    for (const name of typedMembers) {
      if (!members.has(name)) problems.push(`typed in ${className} but not bound: ${name}`);
    }
  }
  return problems;
}

/**
 * The names the module's own JavaScript (wasm/*.js, placed inside the module) sets on it, as
 * `Module["name"] = ...`: the calls made without embind.
 * @param {string} source
 * @param {{ module: Set<string> }} found added to
 */
export function directCallNames(source, found) {
  const code = source.replace(/\/\/.*$/gm, "").replace(/\/\*[\s\S]*?\*\//g, "");
  for (const match of code.matchAll(/(?<![.\w])Module\["([^"]+)"\]\s*=(?!=)/g)) {
    found.module.add(match[1]);
  }
}

/**
 * The field names of each table of the core's field headers (core/generate/option_fields.h,
 * core/compose/composition_fields.h), in order: the rows of `EffectFields`, `GenerationFields`,
 * `SegmentFields` and `CompositionFields`.
 * @param {string} source the headers' text, one after the other
 * @returns {Map<string, string[]>}
 */
export function fieldTables(source) {
  const tables = new Map();
  for (const match of source.matchAll(
    /inline constexpr std::array<(?:OptionField|CompositionField), \d+> (\w+)\{\{([\s\S]*?)\n\}\};/g,
  )) {
    const rows = [...match[2].matchAll(/\{"(\w+)", (?:Composition)?FieldKind::/g)].map(
      (row) => row[1],
    );
    tables.set(match[1], rows);
  }
  return tables;
}

/** The core's headers that hold field tables, from the repository's root. */
export const fieldHeaders = ["core/generate/option_fields.h", "core/compose/composition_fields.h"];

// Each table of the core's fields and the TypeScript interface of its record.
const fieldInterfaces = [
  ["EffectFields", "EffectSettings"],
  ["GenerationFields", "GenerationOptions"],
  ["SegmentFields", "Segment"],
  ["CompositionFields", "Composition"],
];

/**
 * The differences between the core's field tables and the records' types.
 * @param {Map<string, string[]>} tables
 * @param {Map<string, Set<string>>} declared
 * @returns {string[]}
 */
export function fieldDifferences(tables, declared) {
  const problems = [];
  for (const [table, typeName] of fieldInterfaces) {
    const rows = tables.get(table);
    const typed = declared.get(typeName);
    if (!rows || rows.length === 0) {
      problems.push(`the core's field headers have no table ${table}`);
      continue;
    }
    if (!typed) {
      problems.push(`quillon_core.d.mts declares no ${typeName}`);
      continue;
    }
    for (const name of rows) {
      if (!typed.has(name))
        problems.push(`a row of ${table} but not typed in ${typeName}: ${name}`);
    }
    for (const name of typed) {
      if (!rows.includes(name))
        problems.push(`typed in ${typeName} but no row of ${table}: ${name}`);
    }
  }
  return problems;
}

/**
 * The names the bindings of one folder register, and their registrations around the checks.
 * @param {string} dir
 */
function bindingsIn(dir, shared = []) {
  const bound = { module: new Set(), classes: new Map() };
  const unchecked = [];
  for (const file of [...readdirSync(dir).map((entry) => join(dir, entry)), ...shared].sort()) {
    const entry = basename(file);
    if (entry.endsWith(".cpp")) {
      const source = readFileSync(file, "utf8");
      bindingNames(source, bound);
      for (const call of uncheckedRegistrations(source)) unchecked.push(`${entry}: ${call}`);
    }
    if (entry.endsWith(".js")) directCallNames(readFileSync(file, "utf8"), bound);
  }
  return { bound, unchecked };
}

function main() {
  const { bound, unchecked } = bindingsIn(wasmDir);
  const files = bindingsIn(filesDir);
  const editor = bindingsIn(editorDir, editorShared);
  if (bound.module.size === 0 || files.bound.module.size === 0 || editor.bound.module.size === 0) {
    console.error(
      "check-bindings: no bindings found in ui/wasm/*.cpp, ui/wasm/files/*.cpp or ui/wasm/editor/*.cpp",
    );
    process.exit(1);
  }
  const declared = declaredMembers(readFileSync(typesFile, "utf8"));
  const problems = differences(bound, declared);
  const filesDeclared = declaredMembers(readFileSync(filesTypesFile, "utf8"));
  for (const problem of differences(files.bound, filesDeclared, filesInterface)) {
    problems.push(`files module: ${problem}`);
  }
  const editorDeclared = declaredMembers(readFileSync(editorTypesFile, "utf8"));
  for (const problem of differences(editor.bound, editorDeclared, editorInterface)) {
    problems.push(`editor module: ${problem}`);
  }
  const headers = fieldHeaders.map((header) =>
    readFileSync(join(wasmDir, "..", "..", header), "utf8"),
  );
  problems.push(...fieldDifferences(fieldTables(headers.join("\n")), declared));
  for (const call of [
    ...unchecked,
    ...files.unchecked.map((call) => `files/${call}`),
    ...editor.unchecked.map((call) => `editor/${call}`),
  ]) {
    problems.push(`registered around checkedFunction/checkedMethod: ${call}`);
  }
  if (problems.length > 0) {
    console.error("The WebAssembly bindings and their types (ui/wasm/*.d.mts) differ:");
    for (const problem of problems) console.error(`  ${problem}`);
    process.exit(1);
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main();
