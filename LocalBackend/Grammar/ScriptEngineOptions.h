#pragma once

namespace LocalBackend {

// Sets JavaScriptCore's options for Harper: call it before the process makes its first
// JavaScript context, since JavaScriptCore reads them when its first virtual machine starts.
// - Harper's module is compiled, and its hot functions compiled again, on JavaScriptCore's
//   WebAssembly compiler threads, one per core up to eight by default; each keeps about 3.5 MiB
//   of what it allocated. One thread does the work in as little time: its set-up and lints were
//   measured as fast as with eight.
// - The glue's JavaScript stays in the first of the optimising tiers: the code and compiler
//   that the next would bring cost about 5 MiB for a tenth of a re-check's time.
// - A WebAssembly function is compiled from the interpreter after 20,000 runs' worth of calls
//   and loops rather than 150: most of Harper's set-up runs too seldom to be worth its code
//   (about 7 MiB less), and its lints' functions still get there in their first lints.
// - WebAssembly's optimising tier stays: without it 9 to 12 MiB less stays resident, but a
//   check of a page of new text takes twice as long and a re-check after a keystroke a fifth
//   longer. Compiling from the interpreter after 1,000,000 runs rather than 20,000 saves about
//   7 MiB for three times as long a check.
// - The optimising tier inlines no calls: its code kept about 2 MiB more after a thousand
//   checks of new text, and lints were measured as fast without it.
// - The collector marks on one thread, not one per core up to eight: the script's own heap is
//   small (Harper's data lives in its WebAssembly memory, which is not marked), and each helper
//   thread kept memory of its own (about 2 MiB for the seven).
void setScriptEngineOptionsForGrammar();

}  // namespace LocalBackend
