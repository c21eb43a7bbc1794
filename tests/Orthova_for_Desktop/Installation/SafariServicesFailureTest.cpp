#include "Orthova_for_Desktop/InstallationShared/SafariServicesFailure.h"
#include "Orthova_for_Desktop/Seams/CrashReporter.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Platform/Errors/PlatformError.h"
#include "Platform/Json/Json.h"
#include "Platform/ServiceSlots/ServiceSlot.h"

#include <gtest/gtest.h>

using namespace Orthova;
using namespace Platform;
using CallSite = SafariServicesFailure::CallSite;

namespace {

TEST(SafariServicesFailure, ReportsEachKindOncePerRunWithItsDecodedName) {
    auto reporter = std::make_shared<InMemoryCrashReporter>();
    ScopedService<CrashReporter> installReporter{CrashReporter::slot(), reporter};
    const PlatformError noExtension("SFErrorDomain", 1);
    const PlatformError namedException("TNSafariServicesExceptionDomain", 0,
                                       {{"name", nlohmann::json("NSRangeException")}});
    const PlatformError unnamedException("TNSafariServicesExceptionDomain", 5, {{"name", nlohmann::json("")}});

    SafariServicesFailure::reportIfNeeded(noExtension, CallSite::getState);
    SafariServicesFailure::reportIfNeeded(noExtension, CallSite::getState);
    SafariServicesFailure::reportIfNeeded(noExtension, CallSite::showPreferences);
    SafariServicesFailure::reportIfNeeded(PlatformError("SFErrorDomain", 7), CallSite::getState);
    SafariServicesFailure::reportIfNeeded(namedException, CallSite::showPreferences);
    SafariServicesFailure::reportIfNeeded(unnamedException, CallSite::showPreferences);
    SafariServicesFailure::reportIfNeeded(std::runtime_error("other"), CallSite::getState);

    const auto captures = reporter->captures();
    ASSERT_EQ(captures.size(), 6u);
    QStringList summaries;
    for (const auto &capture : captures)
        summaries.append(capture.scope.contexts().value("Error").value("Summary"));
    EXPECT_EQ(summaries, QStringList({"SafariServices getState failed: noExtensionFound",
                                      "SafariServices showPreferences failed: noExtensionFound",
                                      "SafariServices getState failed: unknown",
                                      "SafariServices showPreferences failed: NSRangeException",
                                      "SafariServices showPreferences failed: safariServicesException",
                                      "SafariServices getState failed: unknown"}));
    const CrashReportContext context = captures[0].scope.contexts().value("SafariServicesFailure");
    EXPECT_EQ(context.size(), 8);
    EXPECT_EQ(context.value("code"), "1");
    EXPECT_EQ(context.value("domain"), "SFErrorDomain");
    EXPECT_EQ(context.value("call_site"), "getState");
    EXPECT_EQ(context.value("appex_in_plugins"), "false");
    EXPECT_EQ(context.value("app_translocation"), "false");
    EXPECT_EQ(context.value("located_in_applications"), "false");
}

}  // namespace
