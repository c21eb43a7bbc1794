#include "Platform/Screens/ScreenExtensions.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace Platform {

namespace {
template <typename Reply>
std::unique_ptr<Reply, decltype(&free)> own(Reply *reply) {
    return {reply, &free};
}
}  // namespace

std::optional<quint32> displayID(const QScreen *screen) {
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!screen || !connection)
        return std::nullopt;
    const QByteArray name = screen->name().toUtf8();
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection)); roots.rem; xcb_screen_next(&roots)) {
        const auto resources = own(xcb_randr_get_screen_resources_current_reply(
            connection, xcb_randr_get_screen_resources_current(connection, roots.data->root), nullptr));
        if (!resources)
            continue;
        const xcb_randr_output_t *outputs = xcb_randr_get_screen_resources_current_outputs(resources.get());
        const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
        for (int index = 0; index < count; ++index) {
            const auto output = own(xcb_randr_get_output_info_reply(
                connection, xcb_randr_get_output_info(connection, outputs[index], resources->config_timestamp),
                nullptr));
            if (!output)
                continue;
            const QByteArray outputName(reinterpret_cast<const char *>(xcb_randr_get_output_info_name(output.get())),
                                        xcb_randr_get_output_info_name_length(output.get()));
            if (outputName == name)
                return outputs[index];
        }
    }
    return std::nullopt;
}

QPointF offsetFromPrimaryScreen(const QScreen *screen) {
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!screen || !primary || screen == primary)
        return {};
    return QPointF(primary->geometry().topLeft() - screen->geometry().topLeft());
}

}  // namespace Platform
