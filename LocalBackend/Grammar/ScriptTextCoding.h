#pragma once

#include "JavascriptRuntime/JSContext.h"

namespace LocalBackend {

// Installs the global "grammarHost" that the grammar script's TextEncoder and TextDecoder
// stand on: encodeUTF8(text) gives a Uint8Array (unpaired surrogates as U+FFFD), and
// decodeUTF8(bytes, fatal, ignoreBOM) gives the text of a Uint8Array, or null for malformed
// bytes when fatal. On the JSActor thread.
void installScriptTextCoding(JavascriptRuntime::JSContext &context);

}  // namespace LocalBackend
