// Controls the system and site editors share: lists and check boxes bound to a field of their
// values, the name and digit input rules, and the three alignment buttons of a name.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QTabWidget;
class QValidator;

namespace core {
struct FieldRule;
}

namespace editors {

// Selects the list's item of the text; a text the list does not hold leaves its choice.
void select_text(QComboBox *box, const QString &text);
QValidator *digit_validator(QObject *parent);
// Takes only what the record's field keeps (model::keeps), the beginnings of its words as they
// are typed, and letters in the case the field keeps them ("2a5" of a NAC is "2A5").
QValidator *field_validator(const core::FieldRule &rule, QObject *parent);
// "Align Left", "Align Center", "Align Right" (`Picture14(i)`); a click passes i.
void add_align_buttons(QHBoxLayout *row, QWidget *owner, const std::function<void(int)> &align);
// Adds a page to an editor's tabs without laying it out. A tab widget shows its first page at
// once, and a shown page lays out its controls even inside a window never shown; the editors
// start hidden, so their pages are laid out when the window first shows instead.
int add_page_unlaid(QTabWidget *tabs, QWidget *page, const QString &caption);

// Lists and check boxes whose user choices go into a field of `values` and report a change.
template<typename Values>
class ControlBinder
{
public:
    // `shown_item` gives the item a list shows for the text its field holds (by default the
    // text itself); the field keeps its text until the user chooses.
    using ShownItem = std::function<QString(const QString &list, const QString &text)>;
    ControlBinder(
        QWidget *owner, Values &values, std::function<void()> changed, ShownItem shown_item = {})
        : owner_(owner)
        , values_(values)
        , changed_(std::move(changed))
        , shown_item_(std::move(shown_item))
    { }

    QComboBox *list(const QString &name, const QStringList &items, QString Values::*field)
    {
        auto *box = new QComboBox(owner_);
        box->setObjectName(name);
        box->addItems(items);
        lists_.emplace_back(box, field);
        QObject::connect(box, &QComboBox::activated, owner_, [this, box, field] {
            values_.*field = box->currentText();
            changed_();
        });
        return box;
    }

    QCheckBox *check(const QString &name, const QString &caption, bool Values::*field)
    {
        auto *box = new QCheckBox(caption, owner_);
        box->setObjectName(name);
        checks_.emplace_back(box, field);
        QObject::connect(box, &QCheckBox::clicked, owner_, [this, field](bool on) {
            values_.*field = on;
            changed_();
        });
        return box;
    }

    // Sets every bound control from the values.
    void show() const
    {
        for (const auto &[box, field] : lists_)
            select_text(
                box, shown_item_ ? shown_item_(box->objectName(), values_.*field) : values_.*field);
        for (const auto &[box, field] : checks_)
            box->setChecked(values_.*field);
    }

    // Shows `defaults` in the bound controls and keeps the values: lists just made show what
    // "Load Defaults" puts in them, as the lists of an editor shown before do, whose every show
    // starts from the defaults.
    void show_defaults(const Values &defaults) const
    {
        const Values kept = std::exchange(values_, defaults);
        show();
        values_ = kept;
    }

private:
    QWidget *owner_;
    Values &values_;
    std::function<void()> changed_;
    ShownItem shown_item_;
    std::vector<std::pair<QComboBox *, QString Values::*>> lists_;
    std::vector<std::pair<QCheckBox *, bool Values::*>> checks_;
};

} // namespace editors
