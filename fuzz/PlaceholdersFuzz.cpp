// Localized texts and the values put into their placeholders, both of which may come from
// translations or user data.
#include "Orthova_for_Desktop/Texts/Placeholders.h"
#include "fuzz/FuzzSupport.h"

using namespace Orthova;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // The first line is the text, the rest the value.
    const QString input = Fuzz::text(data, size);
    const qsizetype split = input.indexOf(u'\n');
    const QString text = split < 0 ? input : input.first(split);
    const QString value = split < 0 ? QString() : input.sliced(split + 1);

    const QString replaced = replacingPlaceholder(text, value);
    if (!text.contains(QStringLiteral("%{")))
        Fuzz::check(replaced == text, "a text without placeholders stays as it is", replaced.toUtf8());

    // Names that are not asked for leave the text as it is; a value is never read as a pattern.
    Fuzz::check(replacingPlaceholders(text, {}) == text, "no values change nothing");
    const QString named = replacingPlaceholders(text, {{QStringLiteral("name"), value}});
    if (!text.contains(QStringLiteral("%{name}")))
        Fuzz::check(named == text, "only named placeholders are replaced", named.toUtf8());
    return 0;
}
