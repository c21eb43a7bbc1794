#pragma once

#include "Orthova_for_Desktop/Seams/ParaphrasingController.h"

#include <QAbstractButton>
#include <QWidget>

#include <memory>
#include <optional>

namespace Orthova {

class CardText;

// Previous, "i/n" and next for the sentence the paraphrasing card shows. Main actor.
class SentenceNavigationView : public QWidget {
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 4;
    static constexpr int arrowSide = 16;

    explicit SentenceNavigationView(std::shared_ptr<ParaphrasingController> controller, QWidget *parent = nullptr);

    // "2/5" for index 1 of 5; empty without an index.
    static QString positionText(std::optional<int> selectedIndex, int count);

    QAbstractButton &previousButton() const { return *m_previous; }
    QAbstractButton &nextButton() const { return *m_next; }
    QString shownPosition() const;

private:
    void refresh();

    std::shared_ptr<ParaphrasingController> m_controller;
    QAbstractButton *m_previous;
    QAbstractButton *m_next;
    CardText *m_position = nullptr;
};

}  // namespace Orthova
