// LocalBackend's English grammar: Harper's WebAssembly linters behind two calls that the
// server makes on its JavaScript thread. The build bundles this module with harper.js into
// one classic script. The host installs grammarHost, crypto and console before it runs.
import "./text-coding.mjs";
import { splitDataSegments } from "./wasm-data.mjs";
import { createBinaryModuleFromUrl } from "harper.js";

const binaryName = "harper_wasm_slim_bg.wasm";
const plainText = 0; // Harper's Language.Plain
const suggestionKinds = { replace: 0, remove: 1, insertAfter: 2 };
// Hunspell owns spelling: Harper's own spell check is work whose lints are dropped.
const lintConfig = { SpellCheck: false };

let compiledBinary = null;
let binaryData = [];
let binaryExports = null;
let glue = null;
// Dialect → {linter, used: whether it linted since it was made}.
const linters = new Map();
// The dialects a linter may be made for (each takes MiBs: made on its first lint).
let dialectsServed = new Set();

// The glue fetches its binary by name and instantiates it asynchronously, which would wait
// for a run loop this thread does not have. Here the name answers the module compiled from
// the host's bytes, and a compiled module is instantiated at once.
globalThis.fetch = async (name) => {
  if (name !== binaryName || compiledBinary === null) {
    throw new Error(`No binary named ${name}`);
  }
  return compiledBinary;
};
const instantiate = WebAssembly.instantiate;
WebAssembly.instantiate = async (module, imports) => {
  if (!(module instanceof WebAssembly.Module)) {
    return instantiate(module, imports);
  }
  const instance = new WebAssembly.Instance(module, imports);
  binaryExports = instance.exports;
  const memory = new Uint8Array(binaryExports.memory.buffer);
  for (const segment of binaryData) {
    memory.set(segment.bytes, segment.offset);
  }
  binaryData = [];
  return instance;
};

// Harper's set-up needs far more memory at its peak than it keeps, and WebAssembly memory
// never shrinks: the free blocks stay resident. Each free block is taken (largest first, until
// an allocation has to grow the memory or reaches its last untouchedTail bytes), its pages
// handed back to the system while it is held, and freed again; the allocator finds its blocks
// as it left them, their insides zero. Leaving the tail alone spares a later call from growing
// the memory again.
const untouchedTail = 1 << 21;
function releaseFreeMemory() {
  const { memory, __wbindgen_malloc: malloc, __wbindgen_free: free } = binaryExports ?? {};
  if (!(memory instanceof WebAssembly.Memory) || typeof malloc !== "function" || typeof free !== "function") {
    return 0;
  }
  const held = [];
  const length = memory.buffer.byteLength;
  for (const size of [1 << 20, 1 << 16, 1 << 14]) {
    for (;;) {
      const at = malloc(size, 8);
      held.push(at, size);
      if (memory.buffer.byteLength !== length || at + size > length - untouchedTail) {
        break;
      }
    }
  }
  const released = grammarMemory.discardPages(new Uint8Array(memory.buffer), Uint32Array.from(held));
  for (let i = 0; i < held.length; i += 2) {
    free(held[i], held[i + 1], 8);
  }
  return released;
}

// The module compiled without its data, which instantiate copies in; the whole binary when
// that does not compile (code that reads its data segments needs them in the module).
function compiledWithoutData(bytes) {
  const split = splitDataSegments(bytes);
  if (split !== null) {
    try {
      const module = new WebAssembly.Module(split.code);
      binaryData = split.segments;
      return module;
    } catch {
      // Falls back to the whole binary below.
    }
  }
  return new WebAssembly.Module(bytes);
}

// A linter for the dialect, warmed up by one lint.
function newLinter(dialect) {
  const linter = glue.Linter.new(dialect);
  linter.set_lint_config_from_object(lintConfig);
  linter.lint("This is a sentence.", plainText, false, undefined, true, false).forEach((lint) => lint.free());
  return { linter, used: false };
}

function replacement(suggestion, problemText) {
  switch (suggestion.kind()) {
    case suggestionKinds.remove:
      return "";
    case suggestionKinds.insertAfter:
      return problemText + suggestion.get_replacement_text();
    default:
      return suggestion.get_replacement_text();
  }
}

function lintRecord(rule, lint) {
  const span = lint.span();
  const problemText = lint.get_problem_text();
  const suggestions = lint.suggestions();
  const record = {
    rule,
    kind: lint.lint_kind(),
    message: lint.message(),
    start: span.start,
    end: span.end,
    replacements: suggestions.map((suggestion) => replacement(suggestion, problemText)),
  };
  suggestions.forEach((suggestion) => suggestion.free());
  span.free();
  return record;
}

globalThis.harperGrammar = {
  // Compiles Harper from the binary's bytes (a Uint8Array) and makes the first dialect's
  // linter (Harper's Dialect numbers), warmed up by one lint; the other dialects' linters are
  // made on their first lint. Gives the bytes of memory handed back or mapped to the data
  // image.
  async setup(bytes, dialects) {
    compiledBinary = compiledWithoutData(bytes);
    const binary = createBinaryModuleFromUrl(binaryName, "slim");
    await binary.setup();
    glue = await binary.getBinaryModule();
    compiledBinary = null;
    dialectsServed = new Set(dialects);
    if (dialects.length > 0) {
      linters.set(dialects[0], newLinter(dialects[0]));
    }
    // Most of the binary's data is read once, as Harper sets up (the tagger's model, word
    // lists): what it left as it was is read from the data image again if ever needed.
    const mapped = grammarMemory.mapUnchangedPages(new Uint8Array(binaryExports.memory.buffer));
    return releaseFreeMemory() + mapped;
  },

  // JSON of the text's lints: [{rule, kind, message, start, end, replacements}], the span
  // as Harper gives it.
  lint(text, dialect) {
    let entry = linters.get(dialect);
    if (entry === undefined) {
      if (!dialectsServed.has(dialect)) {
        throw new Error(`No linter for dialect ${dialect}`);
      }
      entry = newLinter(dialect);
      linters.set(dialect, entry);
    }
    entry.used = true;
    const found = [];
    for (const group of entry.linter.organized_lints(text, plainText, false, undefined, true, false)) {
      const lints = group.lints;
      const rule = lints.length > 0 ? group.group : "";
      for (const lint of lints) {
        found.push(lintRecord(rule, lint));
        lint.free();
      }
      group.free();
    }
    return JSON.stringify(found);
  },

  // Remakes each linter that linted since it was made, dropping the lints Harper keeps of every
  // text it saw (tens of MiB after a hundred texts, and the host keeps its own), and hands the
  // freed memory back. Gives the bytes handed back.
  renew() {
    let renewed = false;
    for (const [dialect, entry] of linters) {
      if (entry.used) {
        entry.linter.free();
        linters.set(dialect, newLinter(dialect));
        renewed = true;
      }
    }
    return renewed ? releaseFreeMemory() : 0;
  },
};
