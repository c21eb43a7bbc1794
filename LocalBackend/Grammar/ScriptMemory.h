#pragma once

#include "JavascriptRuntime/JSContext.h"

#include <QString>

namespace LocalBackend {

// Installs the global "grammarMemory", on the JSActor thread:
// - discardPages(bytes, ranges) hands the whole pages inside each (offset, length) pair of the
//   Uint32Array ranges, within the Uint8Array bytes, back to the system, and gives how many
//   bytes that was; a pair that reaches past bytes is skipped. The pages read as zeros
//   afterwards, so the script passes only blocks it holds and has no further use for.
// - mapUnchangedPages(bytes) maps each page of bytes, a Uint8Array over a WebAssembly memory
//   (its start on a page), that holds what the same offset of dataImage holds, zeros aside, to
//   that file, privately: the page reads as before and a write gives it a copy of its own, but
//   the system reads it from the file again when it is next needed rather than holding it.
//   Gives how many bytes were mapped: none without an image, or for a view of part of its
//   buffer or a buffer that starts off a page.
//   Raises when a mapping fails, which may leave those pages empty: the memory is not to be
//   used again.
void installScriptMemory(JavascriptRuntime::JSContext &context, const QString &dataImage = {});

}  // namespace LocalBackend
