#include "Orthova_for_Desktop/AITools/HorizontalSelectorBar.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace Orthova {

namespace {
// Titles compared by Unicode code point, as plain string order does, not by locale.
bool selectorTitleLess(const QString &a, const QString &b) {
    const QList<uint> first = a.toUcs4();
    const QList<uint> second = b.toUcs4();
    return std::lexicographical_compare(first.cbegin(), first.cend(), second.cbegin(), second.cend());
}

// The empty title: its Markdown ("**Paraphrase**" shows bold, without its asterisks) in the
// subtle text colour, read while painting.
class SelectorEmptyTitle final : public QWidget {
public:
    explicit SelectorEmptyTitle(const QString &markdown) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_document.setDefaultFont(Font::regular12());
        m_document.setDocumentMargin(0);
        m_document.setMarkdown(markdown);
        const QMargins padding = HorizontalSelectorBar::titlePadding;
        const QSizeF size = m_document.size();
        setFixedSize(int(std::ceil(size.width())) + padding.left() + padding.right(),
                     int(std::ceil(size.height())) + padding.top() + padding.bottom());
    }

    const QTextDocument &document() const { return m_document; }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.translate(HorizontalSelectorBar::titlePadding.left(), HorizontalSelectorBar::titlePadding.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Assets::color(Colors::textSubtle()));
        m_document.documentLayout()->draw(&painter, context);
    }

private:
    QTextDocument m_document;
};

// One tab-like entry: its title with a bar under it when selected, on the hover colour.
class SelectorInlineButton final : public QAbstractButton {
public:
    SelectorInlineButton(HorizontalSelectorBar &bar, HorizontalSelectorEntry entry, bool showsBar, bool selectedText,
                         int height)
        : m_bar(bar), m_entry(std::move(entry)), m_showsBar(showsBar), m_selectedText(selectedText) {
        setFocusPolicy(Qt::NoFocus);
        setFont(Font::semiBold12());
        setText(m_entry.title);
        setFixedHeight(height);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    bool showsBar() const { return m_showsBar; }
    bool showsSelectedText() const { return m_selectedText; }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        const QMargins padding = HorizontalSelectorBar::buttonPadding;
        return {metrics.horizontalAdvance(text()) + padding.left() + padding.right(), height()};
    }

protected:
    void enterEvent(QEnterEvent *) override { m_bar.setHoveredIndex(int(m_entry.index)); }
    void leaveEvent(QEvent *) override { m_bar.setHoveredIndex(std::nullopt); }
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        if (m_bar.hoveredIndex() == int(m_entry.index))
            painter.fillRect(rect(), Assets::color(Colors::brandSubtle()));
        if (m_showsBar)
            painter.fillRect(
                QRect(0, height() - HorizontalSelectorBar::barHeight, width(), HorizontalSelectorBar::barHeight),
                Assets::color(Colors::borderSelected()));
        painter.setPen(Assets::color(m_selectedText ? Colors::textSelected() : Colors::textDefault()));
        painter.setFont(font());
        painter.drawText(rect().marginsRemoved(HorizontalSelectorBar::buttonPadding),
                         Qt::AlignCenter | Qt::TextSingleLine, text());
    }

private:
    HorizontalSelectorBar &m_bar;
    HorizontalSelectorEntry m_entry;
    bool m_showsBar;
    bool m_selectedText;
};

// "More" and a chevron; opens the dropdown.
class SelectorDropdownButton final : public QAbstractButton {
public:
    SelectorDropdownButton(HorizontalSelectorBar &bar, int height) : m_bar(bar) {
        setFocusPolicy(Qt::NoFocus);
        setFont(Font::semiBold12());
        setText(LocalizedText::CoreToolsHeaderLabelMore());
        setFixedHeight(height);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + chevronSpacing + chevronSide +
                    2 * HorizontalSelectorBar::dropdownPadding,
                height()};
    }

protected:
    void enterEvent(QEnterEvent *) override { m_bar.setHoveredIndex(HorizontalSelectorBar::dropdownHoverIndex); }
    void leaveEvent(QEvent *) override { m_bar.setHoveredIndex(std::nullopt); }
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        if (m_bar.hoveredIndex() == HorizontalSelectorBar::dropdownHoverIndex)
            painter.fillRect(rect(), Assets::color(Colors::brandSubtle()));
        const QColor colour = Assets::color(Colors::textDefault());
        const QRect inner =
            rect().adjusted(HorizontalSelectorBar::dropdownPadding, 0, -HorizontalSelectorBar::dropdownPadding, 0);
        painter.setPen(colour);
        painter.setFont(font());
        const QRect textRect = inner.adjusted(0, 0, -(chevronSpacing + chevronSide), 0);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
        const QSize side(chevronSide, chevronSide);
        const QPixmap chevron = Assets::templatePixmap(Images::iconChevronDown(), side, devicePixelRatioF(), colour);
        painter.drawPixmap(QPoint(inner.right() - chevronSide + 1, (height() - chevronSide) / 2), chevron);
    }

private:
    static constexpr int chevronSpacing = 4;
    static constexpr int chevronSide = 12;
    HorizontalSelectorBar &m_bar;
};

// The icon before the entries, as a template in the subtle icon colour.
class SelectorIcon final : public QWidget {
public:
    explicit SelectorIcon(ImageResource image) : m_image(std::move(image)) {
        setFixedSize(HorizontalSelectorBar::iconMaxHeight + 2 * HorizontalSelectorBar::iconPadding,
                     HorizontalSelectorBar::iconMaxHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const int side = HorizontalSelectorBar::iconMaxHeight;
        QPainter(this).drawPixmap(HorizontalSelectorBar::iconPadding, 0,
                                  Assets::templatePixmap(m_image, QSize(side, side), devicePixelRatioF(),
                                                         Assets::color(Colors::iconSubtle())));
    }

private:
    ImageResource m_image;
};
}  // namespace

HorizontalSelectorSplit splitSelectorEntries(const QList<HorizontalSelectorEntry> &entries, int mainItemsCount) {
    HorizontalSelectorSplit split;
    const qsizetype count = entries.size();
    const qsizetype inlineCount = std::clamp<qsizetype>(mainItemsCount, 0, count);
    split.main = entries.mid(0, inlineCount);
    const qsizetype overflow = count - mainItemsCount;
    if (overflow < 1)
        return split;
    QList<HorizontalSelectorEntry> rest = entries.mid(count - overflow);
    if (rest.size() == 1) {
        split.overflowInline = rest.first();
        return split;
    }
    std::stable_sort(rest.begin(), rest.end(), [](const HorizontalSelectorEntry &a, const HorizontalSelectorEntry &b) {
        return selectorTitleLess(a.title, b.title);
    });
    split.dropdown = std::move(rest);
    return split;
}

bool selectorShowsSelectionBar(const HorizontalSelectorEntry &entry, const std::optional<QString> &selectedKey) {
    return selectedKey && entry.key == *selectedKey;
}

bool selectorShowsSelectedText(const HorizontalSelectorEntry &entry, const QList<HorizontalSelectorEntry> &entries,
                               const std::optional<QString> &selectedID) {
    if (!selectedID)
        return false;
    const auto first = std::find_if(entries.cbegin(), entries.cend(),
                                    [&](const HorizontalSelectorEntry &each) { return each.id == *selectedID; });
    return first != entries.cend() && first->index == entry.index;
}

HorizontalSelectorBar::HorizontalSelectorBar(Configuration configuration, std::function<void(qsizetype)> pick,
                                             QWidget *parent)
    : QWidget(parent), m_configuration(std::move(configuration)), m_pick(std::move(pick)) {
    setFixedHeight(m_configuration.menuHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    setEntries({}, std::nullopt, std::nullopt);
}

void HorizontalSelectorBar::setEntries(QList<HorizontalSelectorEntry> entries, std::optional<QString> selectedID,
                                       std::optional<QString> selectedKey) {
    while (QLayoutItem *item = m_row->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_inlineButtons.clear();
    m_dropdownButton = nullptr;
    m_dropdownMenu = nullptr;
    m_emptyTitle = nullptr;

    if (m_configuration.icon)
        m_row->addWidget(new SelectorIcon(*m_configuration.icon), 0, Qt::AlignVCenter);
    const HorizontalSelectorSplit split = splitSelectorEntries(entries, m_configuration.mainItemsCount);
    if (split.main.isEmpty() && m_configuration.emptyTitle) {
        m_emptyTitle = new SelectorEmptyTitle(*m_configuration.emptyTitle);
        m_row->addWidget(m_emptyTitle, 0, Qt::AlignVCenter);
    }
    for (const HorizontalSelectorEntry &entry : split.main)
        addInlineButton(entry, selectorShowsSelectionBar(entry, selectedKey),
                        selectorShowsSelectedText(entry, entries, selectedID));
    if (split.overflowInline)
        addInlineButton(*split.overflowInline, selectorShowsSelectionBar(*split.overflowInline, selectedKey),
                        selectorShowsSelectedText(*split.overflowInline, entries, selectedID));
    if (!split.dropdown.isEmpty())
        addDropdown(split.dropdown, selectedKey);
    m_row->addStretch(1);
}

void HorizontalSelectorBar::setHoveredIndex(std::optional<int> index) {
    if (m_hoveredIndex == index)
        return;
    m_hoveredIndex = index;
    for (QAbstractButton *button : std::as_const(m_inlineButtons))
        button->update();
    if (m_dropdownButton)
        m_dropdownButton->update();
}

const QTextDocument *HorizontalSelectorBar::emptyTitle() const {
    return m_emptyTitle ? &static_cast<const SelectorEmptyTitle *>(m_emptyTitle)->document() : nullptr;
}

bool HorizontalSelectorBar::inlineButtonShowsBar(int position) const {
    return static_cast<const SelectorInlineButton *>(m_inlineButtons.at(position))->showsBar();
}

bool HorizontalSelectorBar::inlineButtonShowsSelectedText(int position) const {
    return static_cast<const SelectorInlineButton *>(m_inlineButtons.at(position))->showsSelectedText();
}

void HorizontalSelectorBar::addInlineButton(const HorizontalSelectorEntry &entry, bool bar, bool selectedText) {
    auto *button = new SelectorInlineButton(*this, entry, bar, selectedText, m_configuration.menuHeight);
    connect(button, &QAbstractButton::clicked, this, [this, index = entry.index] { m_pick(index); });
    m_inlineButtons.append(button);
    m_row->addWidget(button, 0, Qt::AlignVCenter);
}

void HorizontalSelectorBar::addDropdown(const QList<HorizontalSelectorEntry> &entries,
                                        const std::optional<QString> &selectedKey) {
    auto *button = new SelectorDropdownButton(*this, m_configuration.menuHeight);
    auto *menu = new QMenu(button);
    menu->setFont(Font::regular12());
    auto *group = new QActionGroup(menu);
    for (const HorizontalSelectorEntry &entry : entries) {
        QAction *action = menu->addAction(entry.title);
        action->setCheckable(true);
        action->setChecked(selectorShowsSelectionBar(entry, selectedKey));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, index = entry.index] { m_pick(index); });
    }
    // popup, not the button's own menu: that runs a nested event loop until the menu closes.
    connect(button, &QAbstractButton::clicked, menu,
            [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    m_dropdownButton = button;
    m_dropdownMenu = menu;
    m_row->addWidget(button, 0, Qt::AlignVCenter);
}

}  // namespace Orthova

#include "moc_HorizontalSelectorBar.cpp"
