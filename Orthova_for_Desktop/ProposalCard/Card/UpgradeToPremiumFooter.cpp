#include "Orthova_for_Desktop/ProposalCard/Card/UpgradeToPremiumFooter.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CardText.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/WebLinks/WebURLs.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Workspace/Workspace.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QShowEvent>

namespace Orthova {

namespace {
// The footer's link: its label in the selected text colour, read when drawn.
class UpgradeLink : public QAbstractButton {
public:
    explicit UpgradeLink(const QString &label) {
        setText(label);
        setAccessibleName(label);
        setFont(Font::regular14());
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()), metrics.height()};
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setPen(Assets::color(QStringLiteral("color-text-selected")));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    }
    void showEvent(QShowEvent *event) override {
        QAbstractButton::showEvent(event);
        if (!event->spontaneous())
            Tracker::shared()->trackAmplitudeEvent(TrackerEvent::shown_premium_teaser,
                                                   TrackerContext::three_beam_footer, false, Tracker::EventType::system,
                                                   std::nullopt, {}, {});
    }
};

void openPremiumPageFromFooter() {
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::clicked_go_premium_button, TrackerContext::three_beam, false,
                                           Tracker::EventType::system, Platform::appBundleIdentifier(), {}, {});
    Platform::Workspace::shared()->openUrl(URL::premiumPage());
}
}  // namespace

UpgradeToPremiumFooter::UpgradeToPremiumFooter(QWidget *parent)
    : QWidget(parent), m_link(new UpgradeLink(LocalizedText::ErrorCardTNRephrasingLabelPost())) {
    setObjectName(QStringLiteral("UpgradeToPremiumFooter"));
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(spacing);
    line->addStretch(1);
    line->addWidget(new CardText(LocalizedText::ErrorCardTNRephrasingLabelPre(),
                                 {Font::regular14(), QStringLiteral("color-text-default")}),
                    0, Qt::AlignVCenter);
    line->addWidget(m_link, 0, Qt::AlignVCenter);
    line->addStretch(1);
    connect(m_link, &QAbstractButton::clicked, this, openPremiumPageFromFooter);
}

}  // namespace Orthova

#include "moc_UpgradeToPremiumFooter.cpp"
