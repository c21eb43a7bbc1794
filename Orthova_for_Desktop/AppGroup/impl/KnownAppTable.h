#pragma once

#include <QString>

#include <span>

namespace Orthova {

// The product family's applications, whose identifiers come from the application identities
// file (this program's own from its information file).
enum class ProductApplication {
    editor,
    editorLauncher,
    editorMenuBar,
    main,
    desktopLauncher,
    uninstallHelper,
    siblingDesktop,
    siblingLauncher,
};

// One row of the built-in table of known host applications.
struct KnownAppRow {
    struct Identifier {
        constexpr Identifier(const char *literal) : literal(literal) {}
        constexpr Identifier(ProductApplication product) : product(product) {}
        const char *literal = nullptr;  // nothing on the product family's rows
        ProductApplication product = ProductApplication::main;
    };
    // The user-facing name where it differs from the normalized one.
    struct LocalizedName {
        constexpr LocalizedName() = default;
        constexpr LocalizedName(const char *text) : text(text) {}
        constexpr LocalizedName(const QString &(*localizedText)()) : localizedText(localizedText) {}
        const char *text = nullptr;
        const QString &(*localizedText)() = nullptr;
    };

    Identifier bundleID;
    const char *normalizedName;  // nothing: the name the installed application gives itself
    LocalizedName localizedName;
    int priority;
    bool neverEnabled;
};

// The 92 rows, in the order application lists are built from.
std::span<const KnownAppRow> knownAppTable();

}  // namespace Orthova
