// The program's rendering choice before Qt starts: software unless the user chose otherwise,
// and kept out of the environment of the programs it starts.
#include "Platform/Application/SoftwareRendering.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Platform;

namespace {

// The variable as Qt will read it; nullopt when unset.
std::optional<QByteArray> glIntegrationVariable() {
    return qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION") ? std::optional(qgetenv("QT_XCB_GL_INTEGRATION"))
                                                              : std::nullopt;
}

TEST(SoftwareRendering, QtRendersInSoftwareUnlessTheUserToldItHow) {
    struct Row {
        const char *userVariable;  // set to "x" by the user, or none
        bool choosesSoftware;
    };
    for (const Row &row : {Row{nullptr, true}, Row{"QT_XCB_GL_INTEGRATION", false}, Row{"QT_QUICK_BACKEND", false},
                           Row{"QSG_RHI_BACKEND", false}}) {
        SCOPED_TRACE(row.userVariable ? row.userVariable : "nothing set");
        QProcessEnvironment environment;
        if (row.userVariable)
            environment.insert(QString::fromLatin1(row.userVariable), QStringLiteral("x"));
        const ScopedService<Configuration> configuration(
            Configuration::slot(), std::make_shared<Configuration>(Configuration::fromSources({}, environment)));
        // The process's own variable starts unset and is put back afterwards.
        const ScopedEnvironmentVariable integration("QT_XCB_GL_INTEGRATION", {});
        qunsetenv("QT_XCB_GL_INTEGRATION");

        EXPECT_EQ(preferSoftwareRenderingForQt(), row.choosesSoftware);
        EXPECT_EQ(glIntegrationVariable(), row.choosesSoftware ? std::optional(QByteArray("none")) : std::nullopt);
        if (row.choosesSoftware) {
            keepSoftwareRenderingToThisProcess();
            EXPECT_EQ(glIntegrationVariable(), std::nullopt);
        }
    }
}

}  // namespace
