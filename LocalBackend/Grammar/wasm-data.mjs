// A WebAssembly binary's active data segments split off from the rest: JavaScriptCore keeps a
// compiled module's bytes for as long as the module lives, and Harper's data (about 9 MB,
// copied into its memory when instantiated) would stay there a second time.

const dataSection = 11;
const dataCountSection = 12;
const i32Const = 0x41;
const end = 0x0b;

function readUnsigned(bytes, at) {
  let value = 0;
  let shift = 0;
  for (;;) {
    const byte = bytes[at++];
    if (byte === undefined || shift > 28) {
      throw new RangeError("Truncated number");
    }
    value += (byte & 0x7f) * 2 ** shift;
    shift += 7;
    if (byte < 0x80) {
      return [value, at];
    }
  }
}

function readSigned32(bytes, at) {
  let value = 0;
  let shift = 0;
  let byte;
  do {
    byte = bytes[at++];
    if (byte === undefined || shift > 28) {
      throw new RangeError("Truncated number");
    }
    value |= (byte & 0x7f) << shift;
    shift += 7;
  } while (byte >= 0x80);
  if (shift < 32 && byte & 0x40) {
    value |= -1 << shift;
  }
  return [value, at];
}

// Segments of memory 0 placed by a constant: [{offset, bytes}]; null for any other kind.
function activeSegments(bytes, at, sectionEnd) {
  let count;
  [count, at] = readUnsigned(bytes, at);
  const segments = [];
  for (let i = 0; i < count; i++) {
    let kind;
    [kind, at] = readUnsigned(bytes, at);
    if (kind !== 0 || bytes[at] !== i32Const) {
      return null;
    }
    let offset;
    [offset, at] = readSigned32(bytes, at + 1);
    if (bytes[at] !== end) {
      return null;
    }
    let length;
    [length, at] = readUnsigned(bytes, at + 1);
    if (at + length > sectionEnd) {
      throw new RangeError("Truncated data segment");
    }
    segments.push({ offset: offset >>> 0, bytes: bytes.subarray(at, at + length) });
    at += length;
  }
  return segments;
}

// {code, segments}: the binary without its data sections, and the segments to copy into its
// memory before anything runs; null when the binary has none or data of another kind.
export function splitDataSegments(bytes) {
  const kept = [bytes.subarray(0, 8)];
  let segments = null;
  let at = 8;
  while (at < bytes.length) {
    const start = at;
    const id = bytes[at];
    let size;
    [size, at] = readUnsigned(bytes, at + 1);
    const sectionEnd = at + size;
    if (sectionEnd > bytes.length) {
      throw new RangeError("Truncated section");
    }
    if (id === dataSection) {
      segments = activeSegments(bytes, at, sectionEnd);
      if (segments === null) {
        return null;
      }
    } else if (id !== dataCountSection) {
      kept.push(bytes.subarray(start, sectionEnd));
    }
    at = sectionEnd;
  }
  if (segments === null) {
    return null;
  }
  const code = new Uint8Array(kept.reduce((total, part) => total + part.length, 0));
  let written = 0;
  for (const part of kept) {
    code.set(part, written);
    written += part.length;
  }
  return { code, segments };
}
