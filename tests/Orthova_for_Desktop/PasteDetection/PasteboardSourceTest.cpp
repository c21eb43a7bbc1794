#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/PasteDetection/PasteboardSource.h"

#include <gtest/gtest.h>

using namespace PasteDetection;
using Orthova::PasteboardSnapshot;
using Platform::PasteboardItem;
using Source = PasteboardSnapshot::Source;

namespace {

const FrontmostApplication editor{QStringLiteral("org.example.Editor"), QStringLiteral("Editor")};
const std::optional<QString> noTitle;

Source browser(const QString &host) { return Source{Source::Browser{host}}; }
Source inspected(const QString &bundleID, const std::optional<QString> &title) {
    return Source{Source::TitleInspected{bundleID, title}};
}
Source application(const FrontmostApplication &frontmost) {
    return Source{Source::App{frontmost.bundleID, frontmost.name}};
}

PasteboardItem itemWith(const QString &mimeType, const QByteArray &data) {
    return {{{QStringLiteral("text/plain"), QByteArrayLiteral("copied")}, {mimeType, data}}};
}
PasteboardItem sourceURL(const QByteArray &address) {
    return itemWith(QStringLiteral("chromium/x-source-url"), address);
}
PasteboardItem webKitData(const QByteArray &data) {
    return itemWith(QStringLiteral("org.webkitgtk.WebKit.custom-pasteboard-data"), data);
}

TEST(PasteboardSource, TheBrowsersSourceAddressGivesItsHost) {
    EXPECT_EQ(pasteboardSource({sourceURL("https://Docs.Example.ORG/page?q=1")}, editor, noTitle),
              browser(QStringLiteral("Docs.Example.ORG")));
    EXPECT_EQ(pasteboardSource({sourceURL("http://user:pw@Example.com:8080/x")}, editor, noTitle),
              browser(QStringLiteral("Example.com")));
    // Another scheme is no page: the application copied it.
    EXPECT_EQ(pasteboardSource({sourceURL("file:///home/user/notes.html")}, editor, noTitle), application(editor));
}

TEST(PasteboardSource, TheWebEnginesDataGivesTheFirstAddressInIt) {
    QByteArray data("\x00\x01\xff\xfe\x10origin\x00", 12);
    data.append("https://Mail.Example.net/inbox\"<x>").append(QByteArray(3, '\0')).append("https://other.org/");
    EXPECT_EQ(pasteboardSource({webKitData(data)}, editor, noTitle), browser(QStringLiteral("Mail.Example.net")));
    EXPECT_EQ(pasteboardSource({webKitData("no address here")}, editor, noTitle), application(editor));
    // A source address of another scheme leaves the engine's data to answer.
    PasteboardItem both = sourceURL("file:///tmp/a.html");
    both.dataByType.append({QStringLiteral("org.webkitgtk.WebKit.custom-pasteboard-data"), "x https://b.example/ y"});
    EXPECT_EQ(pasteboardSource({both}, editor, noTitle), browser(QStringLiteral("b.example")));
}

TEST(PasteboardSource, HttpHostNeedsAnHttpAddressWithAHost) {
    EXPECT_EQ(httpHost(QStringLiteral("HTTPS://WWW.Example.com")), QStringLiteral("WWW.Example.com"));
    EXPECT_EQ(httpHost(QStringLiteral("https://[::1]:8443/")), QStringLiteral("::1"));
    for (const char *text : {"ftp://example.com/", "https://", "https:///path", "example.com", "", "http:example.com",
                             "https://exa mple.com/"})
        EXPECT_EQ(httpHost(QString::fromUtf8(text)), std::nullopt) << text;
}

TEST(PasteboardSource, TitleInspectedApplicationsKeepTheWindowTitle) {
    const FrontmostApplication terminal{QStringLiteral("org.gnome.Terminal"), QStringLiteral("Terminal")};
    EXPECT_EQ(pasteboardSource({}, terminal, QStringLiteral("user@host: ~/src")),
              inspected(*terminal.bundleID, QStringLiteral("user@host: ~/src")));
    // While titles are suppressed the observer passes none.
    EXPECT_EQ(pasteboardSource({}, terminal, noTitle), inspected(*terminal.bundleID, noTitle));
    EXPECT_EQ(pasteboardSource({}, editor, QStringLiteral("Ignored")), application(editor));
    EXPECT_EQ(pasteboardSource({}, std::nullopt, noTitle), (Source{Source::App{}}));
}

TEST(PasteboardSource, EveryTerminalThatIsNeverEnabledIsTitleInspected) {
    QSet<QString> neverEnabled;
    for (const Orthova::AppInfo &app : Orthova::AppInfo::neverEnabled())
        neverEnabled.insert(app.bundleID);
    for (const char *terminal : {"org.gnome.Terminal",
                                 "org.gnome.Console",
                                 "org.gnome.Ptyxis",
                                 "org.kde.konsole",
                                 "org.kde.yakuake",
                                 "xfce4-terminal",
                                 "lxterminal",
                                 "mate-terminal",
                                 "qterminal",
                                 "io.elementary.terminal",
                                 "deepin-terminal",
                                 "terminator",
                                 "com.gexperts.Tilix",
                                 "guake",
                                 "tilda",
                                 "sakura",
                                 "terminology",
                                 "cool-retro-term",
                                 "com.raggesilver.BlackBox",
                                 "kitty",
                                 "Alacritty",
                                 "org.wezfurlong.wezterm",
                                 "com.mitchellh.ghostty",
                                 "dev.warp.Warp",
                                 "foot",
                                 "footclient",
                                 "foot-server",
                                 "xterm",
                                 "uxterm",
                                 "debian-xterm",
                                 "debian-uxterm",
                                 "rxvt-unicode",
                                 "urxvt"}) {
        EXPECT_TRUE(neverEnabled.contains(QString::fromUtf8(terminal))) << terminal;
        EXPECT_TRUE(titleInspectedApplications().contains(QString::fromUtf8(terminal))) << terminal;
    }
    for (const char *named :
         {"com.apple.Terminal", "com.googlecode.iterm2", "dev.warp.Warp-Stable", "io.alacritty", "org.mozilla.firefox"})
        EXPECT_TRUE(titleInspectedApplications().contains(QString::fromUtf8(named))) << named;
}

TEST(PasteboardSource, TextForms) {
    EXPECT_EQ(browser(QStringLiteral("example.com")).description(), u"web origin example.com");
    EXPECT_EQ((Source{Source::TitleInspected{QStringLiteral("kitty"), QStringLiteral("vim %1")}}.description()),
              u"title kitty \u00ABvim %1\u00BB");
    EXPECT_EQ((Source{Source::TitleInspected{QStringLiteral("kitty"), noTitle}}.description()),
              u"title kitty \u00ABnil\u00BB");
    EXPECT_EQ((Source{Source::App{QStringLiteral("text-host"), QStringLiteral("Text Host")}}.description()),
              u"app text-host (Text Host)");
    EXPECT_EQ((Source{Source::App{}}).description(), u"app nil (?)");
}

}  // namespace
