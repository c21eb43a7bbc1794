// The program's rendering choice before Qt starts: software unless the user chose otherwise.
#include "Platform/Application/SoftwareRendering.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Services/ServiceSlot.h"
#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Platform;

namespace {

// A variable as Qt will read it; nullopt when unset.
std::optional<QByteArray> softwareRenderingVariable(const char *name) {
    return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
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
        // The process's own variables start unset and are put back afterwards.
        const ScopedEnvironmentVariable integration("QT_XCB_GL_INTEGRATION", {});
        const ScopedEnvironmentVariable quick("QT_QUICK_BACKEND", {});
        qunsetenv("QT_XCB_GL_INTEGRATION");
        qunsetenv("QT_QUICK_BACKEND");

        EXPECT_EQ(preferSoftwareRenderingForQt(), row.choosesSoftware);
        const auto expected = [&](const char *value) {
            return row.choosesSoftware ? std::optional(QByteArray(value)) : std::nullopt;
        };
        EXPECT_EQ(softwareRenderingVariable("QT_XCB_GL_INTEGRATION"), expected("none"));
        EXPECT_EQ(softwareRenderingVariable("QT_QUICK_BACKEND"), expected("software"));
    }
}

}  // namespace
