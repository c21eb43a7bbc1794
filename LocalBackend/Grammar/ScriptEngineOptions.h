#pragma once

namespace LocalBackend {

// Sets JavaScriptCore's options for Harper: call it before the process makes its first
// JavaScript context, since JavaScriptCore reads them when its first virtual machine starts.
// Harper's module is compiled, and its hot functions compiled again, on JavaScriptCore's
// WebAssembly compiler threads, one per core up to eight by default; each keeps about 3.5 MiB
// of what it allocated. One thread does the work in as little time: its set-up and lints were
// measured as fast as with eight.
void setScriptEngineOptionsForGrammar();

}  // namespace LocalBackend
