#include "ui/key_code_filter.h"

#include "core/dialogs.h"
#include "model/field_text.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QValidator>
#include <QWidget>
#include <algorithm>

namespace ui {

KeyCodeFilter::KeyCodeFilter(std::function<bool(int)> accepted, QObject *parent)
    : QObject(parent)
    , accepted_(std::move(accepted))
{ }

void KeyCodeFilter::install(QWidget *box, std::function<bool(int)> accepted)
{
    box->installEventFilter(new KeyCodeFilter(std::move(accepted), box));
}

bool is_editing_shortcut(const QKeyEvent &key)
{
    for (const auto shortcut : {QKeySequence::Paste, QKeySequence::Copy, QKeySequence::Cut,
             QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll}) {
        if (key.matches(shortcut))
            return true;
    }
    return false;
}

void KeyCodeFilter::install_on_name_box(
    QLineEdit *box, std::function<bool(int)> accepted, const QString &place)
{
    auto *filter = new KeyCodeFilter(accepted, box);
    filter->paste_place_ = place;
    box->installEventFilter(filter);
    hold_name_edits(box, std::move(accepted), place);
}

bool name_character_accepted(QChar c, const std::function<bool(int)> &accepted)
{
    return c.unicode() >= 32 && accepted(c.unicode()) && model::is_field_text(QStringView(&c, 1));
}

namespace {

void tell_changed_text(const QString &place, const QString &given, const QString &held)
{
    core::dialogs().message(model::changed_texts_message({{place, given, held}}));
}

// How a text that did not come by typing goes into a name box.
enum class Telling {
    Now, // a paste key: the message may open at once
    AfterTheEdit, // a drop, an input method: a box must not open inside them
};

// The text goes in at the cursor, over the selection, with the characters name_character_accepted
// takes and as many of them as the box has room for; a message names the box and tells what it
// took, when that is not the text given. A single character the box has no room for goes as a
// typed one does, without a word.
void insert_held(QLineEdit *box, const QString &given, const std::function<bool(int)> &accepted,
    const QString &place, Telling telling)
{
    QString held;
    for (const QChar c : given) {
        if (name_character_accepted(c, accepted))
            held += c;
    }
    const qsizetype room = box->maxLength() - (box->text().size() - box->selectedText().size());
    const QString taken = held.left(std::max<qsizetype>(room, 0));
    box->insert(taken);
    if (held == given && (taken == held || given.size() == 1))
        return;
    if (telling == Telling::Now)
        tell_changed_text(place, given, taken);
    else
        QMetaObject::invokeMethod(
            box, [place, given, taken] { tell_changed_text(place, given, taken); },
            Qt::QueuedConnection);
}

// The validator of hold_name_edits.
class NameCharacters : public QValidator
{
public:
    NameCharacters(QLineEdit *box, std::function<bool(int)> accepted, QString place)
        : QValidator(box)
        , box_(box)
        , accepted_(std::move(accepted))
        , place_(std::move(place))
        , held_(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { held_ = text; });
    }

    State validate(QString &input, int &pos) const override
    {
        // setText leaves the box unmodified: a name from the data or the program stays whole.
        if (!box_->isModified())
            return Acceptable;
        // Only what the edit brought in is looked at, so a character the box held stays.
        const qsizetype most = std::min(held_.size(), input.size());
        qsizetype prefix = 0;
        while (prefix < most && held_[prefix] == input[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < most - prefix
            && held_[held_.size() - 1 - suffix] == input[input.size() - 1 - suffix])
            ++suffix;
        const qsizetype end = input.size() - suffix;
        QString kept = input.left(prefix);
        int cursor = pos;
        for (qsizetype i = prefix; i < end; ++i) {
            if (name_character_accepted(input[i], accepted_))
                kept += input[i];
            else if (i < pos)
                --cursor;
        }
        if (kept.size() == end)
            return Acceptable;
        kept += input.sliced(end);
        // Told once the edit is done: a box must not open inside a drop or an input method.
        QMetaObject::invokeMethod(
            box_, [place = place_, given = input, kept] { tell_changed_text(place, given, kept); },
            Qt::QueuedConnection);
        input = kept;
        pos = cursor;
        return Acceptable;
    }

private:
    QLineEdit *box_;
    std::function<bool(int)> accepted_;
    QString place_;
    QString held_; // the box's text before the edit
};

// The roads into a name box other than its keys: a drop, an input method's text and the context
// menu's Paste bring their whole text to insert_held before the box's length cuts it, so the
// message tells what the text was and what the box took of it.
class NameEdits : public QObject
{
public:
    NameEdits(QLineEdit *box, std::function<bool(int)> accepted, QString place)
        : QObject(box)
        , box_(box)
        , accepted_(std::move(accepted))
        , place_(std::move(place))
    { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != box_ || box_->isReadOnly())
            return false;
        switch (event->type()) {
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (!drop->mimeData() || !drop->mimeData()->hasText())
                return false;
            box_->setFocus();
            box_->setCursorPosition(box_->cursorPositionAt(drop->position().toPoint()));
            insert_held(box_, drop->mimeData()->text(), accepted_, place_, Telling::AfterTheEdit);
            drop->acceptProposedAction();
            return true;
        }
        case QEvent::InputMethod: {
            auto *input = static_cast<QInputMethodEvent *>(event);
            if (input->commitString().isEmpty() || !input->preeditString().isEmpty()
                || input->replacementLength() != 0)
                return false;
            insert_held(box_, input->commitString(), accepted_, place_, Telling::AfterTheEdit);
            return true;
        }
        case QEvent::ContextMenu:
            show_menu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        default:
            return false;
        }
    }

private:
    // The box's own menu, its Paste going through insert_held.
    void show_menu(const QPoint &at)
    {
        QMenu *menu = box_->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (QAction *action : menu->actions()) {
            if (action->objectName() != QLatin1String("edit-paste")
                && !action->text().startsWith(QLatin1String("&Paste")))
                continue;
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] {
                const QClipboard *clipboard = QGuiApplication::clipboard();
                insert_held(box_, clipboard ? clipboard->text() : QString(), accepted_, place_,
                    Telling::AfterTheEdit);
            });
        }
        menu->popup(at);
    }

    QLineEdit *box_;
    std::function<bool(int)> accepted_;
    QString place_;
};

} // namespace

void hold_name_edits(QLineEdit *box, std::function<bool(int)> accepted, const QString &place)
{
    box->setValidator(new NameCharacters(box, accepted, place));
    box->installEventFilter(new NameEdits(box, std::move(accepted), place));
}

bool paste_held_to_rule(QLineEdit *box, const QKeyEvent &key,
    const std::function<bool(int)> &accepted, const QString &place)
{
    if (!box || !key.matches(QKeySequence::Paste) || box->isReadOnly())
        return false;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    insert_held(box, clipboard ? clipboard->text() : QString(), accepted, place, Telling::Now);
    return true;
}

bool KeyCodeFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        int code = -1;
        if (!paste_place_.isEmpty()
            && paste_held_to_rule(
                qobject_cast<QLineEdit *>(watched), *key, accepted_, paste_place_))
            return true;
        if (is_editing_shortcut(*key))
            return QObject::eventFilter(watched, event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            code = 13;
        else if (!key->text().isEmpty())
            code = key->text().at(0).unicode();
        if (code >= 0 && !accepted_(code))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
