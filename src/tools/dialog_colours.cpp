/*
 * Styles the buttons and the window background of a tool dialog, working directly on the caller's
 * widgets and storing nothing.
 */
#include "tools/dialog_colours.h"

#include <QColor>
#include <QPalette>
#include <QPushButton>

namespace tools {

void colour_dialog_buttons(QPushButton *apply, QPushButton *cancel, QPushButton *ok, bool strong)
{
    const int soft = strong ? 128 : 192;
    const auto colour = [](QPushButton *button, QColor back) {
        button->setAutoDefault(false);
        // Clearing autoDefault alone would still let Enter click a button already made the
        // default.
        button->setDefault(false);
        button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }"
                                             "QPushButton:disabled { color: gray; }")
                                  .arg(back.name()));
    };
    colour(apply, QColor(soft, 255, 255));
    colour(cancel, QColor(255, soft, soft));
    colour(ok, QColor(soft, 255, soft));
}

void whiten(QWidget *window)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    // A child widget does not paint its Window colour without this.
    window->setAutoFillBackground(true);
}

} // namespace tools
