#pragma once

#include "Orthova_for_Desktop/AppGroup/ParaphrasingMode.h"

#include <QWidget>

#include <memory>

namespace Orthova {

class CoreToolsParaphrasingCardState;
class CoreToolsParaphrasingCardView;

// The toolbox paraphrasing card pinned to one mode, with a card state of its own: pins the
// mode each time it comes on screen; Back hides the proposal card.
class CoreToolParaphrasingContainer : public QWidget {
    Q_OBJECT

public:
    explicit CoreToolParaphrasingContainer(ParaphrasingMode mode, QWidget *parent = nullptr);
    ~CoreToolParaphrasingContainer() override;

    const ParaphrasingMode &mode() const { return m_mode; }
    CoreToolsParaphrasingCardState &cardState() const { return *m_cardState; }
    CoreToolsParaphrasingCardView &cardView() const { return *m_cardView; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    ParaphrasingMode m_mode;
    std::unique_ptr<CoreToolsParaphrasingCardState> m_cardState;
    CoreToolsParaphrasingCardView *m_cardView;
};

}  // namespace Orthova
