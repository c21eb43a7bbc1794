#pragma once

// Renders popover cards for their tests.

#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarPopopverView.h"
#include "support/ViewRender.h"

#include <QWidget>

// Renders the view on the popover's fill, with room for its shadows, in both appearances, as
// menu-bar/<name>-light.png and -dark.png.
inline void saveOnPopoverFill(QWidget &view, const QString &name) {
    for (const Orthova::Appearance appearance : {Orthova::Appearance::light, Orthova::Appearance::dark}) {
        const Orthova::ScopedAppearance look(appearance);
        QWidget fill;
        QPalette colors = fill.palette();
        colors.setColor(QPalette::Window, Orthova::Assets::color(QStringLiteral("color-bgnd-default")));
        fill.setPalette(colors);
        fill.setAutoFillBackground(true);
        QWidget *const previousParent = view.parentWidget();
        view.setParent(&fill);
        const int margin = Orthova::MenuBarPopopverView::padding;
        view.move(margin, margin);
        if (view.hasHeightForWidth())
            view.resize(view.width(), view.heightForWidth(view.width()));
        else
            view.adjustSize();
        fill.setFixedSize(view.size() + QSize(2 * margin, 2 * margin));
        TestSupport::saveRender(fill,
                                QStringLiteral("menu-bar/%1-%2.png")
                                    .arg(name, appearance == Orthova::Appearance::light ? QStringLiteral("light")
                                                                                        : QStringLiteral("dark")));
        view.setParent(previousParent);
    }
}
