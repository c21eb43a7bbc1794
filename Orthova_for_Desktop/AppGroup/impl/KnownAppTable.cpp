#include "Orthova_for_Desktop/AppGroup/impl/KnownAppTable.h"

#include "Orthova_for_Desktop/Texts/LocalizedText.h"

namespace Orthova {

namespace {
using Product = ProductApplication;
constexpr const char *bundleName = nullptr;
constexpr bool never = true;
constexpr bool enabled = false;

const KnownAppRow rows[] = {
    {"com.1password.1password", "1Password", {}, 0, never},                                     // 1
    {"it.bloop.airmail2", "Airmail", {}, 0, enabled},                                           // 2
    {"com.apple.SecurityAgent", bundleName, {}, 0, never},                                      // 3
    {"com.google.android.studio", bundleName, {}, 0, never},                                    // 4
    {"com.google.antigravity", bundleName, {}, 0, never},                                       // 5
    {"company.thebrowser.Browser", "Arc", {}, 0, never},                                        // 6
    {"net.shinyfrog.bear", "Bear", {}, 0, enabled},                                             // 7
    {"com.bitwarden.desktop", "Bitwarden", {}, 0, never},                                       // 8
    {"com.brave.Browser", bundleName, {}, 0, never},                                            // 9
    {"com.google.Chrome", "Chrome", {}, 0, never},                                              // 10
    {"com.jetbrains.CLion", bundleName, {}, 0, never},                                          // 11
    {"com.coteditor.CotEditor", "CotEditor", {}, 100, enabled},                                 // 12
    {"com.lukilabs.lukiapp", "Craft", {}, 0, enabled},                                          // 13
    {"com.dashlane.dashlanephonefinal", "Dashlane", {}, 0, never},                              // 14
    {"company.thebrowser.dia", bundleName, {}, 0, never},                                       // 15
    {"com.hnc.Discord", "Discord", {}, 0, enabled},                                             // 16
    {"com.agiletortoise.Drafts-OSX", "Drafts", {}, 200, enabled},                               // 17
    {"com.microsoft.edgemac", "Microsoft Edge", {}, 0, never},                                  // 18
    {"com.microsoft.Excel", "Excel", {}, 0, never},                                             // 19
    {"com.figma.Desktop", bundleName, {}, 0, never},                                            // 20
    {"com.apple.finder", "Finder", {}, 0, never},                                               // 21
    {"org.mozilla.firefox", "Firefox", {}, 0, never},                                           // 22
    {"com.jetbrains.fleet", bundleName, {}, 0, never},                                          // 23
    {"com.jetbrains.goland", bundleName, {}, 0, never},                                         // 24
    {"com.grammarly.ProjectLlama", "Grammarly", {}, 0, never},                                  // 25
    {"pro.writer.mac", "iA Writer", {}, 0, enabled},                                            // 26
    {"com.jetbrains.intellij", bundleName, {}, 0, never},                                       // 27
    {"com.googlecode.iterm2", bundleName, {}, 0, never},                                        // 28
    {"com.kakao.KakaoTalkMac", "KakaoTalk", {}, 0, enabled},                                    // 29
    {"com.apple.keychainaccess", "Keychain Access", {}, 0, never},                              // 30
    {"com.apple.iWork.Keynote", "Keynote", {}, 0, never},                                       // 31
    {"com.apple.Keynote", bundleName, {}, 0, enabled},                                          // 32
    {Product::editor, "Orthova Editor", {}, 0, never},                                          // 33
    {Product::editorLauncher, "Orthova Editor", {}, 0, never},                                  // 34
    {Product::editorMenuBar, "Orthova Editor", {}, 0, never},                                   // 35
    {Product::main, "Orthova for Desktop", {}, 0, never},                                       // 36
    {Product::desktopLauncher, "Orthova for Desktop", {}, 0, never},                            // 37
    {Product::uninstallHelper, "Orthova for Desktop", {}, 0, never},                            // 38
    {"org.libreoffice.script", "LibreOffice", {}, 0, enabled},                                  // 39
    {"com.apple.LocalAuthentication.UIAgent", bundleName, {}, 0, never},                        // 40
    {"com.apple.loginwindow", bundleName, {}, 0, never},                                        // 41
    {"com.apple.mail", "Apple Mail", "Mail", 1100, enabled},                                    // 42
    {"com.apple.MobileSMS", "Apple Messages", &LocalizedText::AppNamesMessages, 500, enabled},  // 43
    {"com.mimestream.Mimestream", "Mimestream", {}, 0, enabled},                                // 44
    {"notion.id", "Notion", {}, 0, enabled},                                                    // 45
    {"com.apple.Notes", "Apple Notes", &LocalizedText::AppNamesNotes, 700, enabled},            // 46
    {"co.noteplan.NotePlan3", "NotePlan", {}, 0, enabled},                                      // 47
    {"com.apple.iWork.Numbers", "Numbers", {}, 0, never},                                       // 48
    {"com.apple.Numbers", bundleName, {}, 0, enabled},                                          // 49
    {"md.obsidian", "Obsidian", {}, 0, enabled},                                                // 50
    {"com.microsoft.OneNote", "OneNote", {}, 0, enabled},                                       // 51
    {"com.microsoft.Outlook", "Outlook", {}, 600, enabled},                                     // 52
    {"com.operasoftware.Opera", "Opera", {}, 0, never},                                         // 53
    {"org.openoffice.script", "OpenOffice", {}, 0, enabled},                                    // 54
    {"com.kagi.kagimacOS", bundleName, {}, 0, never},                                           // 55
    {"com.apple.iWork.Pages", "Pages", {}, 900, enabled},                                       // 56
    {"com.apple.Pages", "Pages", {}, 900, enabled},                                             // 57
    {"ee.xero.Paper", "Paper", {}, 0, enabled},                                                 // 58
    {"com.apple.passwords", "Passwords", {}, 0, never},                                         // 59
    {"com.jetbrains.PhpStorm", bundleName, {}, 0, never},                                       // 60
    {"com.microsoft.Powerpoint", "PowerPoint", {}, 0, never},                                   // 61
    {"com.jetbrains.PyCharm", bundleName, {}, 0, never},                                        // 62
    {"com.apple.QuickTimePlayerX", bundleName, {}, 0, never},                                   // 63
    {Product::siblingDesktop, "Tavrin", {}, 0, never},                                          // 64
    {Product::siblingLauncher, "Tavrin", {}, 0, never},                                         // 65
    {"com.apple.reminders", bundleName, {}, 0, enabled},                                        // 66
    {"com.jetbrains.rubymine", bundleName, {}, 0, never},                                       // 67
    {"com.jetbrains.rustrover", bundleName, {}, 0, never},                                      // 68
    {"com.apple.Safari", "Safari", {}, 0, never},                                               // 69
    {"com.literatureandlatte.scrivener3", "Scrivener", {}, 0, enabled},                         // 70
    {"org.whispersystems.signal-desktop", "Signal", {}, 0, enabled},                            // 71
    {"com.tinyspeck.slackmacgap", "Slack", {}, 1000, enabled},                                  // 72
    {"com.readdle.SparkDesktop.appstore", "Spark (Electron)", {}, 0, enabled},                  // 73
    {"com.readdle.SparkDesktop", "Spark (Electron)", {}, 0, enabled},                           // 74
    {"com.readdle.smartemail-Mac", "Spark", {}, 0, enabled},                                    // 75
    {"com.apple.Stickies", "Apple Stickies", &LocalizedText::AppNamesStickies, 0, enabled},     // 76
    {"com.apple.systempreferences", "System Settings", {}, 0, never},                           // 77
    {"com.microsoft.teams", "Teams (Electron)", "Teams", 400, enabled},                         // 78
    {"com.microsoft.teams2", "Teams", {}, 0, enabled},                                          // 79
    {"ru.keepcoder.Telegram", "Telegram", {}, 300, enabled},                                    // 80
    {"com.apple.TextEdit", "TextEdit", {}, 0, enabled},                                         // 81
    {"com.culturedcode.ThingsMac", "Things", {}, 0, enabled},                                   // 82
    {"com.fournova.Tower3", bundleName, {}, 0, enabled},                                        // 83
    {"com.apple.UserNotificationCenter", bundleName, {}, 0, never},                             // 84
    {"com.vivaldi.Vivaldi", bundleName, {}, 0, never},                                          // 85
    {"com.microsoft.VSCode", bundleName, {}, 0, never},                                         // 86
    {"dev.warp.Warp-Stable", bundleName, {}, 0, never},                                         // 87
    {"com.jetbrains.WebStorm", bundleName, {}, 0, never},                                       // 88
    {"net.whatsapp.WhatsApp", "WhatsApp", {}, 800, enabled},                                    // 89
    {"desktop.WhatsApp", "WhatsApp (Electron)", "WhatsApp", 0, enabled},                        // 90
    {"com.microsoft.Word", "Word", {}, 1200, enabled},                                          // 91
    {"com.apple.dt.Xcode", "XCode", {}, 0, never},                                              // 92
};
}  // namespace

std::span<const KnownAppRow> knownAppTable() { return rows; }

}  // namespace Orthova
