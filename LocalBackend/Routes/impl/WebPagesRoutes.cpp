#include "LocalBackend/Routes/impl/WebPagesRoutes.h"

#include "LocalBackend/Routes/impl/Accounts.h"

#include <QString>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <optional>

namespace LocalBackend {

namespace {

// The account a table-less server signs in: any token passes there.
const Account webPagesLocalAccount{"local@localhost", "local-token", false, 1};

// The pages as the program opens them (percent-encoded); the server sees them decoded.
const char *const webPagesPaths[] = {
    "/legal",
    "/legal/privacy",
    "/legal/terms",
    "/de/legal/privacy",
    "/de/legal/terms",
    "/fr/legal/privacy",
    "/fr/legal/terms",
    "/nl/legal/privacy",
    "/nl/legal/terms",
    "/es/legal/privacy",
    "/es/legal/terms",
    "/pt-BR/legal/privacy",
    "/pt-BR/legal/terms",
    "/premium",
    "/register",
    "/desktop-app-survey",
    "/desktop-survey/",
    "/help/de/support/solutions/articles/44002441256-orthova-f%C3%BCr-desktop-und-macos-bedienungshilfen",
    "/help/en/support/solutions/articles/44002441256-orthova-for-desktop-and-macos-accessibility-permissions",
    "/help/es/support/solutions/articles/44002441256-orthova-para-escritorio-y-permisos-de-accesibilidad-para-macos",
    "/help/fr/support/solutions/articles/44002441256-autorisations-d-acc%C3%A8s-orthova-pour-pc-et-macos",
    "/support/",
    "/extensions/chrome/",
    "/extensions/firefox/",
    "/mac-desktop",
};

std::string webPagesDocument(const QString &title, const QString &body) {
    const QString html = QStringLiteral(
                             "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                             "<title>%1 (local stand-in)</title></head>\n<body><h1>%1</h1>\n%2\n</body></html>\n")
                             .arg(title.toHtmlEscaped(), body);
    return html.toStdString();
}

RouteReply webPagesReply(const QString &title, const QString &body) {
    return rawReply("text/html; charset=utf-8", webPagesDocument(title, body));
}

// The value as the login link carries it: percent-encoded, and that text encoded once more as a
// query value, which is how the program reads it back.
QString webPagesLinkValue(const std::string &value) {
    return QString::fromLatin1(
        QUrl::toPercentEncoding(QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(value)))));
}

// The program's state as it came, when it is the random value the program sends: anything else
// (markup, another item) never reaches the page.
std::optional<std::string> webPagesState(const RouteRequest &request) {
    const std::optional<std::string> state = request.queryValue("state");
    if (!state || state->empty() || state->size() > 128)
        return std::nullopt;
    const bool plain = std::all_of(state->begin(), state->end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
    return plain ? state : std::nullopt;
}

QString webPagesLoginLink(const Account &account, const std::optional<std::string> &state) {
    QString link = QStringLiteral("orthova://login?user=%1&userId=%2&token=%3")
                       .arg(webPagesLinkValue(account.userName), QString::number(account.userId),
                            webPagesLinkValue(account.token));
    if (state)
        link += QStringLiteral("&state=") + QString::fromStdString(*state);
    return link;
}

RouteReply webPagesAppLogin(const std::vector<Account> &accounts, const std::optional<std::string> &state) {
    QString items;
    const std::vector<Account> shown = accounts.empty() ? std::vector<Account>{webPagesLocalAccount} : accounts;
    for (const Account &account : shown) {
        items += QStringLiteral("<li><a href=\"%1\">Sign in as %2</a></li>\n")
                     .arg(webPagesLoginLink(account, state).toHtmlEscaped(),
                          QString::fromStdString(account.userName).toHtmlEscaped());
    }
    const QString note =
        accounts.empty() ? QStringLiteral("<p>This server has no account table, so any token passes.</p>") : QString();
    return webPagesReply(
        QStringLiteral("Sign in to Orthova"),
        QStringLiteral("<p>This is a local stand-in for the web login.</p>\n%1<ul>\n%2</ul>").arg(note, items));
}

}  // namespace

void registerWebPagesRoutes(RouteTable &routes, const nlohmann::json &configuration) {
    for (const char *path : webPagesPaths) {
        const QString decoded = QUrl::fromPercentEncoding(path);
        routes.get(decoded.toStdString(), [decoded](const RouteRequest &) {
            return webPagesReply(
                QStringLiteral("Orthova"),
                QStringLiteral("<p>This is a local stand-in for the page %1.</p>").arg(decoded.toHtmlEscaped()));
        });
    }
    const auto accounts = std::make_shared<const std::vector<Account>>(accountsFrom(configuration));
    routes.get("/app-login/desktop",
               [accounts](const RouteRequest &request) { return webPagesAppLogin(*accounts, webPagesState(request)); });
}

}  // namespace LocalBackend
