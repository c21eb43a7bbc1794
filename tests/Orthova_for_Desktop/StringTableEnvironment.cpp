// Linked into every test program of the foundation: texts come from the user's string table,
// as they do once the program's installServices() has run.
#include "Orthova_for_Desktop/Texts/StringTable.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Platform;
using namespace Orthova;

namespace {
class StringTableEnvironment : public testing::Environment {
public:
    void SetUp() override {
        m_installed.emplace(TextSource::slot(), std::make_shared<StringTable>(StringTable::main()));
    }
    void TearDown() override { m_installed.reset(); }

private:
    std::optional<ScopedService<TextSource>> m_installed;
};

[[maybe_unused]] testing::Environment *const environment =
    testing::AddGlobalTestEnvironment(new StringTableEnvironment);
}  // namespace
