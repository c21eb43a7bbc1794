#include "LocalBackend/Grammar/ScriptEngineOptions.h"

#include "LocalBackend/impl/LocalBackendLog.h"

#include <jsc/jsc.h>

namespace LocalBackend {

void setScriptEngineOptionsForGrammar() {
    if (!jsc_options_set_uint("numberOfWasmCompilerThreads", 1))
        localBackendLogger(u"Grammar")
            .error("❌ setScriptEngineOptionsForGrammar() > JavaScriptCore knows no option numberOfWasmCompilerThreads");
}

}  // namespace LocalBackend
