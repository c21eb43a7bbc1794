#include "Platform/Workspace/GnomeShell/impl/ShellSettings.h"

#include <gio/gio.h>

#include <memory>
#include <vector>

namespace Platform::ShellExtension {

namespace {
constexpr char schemaId[] = "org.gnome.shell";
constexpr char enabledKey[] = "enabled-extensions";
constexpr char disabledKey[] = "disabled-extensions";
constexpr char userExtensionsOffKey[] = "disable-user-extensions";

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using Settings = std::unique_ptr<GSettings, ObjectUnref>;

// The shell's settings, or nothing where the schema (or one of its keys) is not installed:
// GSettings aborts the process on an unknown schema or key.
Settings shellSettings() {
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    GSettingsSchema *schema = source ? g_settings_schema_source_lookup(source, schemaId, TRUE) : nullptr;
    if (!schema)
        return nullptr;
    const bool hasKeys = g_settings_schema_has_key(schema, enabledKey) &&
                         g_settings_schema_has_key(schema, disabledKey) &&
                         g_settings_schema_has_key(schema, userExtensionsOffKey);
    Settings settings(hasKeys ? g_settings_new_full(schema, nullptr, nullptr) : nullptr);
    g_settings_schema_unref(schema);
    return settings;
}

QStringList stringsOf(GSettings *settings, const char *key) {
    QStringList strings;
    gchar **values = g_settings_get_strv(settings, key);
    for (gchar **value = values; value && *value; ++value)
        strings << QString::fromUtf8(*value);
    g_strfreev(values);
    return strings;
}

bool setStrings(GSettings *settings, const char *key, const QStringList &strings) {
    std::vector<QByteArray> bytes;
    std::vector<const gchar *> values;
    for (const QString &string : strings)
        bytes.push_back(string.toUtf8());
    for (const QByteArray &value : bytes)
        values.push_back(value.constData());
    values.push_back(nullptr);
    return g_settings_set_strv(settings, key, values.data());
}
}  // namespace

std::optional<ShellSettings> readShellSettings() {
    const Settings settings = shellSettings();
    if (!settings)
        return std::nullopt;
    return ShellSettings{stringsOf(settings.get(), enabledKey), stringsOf(settings.get(), disabledKey),
                         bool(g_settings_get_boolean(settings.get(), userExtensionsOffKey))};
}

bool listAsEnabled(const QString &uuid) {
    const Settings settings = shellSettings();
    if (!settings)
        return false;
    QStringList enabled = stringsOf(settings.get(), enabledKey);
    QStringList disabled = stringsOf(settings.get(), disabledKey);
    bool written = true;
    if (!enabled.contains(uuid))
        written = setStrings(settings.get(), enabledKey, enabled << uuid);
    if (disabled.removeAll(uuid) > 0)
        written = setStrings(settings.get(), disabledKey, disabled) && written;
    // Written to the store before the program may end.
    g_settings_sync();
    return written;
}

bool turnUserExtensionsOn() {
    const Settings settings = shellSettings();
    if (!settings)
        return false;
    const bool written = g_settings_set_boolean(settings.get(), userExtensionsOffKey, FALSE);
    g_settings_sync();
    return written;
}

}  // namespace Platform::ShellExtension
