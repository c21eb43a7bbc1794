#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

// One sheet of the gallery: its file name (without appearance and extension) and how to draw
// it in the current appearance.
struct GalleryPage {
    QString name;
    std::function<QImage()> render;
};

// Every page, in order: buttons, badges, layout, check list, spinner, lines, language picker
// (label and menu), detail menu, shimmer, rating prompt.
QList<GalleryPage> galleryPages();
