#include "GalleryPages.h"

#include "Orthova_for_Desktop/AICursor/AICursorContentViews.h"
#include "Orthova_for_Desktop/AICursor/AICursorPillContainer.h"
#include "Orthova_for_Desktop/AICursor/DesktopAICursor.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/RatingPrompt/RatingButton.h"
#include "Orthova_for_Desktop/RatingPrompt/RatingPromptView.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/OverlayToolbox.h"
#include "Orthova_for_Desktop/Seams/ScreenOverlaySetup.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "Orthova_for_Desktop/UIKit/Badge.h"
#include "Orthova_for_Desktop/UIKit/CheckListItemView.h"
#include "Orthova_for_Desktop/UIKit/CircularProgressView.h"
#include "Orthova_for_Desktop/UIKit/ContentWithHeaderFooterLayout.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelStyle.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/ExpandablePanelView.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/MorphingContent.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/MorphingPanel.h"
#include "Orthova_for_Desktop/UIKit/ExpandablePanel/PillMenuView.h"
#include "Orthova_for_Desktop/UIKit/KitButton.h"
#include "Orthova_for_Desktop/UIKit/LanguagePickerView.h"
#include "Orthova_for_Desktop/UIKit/Line.h"
#include "Orthova_for_Desktop/UIKit/MenuItemView.h"
#include "Orthova_for_Desktop/UIKit/MenuWithDetailViews.h"
#include "Orthova_for_Desktop/UIKit/ShimmerViewContainer.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/Utilities/WidgetAnimator.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPushButton>
#include <QVariantAnimation>

using namespace Orthova;
using namespace std::chrono_literals;

namespace {

// A sheet on the default background that holds the views in a grid.
class Sheet : public QWidget {
public:
    Sheet() : m_grid(new QGridLayout(this)) {
        m_grid->setContentsMargins(16, 16, 16, 16);
        m_grid->setHorizontalSpacing(12);
        m_grid->setVerticalSpacing(10);
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Assets::color(Colors::bgndDefault()));
        colours.setColor(QPalette::WindowText, Assets::color(Colors::textSubtle()));
        setPalette(colours);
    }

    void caption(int row, int column, const QString &text) {
        auto *label = new QLabel(text);
        label->setFont(Font::regular12());
        m_grid->addWidget(label, row, column, Qt::AlignLeft | Qt::AlignVCenter);
    }
    void place(QWidget *view, int row, int column, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
        m_grid->addWidget(view, row, column, alignment);
    }

    QImage image() {
        ensurePolished();
        layout()->activate();
        resize(sizeHint());
        return grab().toImage();
    }

private:
    QGridLayout *m_grid;
};

// The inversed theme is meant for coloured grounds: its buttons sit on the brand colour.
QWidget *onBrandGround(QWidget *view) {
    auto *ground = new QWidget;
    ground->setAutoFillBackground(true);
    QPalette colours = ground->palette();
    colours.setColor(QPalette::Window, Assets::color(Colors::bgndBrandDefault()));
    ground->setPalette(colours);
    auto *row = new QHBoxLayout(ground);
    row->setContentsMargins(6, 6, 6, 6);
    row->addWidget(view);
    return ground;
}

const char *themeNames[] = {"brand", "text", "inversed", "highlight", "destructive", "warning", "error"};

template <typename Style>
QImage buttonsOf() {
    Sheet sheet;
    const char *states[] = {"normal", "hovered", "disabled"};
    for (int state = 0; state < 3; ++state) {
        sheet.caption(0, 1 + 2 * state, QString::fromLatin1(states[state]) + QStringLiteral(" standard"));
        sheet.caption(0, 2 + 2 * state, QStringLiteral("small"));
    }
    for (int theme = 0; theme < 7; ++theme) {
        sheet.caption(theme + 1, 0, QString::fromLatin1(themeNames[theme]));
        for (int state = 0; state < 3; ++state) {
            for (const ButtonSize size : {ButtonSize::standard, ButtonSize::small}) {
                auto *button = new KitButton(Style{size, ButtonTheme(theme), state == 2}, QStringLiteral("Continue"));
                if (state == 1) {
                    QEnterEvent entered(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
                    QApplication::sendEvent(button, &entered);
                }
                sheet.place(ButtonTheme(theme) == ButtonTheme::inversed ? onBrandGround(button) : button, theme + 1,
                            1 + 2 * state + (size == ButtonSize::small ? 1 : 0));
            }
        }
    }
    return sheet.image();
}

QImage badges() {
    Sheet sheet;
    const BadgeType types[] = {BadgeType::beta,
                               BadgeType::internalBeta,
                               BadgeType::basic,
                               BadgeType::premium,
                               BadgeType::customText(QStringLiteral("New")),
                               BadgeType::customText(QString())};
    const char *sizes[] = {"mini", "small", "regular"};
    int row = 0;
    for (const bool inverse : {false, true}) {
        for (int size = 0; size < 3; ++size, ++row) {
            sheet.caption(row, 0,
                          QString::fromLatin1(sizes[size]) + (inverse ? QStringLiteral(" inverse") : QString()));
            for (int type = 0; type < 6; ++type)
                sheet.place(new Badge(BadgeSize(size), types[type], inverse), row, type + 1);
        }
    }
    return sheet.image();
}

QLabel *part(const QString &text, const ColorResource &background) {
    auto *label = new QLabel(text);
    label->setFont(Font::semiBold14());
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumSize(240, 36);
    label->setAutoFillBackground(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, Assets::color(background));
    colours.setColor(QPalette::WindowText, Assets::color(Colors::textDefault()));
    label->setPalette(colours);
    return label;
}

QImage layouts() {
    Sheet sheet;
    sheet.caption(0, 0, QStringLiteral("header, content and footer"));
    sheet.place(new ContentWithHeaderFooterLayout(part(QStringLiteral("Content"), Colors::bgndPaper()),
                                                  part(QStringLiteral("Header"), Colors::bgndNeutralDefault()),
                                                  part(QStringLiteral("Footer"), Colors::bgndNeutralDefault()),
                                                  Colors::bgndSunken()),
                0, 1);
    sheet.caption(1, 0, QStringLiteral("content only, default background"));
    auto *narrow = part(QStringLiteral("Content"), Colors::brandSubtle());
    narrow->setFixedWidth(120);
    auto *only = new ContentWithHeaderFooterLayout(narrow);
    only->setMinimumWidth(240);
    sheet.place(only, 1, 1);
    return sheet.image();
}

QImage checkList() {
    Sheet sheet;
    const QString texts[] = {
        QStringLiteral("Unlimited checks"),
        QStringLiteral("Style suggestions for clearer, shorter sentences in every application you enable, with "
                       "explanations that wrap onto as many lines as they need"),
        QStringLiteral("Personal dictionary")};
    for (int row = 0; row < 3; ++row) {
        auto *item = new CheckListItemView(texts[row]);
        item->setFixedWidth(280);
        sheet.place(item, row, 0, Qt::AlignLeft | Qt::AlignTop);
    }
    return sheet.image();
}

QImage spinners() {
    Sheet sheet;
    const struct {
        const char *caption;
        double start, end, rotation;
    } arcs[] = {{"0 to 0.35", 0, 0.35, 0},
                {"0 to 0.35 at 90°", 0, 0.35, 90},
                {"full ring", 0, 1, 0},
                {"0.5 to 0.9", 0.5, 0.9, 0}};
    for (int index = 0; index < 4; ++index) {
        sheet.caption(0, index, QString::fromUtf8(arcs[index].caption));
        auto *spinner = new CircularProgressView(arcs[index].start, arcs[index].end, arcs[index].rotation, 0.65s);
        spinner->setFixedSize(16, 16);
        sheet.place(spinner, 1, index, Qt::AlignCenter);
    }
    // Progress inside a loading button's label, as callers put it.
    auto *loading = new KitButton(LoadingButton{ButtonSize::standard, ButtonTheme::brand}, QString());
    auto *spinner = new CircularProgressView(0, 0.35, 0, 0.65s);
    spinner->setFixedSize(16, 16);
    loading->setLabelWidget(spinner);
    sheet.caption(2, 0, QStringLiteral("in a loading button"));
    sheet.place(loading, 2, 1);
    return sheet.image();
}

QImage lines() {
    Sheet sheet;
    QPen dashed(Assets::color(Colors::borderBold()), 1, Qt::CustomDashLine);
    dashed.setDashPattern({3, 3});
    auto *horizontal = new LineView(Line::Direction::horizontal, dashed);
    horizontal->setFixedSize(160, 8);
    auto *vertical = new LineView(Line::Direction::vertical, QPen(Assets::color(Colors::brandDefault()), 2));
    vertical->setFixedSize(8, 48);
    sheet.caption(0, 0, QStringLiteral("horizontal, dashed"));
    sheet.place(horizontal, 0, 1);
    sheet.caption(1, 0, QStringLiteral("vertical"));
    sheet.place(vertical, 1, 1);
    return sheet.image();
}

// The picker's label in its four states, on a row as wide as the popover's card.
QImage languagePickers() {
    Sheet sheet;
    static Platform::Published<SupportedLanguageVariant> language{SupportedLanguageVariant::de_ch};
    static Platform::Published<bool> forced{false};
    static Platform::Published<bool> detected{false};
    static Platform::Published<bool> chosen{true};
    int row = 0;
    for (const bool showLabels : {true, false}) {
        for (Platform::Published<bool> *isForced : {&detected, &chosen}) {
            sheet.caption(row, 0,
                          QStringLiteral("labels %1, %2")
                              .arg(showLabels ? "on" : "off", isForced->value() ? "forced" : "auto-detected"));
            auto *picker = new LanguagePickerView(Binding<SupportedLanguageVariant>::to(language),
                                                  Binding<bool>::to(*isForced), showLabels);
            picker->setFixedWidth(260);
            sheet.place(picker, row++, 1);
        }
    }
    return sheet.image();
}

// The open menu, with two preferred languages.
QImage languagePickerMenu() {
    static Platform::Published<SupportedLanguageVariant> language{SupportedLanguageVariant::fr};
    static Platform::Published<bool> forced{true};
    LanguagePickerView picker(Binding<SupportedLanguageVariant>::to(language), Binding<bool>::to(forced), true);
    picker.rebuildMenu({SupportedLanguageVariant::de_ch, SupportedLanguageVariant::fr});
    picker.menu()->ensurePolished();
    picker.menu()->resize(picker.menu()->sizeHint());
    return picker.menu()->grab().toImage();
}

MenuWithDetailViews *detailMenu(Platform::Published<std::optional<int>> &selection) {
    QList<MenuWithDetailViews::Item> items;
    for (const char *name : {"Rewrite", "Shorten", "Translate"}) {
        const QString title = QString::fromUtf8(name);
        MenuWithDetailViews::Item item{.id = title,
                                       .icon = Images::iconCheckCircle(),
                                       .label = title,
                                       .isBeta = title == QStringLiteral("Shorten"),
                                       .detailViewBuilder =
                                           [title] {
                                               auto *detail = new QLabel(title + QStringLiteral(" tool card"));
                                               detail->setFont(Font::regular14());
                                               detail->setAlignment(Qt::AlignTop | Qt::AlignLeft);
                                               return detail;
                                           },
                                       .onSelect = {}};
        if (title == QStringLiteral("Translate"))
            item.labelAccessoryViewBuilder = [] { return new Badge(BadgeSize::mini, BadgeType::premium); };
        items.append(item);
    }
    auto *menu = new MenuWithDetailViews(items, Binding<std::optional<int>>::to(selection), 240, 120);
    menu->setFixedHeight(130);
    return menu;
}

// The menu as a list, with its beta row hovered, and as a detail pane.
QImage detailMenus() {
    Sheet sheet;
    static Platform::Published<std::optional<int>> listed{std::nullopt};
    static Platform::Published<std::optional<int>> hovered{std::nullopt};
    static Platform::Published<std::optional<int>> detailed{std::nullopt};
    sheet.caption(0, 0, QStringLiteral("list"));
    sheet.place(detailMenu(listed), 1, 0, Qt::AlignTop);
    sheet.caption(0, 1, QStringLiteral("hovered beta row"));
    MenuWithDetailViews *hover = detailMenu(hovered);
    MenuItemView *beta = hover->list()->findChildren<MenuItemView *>().at(1);
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), QPointF(4, 4));
    QApplication::sendEvent(beta, &enter);
    if (QVariantAnimation *fade = WidgetAnimator::of(beta).animation(QStringLiteral("hover")))
        fade->setCurrentTime(fade->duration());
    sheet.place(hover, 1, 1, Qt::AlignTop);
    sheet.caption(0, 2, QStringLiteral("detail pane"));
    detailed.set(std::nullopt);
    MenuWithDetailViews *detail = detailMenu(detailed);
    detailed.set(1);
    detail->content()->transition()->setCurrentTime(detail->content()->transition()->totalDuration());
    sheet.place(detail, 1, 2, Qt::AlignTop);
    return sheet.image();
}

// A placeholder bar through the shimmer at three phases of its cycle.
QImage shimmers() {
    Sheet sheet;
    QLabel bar(QStringLiteral("Loading suggestions\u2026"));
    bar.setFont(Font::regular14());
    bar.setFixedSize(300, 40);
    bar.setAutoFillBackground(true);
    QPalette colours = bar.palette();
    colours.setColor(QPalette::Window, Assets::color(Colors::brandSubtle()));
    colours.setColor(QPalette::WindowText, Assets::color(Colors::textBold()));
    bar.setPalette(colours);
    const QImage plain = bar.grab().toImage();
    const ShimmerViewContainer shimmer(&bar, &ShimmerViewContainer::shimmer, std::chrono::duration<double>(2.4), 20,
                                       0.8);
    int row = 0;
    for (const double phase : {0.2, 0.5, 0.8}) {
        sheet.caption(row, 0, QStringLiteral("phase %1").arg(phase));
        auto *frame = new QLabel;
        frame->setPixmap(QPixmap::fromImage(shimmer.shimmered(plain, phase)));
        sheet.place(frame, row++, 1);
    }
    return sheet.image();
}

// The rating prompt in the popover's style and the plain one: its three states, then the
// question with one answer hovered.
// The AI cursor's pill as it grows out of its dot.
QImage aiCursorPills() {
    Sheet sheet;
    int column = 0;
    for (const double progress : {0.0, 0.3, 0.62, 1.0}) {
        sheet.caption(0, column, QStringLiteral("morph %1").arg(progress));
        QImage pill(230, 48, QImage::Format_ARGB32_Premultiplied);
        pill.fill(Qt::transparent);
        QPainter painter(&pill);
        AICursorPillContainer::paintMorph(painter, progress, QSizeF(200, 28), MorphPillStyle::aiCursor());
        painter.end();
        auto *view = new QLabel;
        view->setPixmap(QPixmap::fromImage(pill));
        sheet.place(view, 1, column++);
    }
    // Each offer's pill with its content, grown: a cursor without offers builds them.
    DesktopAICursor cursor({.monitor = AXMonitor::shared(),
                            .checker = Checker::shared(),
                            .userEvents = UserEventHandler::shared(),
                            .toolbox = OverlayToolbox::shared(),
                            .overlay = ScreenOverlaySetup::shared()},
                           [](DesktopAICursor &) { return DesktopAICursor::Providers{}; });
    column = 0;
    for (const auto &[kind, name] : {std::pair{AICursorProviderKind::useAI, "use AI"},
                                     std::pair{AICursorProviderKind::proactiveHumanize, "humanize"},
                                     std::pair{AICursorProviderKind::proactiveFixGrammar, "fix grammar"}}) {
        sheet.caption(2, column, QString::fromLatin1(name));
        AICursorContentView *pill = makeAICursorContentView(cursor, kind);
        pill->setProgress(1);
        sheet.place(pill, 3, column++);
    }
    return sheet.image();
}

// The expandable panels: the morphing panel compact and grown, the pill menu closed and open,
// and the hover capsule collapsed and expanded.
QImage expandablePanels() {
    using namespace ExpandablePanel;
    Sheet sheet;
    const auto text = [](const QString &content, QSize size) {
        auto *label = new QLabel(content);
        label->setFont(Font::regular12());
        label->setAlignment(Qt::AlignCenter);
        label->setFixedSize(size);
        return label;
    };
    for (const bool expanded : {false, true}) {
        const int column = expanded ? 1 : 0;
        sheet.caption(0, column, expanded ? QStringLiteral("panel grown") : QStringLiteral("panel compact"));
        auto *panel =
            new MorphingPanel(false, QSizeF(120, 32), QSizeF(220, 120), text(QStringLiteral("Compact"), QSize(120, 32)),
                              text(QStringLiteral("The large content"), QSize(220, 120)));
        setExpandablePanelStyle(*panel, Assets::color(Colors::bgndDefault()),
                                ExpandablePanelStyle::Shadow::defaultShadow());
        panel->setExpanded(expanded);
        panel->growth().setCurrentTime(panel->growth().duration());
        panel->content().transition()->setCurrentTime(400);
        panel->setFixedSize(panel->size());
        sheet.place(panel, 1, column, Qt::AlignTop | Qt::AlignLeft);

        sheet.caption(2, column, expanded ? QStringLiteral("menu open") : QStringLiteral("menu closed"));
        auto *menu = new PillMenuView(
            {PillMenuItem(QStringLiteral("gear"), QStringLiteral("Settings"), Assets::color(Colors::textSubtle())),
             PillMenuItem(QStringLiteral("flag"), QStringLiteral("Report"), Assets::color(Colors::textSubtle()))},
            180, {}, [](std::function<void()> open) {
                auto *pill = new QPushButton(QStringLiteral("Tools"));
                pill->setFlat(true);
                QPalette colours = pill->palette();
                colours.setColor(QPalette::ButtonText, Assets::color(Colors::textBold()));
                pill->setPalette(colours);
                QObject::connect(pill, &QPushButton::clicked, pill, [open] { open(); });
                return pill;
            });
        // The application's symbols: template images in the row's tint.
        menu->setSymbolLookup([](const QString &name, const QColor &tint) {
            return Assets::templatePixmap(Images::systemSymbol(name), QSize(16, 16), 2.0, tint);
        });
        if (expanded)
            qobject_cast<QPushButton *>(&menu->pill())->click();
        menu->growth().setCurrentTime(menu->growth().duration());
        menu->content().transition()->setCurrentTime(400);
        menu->setFixedSize(menu->sizeHint());
        sheet.place(menu, 3, column, Qt::AlignTop | Qt::AlignLeft);

        sheet.caption(4, column, expanded ? QStringLiteral("capsule expanded") : QStringLiteral("capsule collapsed"));
        const ExpandedBinding binding{[expanded] { return expanded; }, [](bool) {}, {}};
        auto *capsule = new ExpandablePanelView(binding, ExpandTowards::trailing, ExpandablePanelMotion::morph(),
                                                text(QStringLiteral("\u2726"), QSize(36, 36)),
                                                text(QStringLiteral("More"), QSize(80, 36)));
        capsule->setFixedSize(capsule->sizeHint());
        sheet.place(capsule, 5, column, Qt::AlignTop | Qt::AlignLeft);
    }
    return sheet.image();
}

QImage ratingPrompts() {
    Sheet sheet;
    constexpr int promptWidth = 320;
    int column = 1;
    for (const bool inPopover : {true, false}) {
        sheet.caption(0, column, inPopover ? QStringLiteral("in the popover") : QStringLiteral("elsewhere"));
        int row = 1;
        for (const auto &[state, name] :
             {std::pair{FeedbackState::prompt, "prompt"}, std::pair{FeedbackState::askForDetails, "details"},
              std::pair{FeedbackState::sent, "sent"}, std::pair{FeedbackState::prompt, "hovered"}}) {
            if (column == 1)
                sheet.caption(row, 0, QString::fromLatin1(name));
            auto *prompt =
                new RatingPromptView(AXMonitor::shared(), inPopover, state, QStringLiteral("How do you like it?"));
            prompt->setFixedSize(promptWidth, prompt->heightForWidth(promptWidth));
            if (QLatin1String(name) == QLatin1String("hovered")) {
                QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
                QApplication::sendEvent(prompt->ratingButtons()[3], &enter);
            }
            sheet.place(prompt, row++, column, Qt::AlignTop);
        }
        ++column;
    }
    return sheet.image();
}

}  // namespace

QList<GalleryPage> galleryPages() {
    return {
        {QStringLiteral("buttons-primary"), buttonsOf<PrimaryButton>},
        {QStringLiteral("buttons-secondary"), buttonsOf<SecondaryButton>},
        {QStringLiteral("buttons-plain"), buttonsOf<PlainButton>},
        {QStringLiteral("buttons-loading"), buttonsOf<LoadingButton>},
        {QStringLiteral("badges"), badges},
        {QStringLiteral("layout"), layouts},
        {QStringLiteral("check-list"), checkList},
        {QStringLiteral("spinner"), spinners},
        {QStringLiteral("lines"), lines},
        {QStringLiteral("language-picker"), languagePickers},
        {QStringLiteral("language-picker-menu"), languagePickerMenu},
        {QStringLiteral("detail-menu"), detailMenus},
        {QStringLiteral("shimmer"), shimmers},
        {QStringLiteral("rating-prompt"), ratingPrompts},
        {QStringLiteral("ai-cursor"), aiCursorPills},
        {QStringLiteral("expandable-panels"), expandablePanels},
    };
}
