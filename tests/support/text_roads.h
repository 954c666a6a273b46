// The roads a user's text takes into a line edit: typed keys, the paste keys (Ctrl+V,
// Shift+Insert), the box's own context menu, a drop, an input method. Each puts the text over the
// box's whole text, as a user who selected it first would.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

namespace test {

enum class TextRoad { Typed, CtrlV, ShiftInsert, ContextMenu, Drop, InputMethod };

inline const char *road_name(TextRoad road)
{
    switch (road) {
    case TextRoad::Typed:
        return "typed keys";
    case TextRoad::CtrlV:
        return "Ctrl+V";
    case TextRoad::ShiftInsert:
        return "Shift+Insert";
    case TextRoad::ContextMenu:
        return "context menu Paste";
    case TextRoad::Drop:
        return "drop";
    case TextRoad::InputMethod:
        return "input method";
    }
    return "";
}

inline constexpr TextRoad every_text_road[] = {TextRoad::Typed, TextRoad::CtrlV,
    TextRoad::ShiftInsert, TextRoad::ContextMenu, TextRoad::Drop, TextRoad::InputMethod};

// Each character as the key that gives it; a control character comes as its own text, as a
// keyboard gives Ctrl+A as "\x01" (Tab and Enter as their keys).
inline void type_characters(QLineEdit *box, const QString &text)
{
    for (const QChar c : text) {
        Qt::Key key = Qt::Key_unknown;
        if (c == QLatin1Char('\t'))
            key = Qt::Key_Tab;
        else if (c == QLatin1Char('\n'))
            key = Qt::Key_Return;
        else if (c.unicode() >= 32 && c.unicode() < 127)
            key = Qt::Key(QChar(c).toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

// The box's context menu opened where the user clicks, and its "Paste" chosen.
inline void paste_from_context_menu(QLineEdit *box)
{
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, box->rect().center(), box->mapToGlobal(box->rect().center()));
    QApplication::sendEvent(box, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "no context menu";
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(QLatin1String("&Paste")))
            paste = action;
    }
    ASSERT_NE(paste, nullptr) << "no Paste in the context menu";
    ASSERT_TRUE(paste->isEnabled());
    paste->trigger();
    menu->close();
}

inline void drop_text(QLineEdit *box, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPointF at = box->rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
}

// The text over the box's whole text by the road. The box has the focus first, as after a click.
inline void enter_text(QLineEdit *box, TextRoad road, const QString &text)
{
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    switch (road) {
    case TextRoad::Typed:
        type_characters(box, text);
        return;
    case TextRoad::CtrlV:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        return;
    case TextRoad::ShiftInsert:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        return;
    case TextRoad::ContextMenu:
        QApplication::clipboard()->setText(text);
        paste_from_context_menu(box);
        return;
    case TextRoad::Drop:
        drop_text(box, text);
        return;
    case TextRoad::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        return;
    }
    }
}

} // namespace test
