#include "Orthova_for_Desktop/Utilities/Font.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/impl/ThirdPartyAssets.h"

#include <QFontDatabase>
#include <QStringList>

namespace Orthova {

using namespace Platform;

namespace {

QFont bundled(QFont::Weight weight, int size) {
    QFont font(Font::family());
    font.setWeight(weight);
    font.setPixelSize(size);
    return font;
}

QFont regular(int size) { return bundled(QFont::Normal, size); }

QFont semiBold(int size) { return bundled(QFont::DemiBold, size); }

}  // namespace

const QString &Font::family() {
    static const QString family = [] {
        loadThirdPartyAssets();
        QStringList families;
        for (const QString &file : {QStringLiteral(":/fonts/SourceSansPro-Regular.ttf"),
                                    QStringLiteral(":/fonts/SourceSansPro-Semibold.ttf")}) {
            const int id = QFontDatabase::addApplicationFont(file);
            if (id < 0)
                appLogger(u"Font").error("❌ Could not register the font %{public}s", file);
            families += QFontDatabase::applicationFontFamilies(id);
        }
        return families.value(0);
    }();
    return family;
}

QFont Font::withColorEmoji(const QFont &font) {
    QFont emoji(font);
    emoji.setFamilies({font.family(), QStringLiteral("Noto Color Emoji")});
    return emoji;
}

const QFont &Font::semiBold26() {
    static const QFont font = semiBold(26);
    return font;
}
const QFont &Font::semiBold18() {
    static const QFont font = semiBold(18);
    return font;
}
const QFont &Font::regular16() {
    static const QFont font = regular(16);
    return font;
}
const QFont &Font::semiBold16() {
    static const QFont font = semiBold(16);
    return font;
}
const QFont &Font::regular13() {
    static const QFont font = regular(13);
    return font;
}
const QFont &Font::semiBold13() {
    static const QFont font = semiBold(13);
    return font;
}
const QFont &Font::regular14() {
    static const QFont font = regular(14);
    return font;
}
const QFont &Font::semiBold14() {
    static const QFont font = semiBold(14);
    return font;
}
const QFont &Font::regular12() {
    static const QFont font = regular(12);
    return font;
}
const QFont &Font::semiBold12() {
    static const QFont font = semiBold(12);
    return font;
}
const QFont &Font::regular11() {
    static const QFont font = regular(11);
    return font;
}
const QFont &Font::semiBold11() {
    static const QFont font = semiBold(11);
    return font;
}
const QFont &Font::semiBold12Alt() {
    static const QFont font = semiBold(12);
    return font;
}

}  // namespace Orthova
