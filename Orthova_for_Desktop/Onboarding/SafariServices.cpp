#include "Orthova_for_Desktop/Onboarding/SafariServices.h"

#include "Platform/Json/Json.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Orthova {

using namespace Platform;

namespace {
// The dynamic type's name as the source spells it ("std::runtime_error").
std::string safariExceptionTypeName(const std::exception &exception) {
    const char *mangled = typeid(exception).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                                &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

// The desktop's stand-in for the browser's call: no extension is found.
void showPreferencesForExtension(const QString &, const std::function<void(std::optional<PlatformError>)> &handler) {
    if (handler)
        handler(PlatformError(QStringLiteral("SFErrorDomain"), 1));
}
}  // namespace

std::optional<PlatformError> tryBlock(const std::function<void()> &block) {
    try {
        block();
    } catch (const std::exception &exception) {
        return errorFromException(exception);
    }
    return std::nullopt;
}

PlatformError errorFromException(const std::exception &exception) {
    const std::string reason = exception.what();
    ErrorUserInfo userInfo{{QStringLiteral("name"), nlohmann::json(safariExceptionTypeName(exception))}};
    if (!reason.empty()) {
        userInfo.emplace(QStringLiteral("reason"), nlohmann::json(reason));
        userInfo.emplace(QString::fromLatin1(PlatformError::localizedDescriptionKey), nlohmann::json(reason));
    }
    return PlatformError(QStringLiteral("TNSafariServicesExceptionDomain"), 1, std::move(userInfo));
}

void showSafariExtensionPreferences(const QString &identifier,
                                    const std::function<void(std::optional<PlatformError>)> &completionHandler) {
    const std::optional<PlatformError> error =
        tryBlock([&] { showPreferencesForExtension(identifier, completionHandler); });
    if (error && completionHandler)
        completionHandler(error);
}

}  // namespace Orthova
