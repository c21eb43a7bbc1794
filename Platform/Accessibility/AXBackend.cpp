#include "Platform/Accessibility/AXBackend.h"

#include <QIODevice>

#include <atomic>
#include <functional>

namespace Platform {

QString axApplicationJoinedNotice() { return QStringLiteral("AXApplicationJoined"); }
QString axApplicationLeftNotice() { return QStringLiteral("AXApplicationLeft"); }

namespace {
// An element of the empty desktop: the system-wide one (number 0) or an application's, which
// leads nowhere since no process runs.
class EmptyDesktopElement final : public AXElementReference {
public:
    EmptyDesktopElement(uint64_t number, pid_t pid) : number(number), pid(pid) {}

    bool isEqual(const AXElementReference &other) const override {
        const auto *empty = dynamic_cast<const EmptyDesktopElement *>(&other);
        return empty && empty->number == number;
    }
    std::size_t hash() const override { return std::hash<uint64_t>()(number); }
    QString description() const override { return QStringLiteral("<AXUIElement #%1> {pid=%2}").arg(number).arg(pid); }

    const uint64_t number;
    const pid_t pid;
};

// Answers as a desktop without applications: the system-wide element has no focus, and every
// other element is invalid.
class EmptyDesktop final : public AXBackend {
public:
    AXUIElement createSystemWide() override { return element(0, 0); }
    AXUIElement createApplication(pid_t pid) override { return element(m_nextNumber++, pid); }

    AXResult<AXAttributeValue> copyAttributeValue(const AXUIElement &element, const QString &attribute) override {
        if (!isSystemWide(element))
            return {AXError::invalidUIElement, {}};
        if (attribute == u"AXRole")
            return {AXError::success, QStringLiteral("AXSystemWide")};
        if (attribute == u"AXFocusedApplication" || attribute == u"AXFocusedUIElement")
            return {AXError::noValue, {}};
        return {AXError::attributeUnsupported, {}};
    }
    AXResult<std::vector<AXAttributeValue>> copyMultipleAttributeValues(const AXUIElement &element,
                                                                        const QStringList &attributes) override {
        if (!isSystemWide(element))
            return {AXError::invalidUIElement, {}};
        std::vector<AXAttributeValue> values;
        for (const QString &attribute : attributes) {
            AXResult<AXAttributeValue> answer = copyAttributeValue(element, attribute);
            if (answer.error == AXError::success)
                values.push_back(std::move(answer.value));
            else
                values.emplace_back(AXErrorEntry{answer.error});
        }
        return {AXError::success, std::move(values)};
    }
    AXResult<AXAttributeValue> copyParameterizedAttributeValue(const AXUIElement &element, const QString &,
                                                               const AXAttributeValue &) override {
        return {systemWideOr(element, AXError::parameterizedAttributeUnsupported), {}};
    }
    AXError setAttributeValue(const AXUIElement &element, const QString &, const AXAttributeValue &) override {
        return systemWideOr(element, AXError::attributeUnsupported);
    }
    AXError performAction(const AXUIElement &element, const QString &) override {
        return systemWideOr(element, AXError::actionUnsupported);
    }
    AXResult<QStringList> copyAttributeNames(const AXUIElement &element) override {
        if (!isSystemWide(element))
            return {AXError::invalidUIElement, {}};
        return {
            AXError::success,
            {QStringLiteral("AXRole"), QStringLiteral("AXFocusedUIElement"), QStringLiteral("AXFocusedApplication")}};
    }
    AXResult<QStringList> copyParameterizedAttributeNames(const AXUIElement &element) override {
        return {systemWideOr(element, AXError::success), {}};
    }
    AXResult<pid_t> getPid(const AXUIElement &element) override { return {systemWideOr(element, AXError::noValue), 0}; }
    AXResult<uint32_t> getWindow(const AXUIElement &element) override {
        return {systemWideOr(element, AXError::noValue), 0};
    }
    bool isProcessTrusted() override { return true; }

    AXTextMarkerRange createTextMarkerRange(const AXTextMarker &start, const AXTextMarker &end) override {
        return packTextMarkerRange(start, end);
    }
    std::optional<AXTextMarker> copyStartMarker(const AXTextMarkerRange &range) override {
        const auto markers = unpackTextMarkerRange(range);
        return markers ? std::optional(markers->first) : std::nullopt;
    }
    std::optional<AXTextMarker> copyEndMarker(const AXTextMarkerRange &range) override {
        const auto markers = unpackTextMarkerRange(range);
        return markers ? std::optional(markers->second) : std::nullopt;
    }

    AXResult<AXObserverRef> createObserver(pid_t, AXObserverCallback callback) override {
        return {callback ? AXError::invalidUIElement : AXError::illegalArgument, nullptr};
    }

private:
    static AXUIElement element(uint64_t number, pid_t pid) {
        return AXUIElement(std::make_shared<const EmptyDesktopElement>(number, pid));
    }
    static bool isSystemWide(const AXUIElement &element) {
        const auto *reference = element.referenceAs<EmptyDesktopElement>();
        return reference && reference->number == 0;
    }
    // The answer for the system-wide element, or invalidUIElement for any other.
    static AXError systemWideOr(const AXUIElement &element, AXError answer) {
        return isSystemWide(element) ? answer : AXError::invalidUIElement;
    }

    std::atomic<uint64_t> m_nextNumber{1};
};
}  // namespace

std::shared_ptr<AXBackend> AXBackend::makeStandIn() { return std::make_shared<EmptyDesktop>(); }

}  // namespace Platform
