// Linked into the back end's test program: its JavaScript contexts run with the options
// local-backend sets at its start, so the grammar cases see Harper as users' back ends run it.
#include "LocalBackend/Grammar/ScriptEngineOptions.h"

#include <gtest/gtest.h>

namespace {
class ScriptEngineOptionsEnvironment : public testing::Environment {
public:
    void SetUp() override { LocalBackend::setScriptEngineOptionsForGrammar(); }
};

[[maybe_unused]] testing::Environment *const environment =
    testing::AddGlobalTestEnvironment(new ScriptEngineOptionsEnvironment);
}  // namespace
