#include "Orthova_for_Desktop/PasteDetection/PasteboardSource.h"

#include "ContentParser/IcuRegex.h"

#include <QUrl>

namespace PasteDetection {

using Orthova::PasteboardSnapshot;

namespace {
const QString sourceURLType = QStringLiteral("org.chromium.source-url");
const QString webKitCustomDataType = QStringLiteral("com.apple.WebKit.custom-pasteboard-data");

// An http or https address up to the first white space, control character, quote or angle
// bracket. Compiled once and shared by all threads.
std::optional<QString> firstAddress(const QString &text) {
    static const ContentParser::IcuRegex address(QStringLiteral("https?://[^\\s\\x{00}-\\x{1f}\"<>]+"));
    const std::optional<Platform::TextRange> match = address.firstMatch(text);
    if (!match)
        return std::nullopt;
    return text.sliced(match->location, match->length);
}

// The host part of the address's authority as the text spells it (QUrl lower-cases it).
QStringView writtenHost(QStringView address) {
    const qsizetype separator = address.indexOf(u"://");
    if (separator < 0)
        return {};
    QStringView authority = address.sliced(separator + 3);
    for (const QChar end : {u'/', u'?', u'#'})
        if (const qsizetype at = authority.indexOf(end); at >= 0)
            authority.truncate(at);
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0)
        authority = authority.sliced(at + 1);
    if (authority.startsWith(u'[')) {
        const qsizetype close = authority.indexOf(u']');
        return close < 0 ? QStringView() : authority.sliced(1, close - 1);
    }
    if (const qsizetype port = authority.indexOf(u':'); port >= 0)
        authority.truncate(port);
    return authority;
}

std::optional<QByteArray> firstData(const QList<Platform::PasteboardItem> &items, const QString &type) {
    for (const Platform::PasteboardItem &item : items)
        if (std::optional<QByteArray> data = item.data(type))
            return data;
    return std::nullopt;
}
}  // namespace

const QSet<QString> &titleInspectedApplications() {
    static const QSet<QString> applications{
        QStringLiteral("com.apple.Terminal"),
        QStringLiteral("com.googlecode.iterm2"),
        QStringLiteral("dev.warp.Warp-Stable"),
        QStringLiteral("io.alacritty"),
        QStringLiteral("org.mozilla.firefox"),
        // The terminals named after their authors.
        QStringLiteral("kitty"),
        QStringLiteral("org.wezfurlong.wezterm"),
        QStringLiteral("com.mitchellh.ghostty"),
        // The other terminals of this desktop, under the identities they are known by.
        QStringLiteral("org.gnome.Terminal"),
        QStringLiteral("org.gnome.Console"),
        QStringLiteral("org.gnome.Ptyxis"),
        QStringLiteral("org.kde.konsole"),
        QStringLiteral("org.kde.yakuake"),
        QStringLiteral("xfce4-terminal"),
        QStringLiteral("lxterminal"),
        QStringLiteral("mate-terminal"),
        QStringLiteral("qterminal"),
        QStringLiteral("io.elementary.terminal"),
        QStringLiteral("deepin-terminal"),
        QStringLiteral("terminator"),
        QStringLiteral("com.gexperts.Tilix"),
        QStringLiteral("guake"),
        QStringLiteral("tilda"),
        QStringLiteral("sakura"),
        QStringLiteral("terminology"),
        QStringLiteral("cool-retro-term"),
        QStringLiteral("com.raggesilver.BlackBox"),
        QStringLiteral("Alacritty"),
        QStringLiteral("dev.warp.Warp"),
        QStringLiteral("foot"),
        QStringLiteral("footclient"),
        QStringLiteral("foot-server"),
        QStringLiteral("xterm"),
        QStringLiteral("uxterm"),
        QStringLiteral("debian-xterm"),
        QStringLiteral("debian-uxterm"),
        QStringLiteral("rxvt-unicode"),
        QStringLiteral("urxvt"),
    };
    return applications;
}

std::optional<QString> httpHost(const QString &text) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return std::nullopt;
    if (url.host().isEmpty())
        return std::nullopt;
    const QStringView host = writtenHost(text);
    if (host.isEmpty())
        return std::nullopt;
    return host.toString();
}

std::optional<QString> sourceURLHost(const QList<Platform::PasteboardItem> &items) {
    // A source address of another scheme (a file, say) leaves the engine's data to answer.
    if (const std::optional<QByteArray> sourceURL = firstData(items, sourceURLType)) {
        if (std::optional<QString> host = httpHost(QString::fromUtf8(*sourceURL)))
            return host;
    }
    if (const std::optional<QByteArray> customData = firstData(items, webKitCustomDataType)) {
        if (const std::optional<QString> address = firstAddress(QString::fromUtf8(*customData)))
            return httpHost(*address);
    }
    return std::nullopt;
}

PasteboardSnapshot::Source pasteboardSource(const QList<Platform::PasteboardItem> &items,
                                            const std::optional<FrontmostApplication> &frontmost,
                                            const std::optional<QString> &windowTitle) {
    using Source = PasteboardSnapshot::Source;
    if (std::optional<QString> host = sourceURLHost(items))
        return Source{Source::Browser{*std::move(host)}};
    if (!frontmost)
        return Source{Source::App{}};
    if (frontmost->bundleID && titleInspectedApplications().contains(*frontmost->bundleID))
        return Source{Source::TitleInspected{*frontmost->bundleID, windowTitle}};
    return Source{Source::App{frontmost->bundleID, frontmost->name}};
}

}  // namespace PasteDetection
