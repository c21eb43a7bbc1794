// Writes the data image of Harper's binary: each active data segment at its offset in the
// WebAssembly memory, holes elsewhere, as the memory holds them once instantiated. The image
// is written beside and then renamed into place: a running back end maps the one it read, and
// would fault on a page of a file cut short under it.
// Usage: node harper-data-image.mjs BINARY IMAGE
import { closeSync, ftruncateSync, openSync, readFileSync, renameSync, writeSync } from "node:fs";
import { splitDataSegments } from "./wasm-data.mjs";

const [binaryFile, imageFile] = process.argv.slice(2);
const split = splitDataSegments(readFileSync(binaryFile));
const written = `${imageFile}.part`;
const image = openSync(written, "w");
let end = 0;
for (const segment of split?.segments ?? []) {
  writeSync(image, segment.bytes, 0, segment.bytes.length, segment.offset);
  end = Math.max(end, segment.offset + segment.bytes.length);
}
ftruncateSync(image, end);
closeSync(image);
renameSync(written, imageFile);
