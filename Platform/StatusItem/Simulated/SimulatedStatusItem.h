#pragma once

#include "Platform/StatusItem/StatusItemFactory.h"

#include <QList>

namespace Platform {

// A status item in memory for tests: keeps what it was given, and activate() clicks it.
class SimulatedStatusItem final : public StatusItem {
    Q_OBJECT

public:
    explicit SimulatedStatusItem(Kind kind) : m_kind(kind) {}

    Kind kind() const override { return m_kind; }
    void setImage(const QImage &image) override {
        this->image = image;
        ++imagesSet;
    }
    void setToolTip(const QString &toolTip) override { this->toolTip = toolTip; }
    void setAccessibility(const StatusItemAccessibility &accessibility) override {
        this->accessibility = accessibility;
    }
    void setVisible(bool visible) override { this->visible = visible; }
    bool isVisible() const override { return visible; }
    std::optional<QRect> geometry() const override { return frame; }
    int imageSize() const override { return 22; }
    qreal devicePixelRatio() const override { return 1; }

    void activate(QPoint point) { Q_EMIT activated(point); }

    QImage image;
    int imagesSet = 0;
    QString toolTip;
    StatusItemAccessibility accessibility;
    bool visible = false;
    // What geometry() answers.
    std::optional<QRect> frame;

private:
    Kind m_kind;
};

// Makes simulated items and says a tray exists while trayAvailable is true; keeps the last item.
class SimulatedStatusItemFactory final : public StatusItemFactory {
public:
    bool isTrayAvailable() const override { return trayAvailable; }
    std::unique_ptr<StatusItem> make(StatusItem::Kind kind) override {
        auto item = std::make_unique<SimulatedStatusItem>(kind);
        last = item.get();
        ++made;
        return item;
    }

    bool trayAvailable = true;
    // The item made last; it lives as long as its owner keeps it.
    SimulatedStatusItem *last = nullptr;
    int made = 0;
};

}  // namespace Platform
