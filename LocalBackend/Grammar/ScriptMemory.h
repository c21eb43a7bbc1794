#pragma once

#include "JavascriptRuntime/JSContext.h"

namespace LocalBackend {

// Installs the global "grammarMemory": discardPages(bytes, ranges) hands the whole pages
// inside each (offset, length) pair of the Uint32Array ranges, within the Uint8Array bytes,
// back to the system, and gives how many bytes that was; a pair that reaches past bytes is
// skipped. The pages read as zeros afterwards, so the script passes only blocks it holds and
// has no further use for. On the JSActor thread.
void installScriptMemory(JavascriptRuntime::JSContext &context);

}  // namespace LocalBackend
