// Where each toolkit's window coordinates start, from what each compositor reports of a window.
#include "Platform/Accessibility/Simulated/SimulatedWindowOrigins.h"
#include "Platform/Accessibility/WindowOriginRule.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// The reports of the compositors, as their providers take them.
ToplevelGeometry sway(QRectF rect, QPointF windowRect, QSizeF size) {
    return {QRectF(rect.topLeft() + windowRect, size)};
}
ToplevelGeometry kwin(QRectF frameGeometry, QRectF bufferGeometry, bool clientSideDecorated) {
    return {clientSideDecorated ? frameGeometry : bufferGeometry, bufferGeometry, clientSideDecorated};
}
ToplevelGeometry gnome(QRectF frameRect, QRectF bufferRect) { return {frameRect, bufferRect}; }

struct OriginCase {
    const char *name;
    ToplevelGeometry geometry;
    AccessibleToplevel toplevel;
    WindowOriginKind kind;
    QPointF origin;
};
void PrintTo(const OriginCase &row, std::ostream *out) { *out << row.name; }

const AccessibleToplevel gtk4{.toolkit = ToolkitFamily::gtk4, .size = QSizeF(640, 480)};
// GTK 4.18 answers its whole surface, from minus its shadows, and its children that much further out.
const AccessibleToplevel gtk4Whole{
    .toolkit = ToolkitFamily::gtk4, .size = QSizeF(692, 532), .origin = QPointF(-26, -23)};
const AccessibleToplevel gtk3{.toolkit = ToolkitFamily::gtk3, .size = QSizeF(640, 480), .childrenOrigin = QPointF()};
// A GTK 3 header bar: the window's children start inside its shadows.
const AccessibleToplevel gtk3Decorating{
    .toolkit = ToolkitFamily::gtk3, .size = QSizeF(692, 532), .childrenOrigin = QPointF(26, 23)};
const AccessibleToplevel qt{.toolkit = ToolkitFamily::qt, .size = QSizeF(640, 480)};

class WindowOriginRule : public testing::TestWithParam<OriginCase> {};

TEST_P(WindowOriginRule, LandsWhereTheToolkitCountsFrom) {
    const OriginCase &row = GetParam();
    EXPECT_EQ(windowOriginKind(row.toplevel.toolkit, decorationOf(row.geometry, row.toplevel)), row.kind);
    EXPECT_EQ(windowOrigin(row.geometry, row.toplevel), row.origin);
}

INSTANTIATE_TEST_SUITE_P(
    Measured, WindowOriginRule,
    testing::Values(
        // sway: `rect` plus `window_rect`, its border and title bar outside.
        OriginCase{"Gtk4OnSway",
                   sway({640, 0, 640, 800}, {0, 0}, {640, 800}),
                   gtk4,
                   WindowOriginKind::windowGeometry,
                   {640, 0}},
        OriginCase{"Gtk3ServerDecoratedOnSway",
                   sway({0, 0, 644, 509}, {2, 27}, {640, 480}),
                   gtk3,
                   WindowOriginKind::windowGeometry,
                   {2, 27}},
        OriginCase{"QtServerDecoratedOnSway",
                   sway({640, 0, 644, 509}, {2, 27}, {640, 480}),
                   qt,
                   WindowOriginKind::windowGeometry,
                   {642, 27}},
        // sway tells nothing of shadows: the frame's children do.
        OriginCase{"Gtk3DecoratingItselfOnSway",
                   sway({100, 50, 640, 480}, {0, 0}, {640, 480}),
                   gtk3Decorating,
                   WindowOriginKind::shadowedBuffer,
                   {74, 27}},
        // KWin: `frameGeometry`, `bufferGeometry` and `clientSideDecorated`.
        OriginCase{"Gtk4OnKwin",
                   kwin({200, 100, 640, 480}, {174, 77, 692, 532}, true),
                   gtk4,
                   WindowOriginKind::windowGeometry,
                   {200, 100}},
        OriginCase{"Gtk4AnsweringItsSurfaceOnKwin",
                   kwin({200, 100, 640, 480}, {174, 77, 692, 532}, true),
                   gtk4Whole,
                   WindowOriginKind::windowGeometry,
                   {226, 123}},
        OriginCase{"Gtk3ServerDecoratedOnKwin",
                   kwin({200, 100, 648, 510}, {204, 126, 640, 480}, false),
                   gtk3,
                   WindowOriginKind::windowGeometry,
                   {204, 126}},
        OriginCase{"Gtk3DecoratingItselfOnKwin",
                   kwin({300, 200, 640, 480}, {274, 177, 692, 532}, true),
                   gtk3Decorating,
                   WindowOriginKind::shadowedBuffer,
                   {274, 177}},
        OriginCase{"QtServerDecoratedOnKwin",
                   kwin({200, 100, 648, 510}, {204, 126, 640, 480}, false),
                   qt,
                   WindowOriginKind::windowGeometry,
                   {204, 126}},
        // GNOME Shell: `get_frame_rect` and `get_buffer_rect`; Qt draws its own border and title bar.
        OriginCase{"Gtk4OnGnomeShell",
                   gnome({320, 160, 640, 480}, {294, 137, 692, 532}),
                   gtk4,
                   WindowOriginKind::windowGeometry,
                   {320, 160}},
        OriginCase{"Gtk3OnGnomeShell",
                   gnome({320, 160, 640, 480}, {294, 137, 692, 532}),
                   gtk3Decorating,
                   WindowOriginKind::shadowedBuffer,
                   {294, 137}},
        OriginCase{"QtOnGnomeShell",
                   gnome({320, 160, 646, 513}, {320, 160, 646, 513}),
                   qt,
                   WindowOriginKind::insideOwnDecoration,
                   {323, 190}},
        // X11 (and XWayland): the client window, GTK's shadows inside it.
        OriginCase{"Gtk4OnX11",
                   x11ToplevelGeometry({438, 109, 692, 532}, {26, 23, 26, 29}),
                   gtk4,
                   WindowOriginKind::windowGeometry,
                   {464, 132}},
        OriginCase{"Gtk3DecoratingItselfOnX11",
                   x11ToplevelGeometry({438, 109, 692, 532}, {26, 23, 26, 29}),
                   gtk3Decorating,
                   WindowOriginKind::shadowedBuffer,
                   {438, 109}},
        OriginCase{
            "QtOnX11", x11ToplevelGeometry({405, 114, 640, 480}, {}), qt, WindowOriginKind::windowGeometry, {405, 114}},
        // What cannot be told: Qt's own size, or a toolkit of another kind.
        OriginCase{"QtOfUnknownSize",
                   gnome({320, 160, 646, 513}, {320, 160, 646, 513}),
                   {.toolkit = ToolkitFamily::qt},
                   WindowOriginKind::windowGeometry,
                   {320, 160}},
        OriginCase{"AnotherToolkit",
                   gnome({320, 160, 640, 480}, {294, 137, 692, 532}),
                   {},
                   WindowOriginKind::windowGeometry,
                   {320, 160}}),
    [](const testing::TestParamInfo<OriginCase> &info) { return std::string(info.param.name); });

TEST(WindowOriginRuleToolkits, TheFamilyComesFromTheBridgesNameAndVersion) {
    struct Case {
        const char *name;
        const char *version;
        ToolkitFamily family;
    };
    for (const Case &row : {Case{"Qt", "6.4.2", ToolkitFamily::qt}, Case{"QT", "", ToolkitFamily::qt},
                            Case{"GTK", "4.8.3", ToolkitFamily::gtk4}, Case{"gtk", "3.24.38", ToolkitFamily::gtk3},
                            Case{"GTK", "", ToolkitFamily::gtk3}, Case{"gtkmm", "4.10", ToolkitFamily::other},
                            Case{"Gecko", "128.0", ToolkitFamily::other}})
        EXPECT_EQ(toolkitFamily(QString::fromLatin1(row.name), QString::fromLatin1(row.version)), row.family)
            << row.name << " " << row.version;
}

// The seam: a provider's geometry through the rule, by process and title.
TEST(WindowOriginRuleSource, ASourceAppliesTheRuleToTheTitledToplevel) {
    SimulatedWindowOrigins origins;
    origins.place(7, QStringLiteral("Editor"), gnome({320, 160, 646, 513}, {320, 160, 646, 513}));
    origins.place(7, QStringLiteral("Notes"), gnome({20, 40, 640, 480}, {20, 40, 640, 480}));
    AccessibleToplevel editor = qt;
    editor.title = QStringLiteral("Editor");
    EXPECT_EQ(origins.windowOrigin(7, editor), QPointF(323, 190));
    EXPECT_EQ(origins.windowOrigin(8, editor), std::nullopt) << "no window of that process";
}

}  // namespace
