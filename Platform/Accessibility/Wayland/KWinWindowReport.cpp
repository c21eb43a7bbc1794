#include "Platform/Accessibility/Wayland/KWinWindowReport.h"

#include "Platform/Json/Json.h"

#include <QUuid>

#include <cmath>

namespace Platform {

namespace {
// Linux's largest pid_max.
constexpr double largestPid = 4194304;
// Far beyond any desktop, near enough to keep sums of coordinates exact.
constexpr double farthestCoordinate = 100000;
constexpr qsizetype longestCaption = 4096;

Result<QRectF> rectangle(const nlohmann::json &document, const char *key) {
    const auto found = document.find(key);
    if (found == document.end() || !found->is_object())
        return Failure(QStringLiteral("\"%1\" is no rectangle").arg(QLatin1String(key)));
    double values[4] = {};
    const char *names[4] = {"x", "y", "width", "height"};
    for (int index = 0; index < 4; ++index) {
        const auto value = found->find(names[index]);
        if (value == found->end() || !value->is_number())
            return Failure(
                QStringLiteral("\"%1.%2\" is no number").arg(QLatin1String(key), QLatin1String(names[index])));
        values[index] = value->get<double>();
        if (!std::isfinite(values[index]) || std::abs(values[index]) > farthestCoordinate)
            return Failure(
                QStringLiteral("\"%1.%2\" is out of range").arg(QLatin1String(key), QLatin1String(names[index])));
    }
    if (values[2] <= 0 || values[3] <= 0)
        return Failure(QStringLiteral("\"%1\" is empty").arg(QLatin1String(key)));
    return QRectF(values[0], values[1], values[2], values[3]);
}

Result<bool> flag(const nlohmann::json &document, const char *key) {
    const auto found = document.find(key);
    if (found == document.end() || !found->is_boolean())
        return Failure(QStringLiteral("\"%1\" is no boolean").arg(QLatin1String(key)));
    return found->get<bool>();
}
}  // namespace

bool isKWinWindowId(const QString &id) { return id.size() <= 38 && !QUuid::fromString(id).isNull(); }

Result<KWinWindowReport> decodeKWinWindowReport(const QByteArray &json) {
    const Result<nlohmann::json> parsed = parseJson(json);
    if (!parsed)
        return Failure(parsed.error().description());
    const nlohmann::json &document = *parsed;
    if (!document.is_object())
        return Failure(QStringLiteral("the report is no object"));
    KWinWindowReport report;
    const auto id = document.find("id");
    if (id == document.end() || !id->is_string() || !isKWinWindowId(QString::fromStdString(id->get<std::string>())))
        return Failure(QStringLiteral("\"id\" is no window id"));
    report.id = QString::fromStdString(id->get<std::string>());
    const auto pid = document.find("pid");
    // KWin says 0 of a window whose client it does not know.
    if (pid == document.end() || !pid->is_number() || pid->get<double>() < 0 || pid->get<double>() > largestPid ||
        std::trunc(pid->get<double>()) != pid->get<double>())
        return Failure(QStringLiteral("\"pid\" is no process id"));
    report.window.pid = pid_t(pid->get<double>());
    const auto caption = document.find("caption");
    if (caption == document.end() || !caption->is_string())
        return Failure(QStringLiteral("\"caption\" is no text"));
    report.window.title = QString::fromStdString(caption->get<std::string>());
    if (report.window.title.size() > longestCaption)
        return Failure(QStringLiteral("\"caption\" is too long"));
    const Result<QRectF> frame = rectangle(document, "frame");
    const Result<QRectF> buffer = rectangle(document, "buffer");
    const Result<bool> clientSide = flag(document, "clientSideDecorated");
    const Result<bool> minimized = flag(document, "minimized");
    const Result<bool> xwayland = flag(document, "xwayland");
    for (const Failure *failure : {frame ? nullptr : &frame.error(), buffer ? nullptr : &buffer.error(),
                                   clientSide ? nullptr : &clientSide.error(), minimized ? nullptr : &minimized.error(),
                                   xwayland ? nullptr : &xwayland.error()}) {
        if (failure)
            return *failure;
    }
    report.buffer = *buffer;
    report.minimized = *minimized;
    // KWin 5.27 says so of X11 windows only; a Wayland window that draws its own shadows has
    // its buffer around its frame, where KWin's decoration is a frame around the buffer.
    const bool decoratesItself = *clientSide || (buffer->contains(*frame) && *buffer != *frame);
    report.window.geometry = decoratesItself ? *frame : *buffer;
    report.window.clientSideDecorated = decoratesItself;
    report.window.visible = !*minimized;
    report.window.xwayland = *xwayland;
    return report;
}

}  // namespace Platform
