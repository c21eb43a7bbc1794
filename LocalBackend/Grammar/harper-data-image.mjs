// Writes the data image of Harper's binary: each active data segment at its offset in the
// WebAssembly memory, holes elsewhere, as the memory holds them once instantiated.
// Usage: node harper-data-image.mjs BINARY IMAGE
import { closeSync, ftruncateSync, openSync, readFileSync, writeSync } from "node:fs";
import { splitDataSegments } from "./wasm-data.mjs";

const [binaryFile, imageFile] = process.argv.slice(2);
const split = splitDataSegments(readFileSync(binaryFile));
const image = openSync(imageFile, "w");
let end = 0;
for (const segment of split?.segments ?? []) {
  writeSync(image, segment.bytes, 0, segment.bytes.length, segment.offset);
  end = Math.max(end, segment.offset + segment.bytes.length);
}
ftruncateSync(image, end);
closeSync(image);
