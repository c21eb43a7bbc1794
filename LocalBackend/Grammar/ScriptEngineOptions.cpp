#include "LocalBackend/Grammar/ScriptEngineOptions.h"

#include "LocalBackend/impl/LocalBackendLog.h"

#include <jsc/jsc.h>

namespace LocalBackend {

namespace {

void failed(const char *option) {
    localBackendLogger(u"Grammar")
        .error("❌ setScriptEngineOptionsForGrammar() > JavaScriptCore knows no option %{public}s", option);
}

}  // namespace

void setScriptEngineOptionsForGrammar() {
    if (!jsc_options_set_uint("numberOfWasmCompilerThreads", 1))
        failed("numberOfWasmCompilerThreads");
    if (!jsc_options_set_boolean("useDFGJIT", false))
        failed("useDFGJIT");
    if (!jsc_options_set_int("thresholdForBBQOptimizeAfterWarmUp", 20'000))
        failed("thresholdForBBQOptimizeAfterWarmUp");
    if (!jsc_options_set_boolean("useOMGInlining", false))
        failed("useOMGInlining");
    if (!jsc_options_set_uint("numberOfGCMarkers", 1))
        failed("numberOfGCMarkers");
}

}  // namespace LocalBackend
