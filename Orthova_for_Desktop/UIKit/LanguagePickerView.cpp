#include "Orthova_for_Desktop/UIKit/LanguagePickerView.h"

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/Utilities/ImageExtensions.h"

#include <QMenu>
#include <QPainter>

namespace Orthova {

LanguagePickerView::LanguagePickerView(Binding<SupportedLanguageVariant> selectedLanguage,
                                       Binding<bool> isLanguageForced, bool showLabels, QWidget *parent)
    : QToolButton(parent),
      m_selectedLanguage(std::move(selectedLanguage)),
      m_isLanguageForced(std::move(isLanguageForced)),
      m_showLabels(showLabels) {
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *menu = new QMenu(this);
    // Otherwise Qt hides the leading separator when there are no preferred languages.
    menu->setSeparatorsCollapsible(false);
    connect(menu, &QMenu::aboutToShow, this, qOverload<>(&LanguagePickerView::rebuildMenu));
    setMenu(menu);
    m_selectedLanguage.onChange(this, [this] {
        updateGeometry();
        update();
    });
    m_isLanguageForced.onChange(this, [this] {
        updateGeometry();
        update();
    });
}

LanguagePickerView::~LanguagePickerView() = default;

QList<SupportedLanguageVariant> LanguagePickerView::preferredVariants(
    const QList<PreferredUserLanguage> &languages, const std::map<QString, SupportedLanguageVariant> &variants) {
    QList<SupportedLanguageVariant> result;
    for (const PreferredUserLanguage &language : languages) {
        const QString code = language.rawValue();
        if (const auto stored = variants.find(code); stored != variants.end())
            result.append(stored->second);
        else if (const std::optional<SupportedLanguageVariant> variant =
                     SupportedLanguageVariant::fromVariantCode(code))
            result.append(*variant);
    }
    return result;
}

void LanguagePickerView::select(SupportedLanguageVariant variant) {
    m_selectedLanguage.set(variant);
    m_isLanguageForced.set(true);
}

void LanguagePickerView::rebuildMenu() {
    const AppGroupDefaults &defaults = *AppGroupDefaults::shared();
    rebuildMenu(preferredVariants(defaults.preferredLanguages(), defaults.languageVariants()));
}

void LanguagePickerView::rebuildMenu(const QList<SupportedLanguageVariant> &preferred) {
    QMenu *entries = menu();
    entries->clear();
    for (const SupportedLanguageVariant variant : preferred)
        addEntry(variant);
    for (const QList<SupportedLanguageVariant> &group : SupportedLanguageVariant::menuGroups()) {
        entries->addSeparator();
        for (const SupportedLanguageVariant variant : group)
            addEntry(variant);
    }
}

QAction *LanguagePickerView::addEntry(SupportedLanguageVariant variant) {
    QAction *entry = menu()->addAction(variant.localizedName());
    entry->setCheckable(true);
    entry->setChecked(variant == m_selectedLanguage.get());
    // Qt's toggle state is ignored: choosing the checked entry still forces it.
    connect(entry, &QAction::triggered, this, [this, variant] { select(variant); });
    return entry;
}

QString LanguagePickerView::noteText() const {
    return m_isLanguageForced.get() ? QString() : LocalizedText::MenuBarPopoverSectionLanguageAutoDetected();
}

QSize LanguagePickerView::sizeHint() const {
    int width = flagSide;
    const int height = std::max(flagSide, QFontMetrics(Font::regular14()).height()) + 4;
    if (m_showLabels) {
        const QFontMetrics metrics(Font::regular14());
        width += spacing + metrics.horizontalAdvance(m_selectedLanguage.get().languageName());
        if (const QString note = noteText(); !note.isEmpty())
            width += spacing + metrics.horizontalAdvance(note) + spacing;
    }
    return {width, height};
}

QSize LanguagePickerView::minimumSizeHint() const { return {flagSide, sizeHint().height()}; }

void LanguagePickerView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const SupportedLanguageVariant language = m_selectedLanguage.get();
    const qreal ratio = devicePixelRatioF();
    const QRect flagRect(0, (height() - flagSide) / 2, flagSide, flagSide);
    const QImage flag = circular(language.flagImage(QSize(flagSide, flagSide) * ratio));
    if (!flag.isNull())
        painter.drawImage(flagRect, flag);
    if (!m_showLabels)
        return;
    painter.setFont(Font::regular14());
    const QFontMetrics metrics(Font::regular14());
    int x = flagRect.right() + 1 + spacing;
    const QString name = language.languageName();
    painter.setPen(Assets::color(Colors::textDefault()));
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, name);
    x += metrics.horizontalAdvance(name) + spacing;
    const QString note = noteText();
    if (note.isEmpty() || x >= width())
        return;
    painter.setPen(Assets::color(Colors::textSubtle()));
    const int available = width() - x - spacing;
    painter.drawText(QRect(x, 0, std::max(0, available), height()), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(note, Qt::ElideRight, std::max(0, available)));
}

}  // namespace Orthova

#include "moc_LanguagePickerView.cpp"
