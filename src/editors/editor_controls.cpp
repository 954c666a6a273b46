/*
 * Helps build the editors' forms: it selects list items, makes validators, adds the alignment
 * buttons and adds tab pages. The field validator puts each typed text to the model's field rule,
 * so a box and the stored record judge a value alike. The functions keep no state between calls,
 * and the validators belong to the parent passed in.
 */
#include "editors/editor_controls.h"

#include "model/field_rules.h"

#include <QLayout>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QToolButton>

namespace editors {

// Setting the index does not emit activated, so a list bound by ControlBinder is not written back
// while it is being shown.
void select_text(QComboBox *box, const QString &text)
{
    const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        box->setCurrentIndex(i);
}

QValidator *digit_validator(QObject *parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent);
}

namespace {

class FieldValidator : public QValidator
{
public:
    FieldValidator(const core::FieldRule &rule, QObject *parent)
        : QValidator(parent)
        , rule_(rule)
    { }

    // The text is tried as typed, then in capitals, and the second case rewrites the input for the
    // box. Empty input that the rule does not keep is Intermediate when the rule has words, as it
    // begins each of them.
    State validate(QString &input, int &) const override
    {
        if (model::keeps(rule_, input))
            return Acceptable;
        const QString upper = input.toUpper();
        if (upper != input && model::keeps(rule_, upper)) {
            input = upper;
            return Acceptable;
        }
        for (const core::FieldWord &word : rule_.words) {
            if (QString::fromLatin1(word.word.data(), qsizetype(word.word.size()))
                    .startsWith(input, Qt::CaseInsensitive))
                return Intermediate;
        }
        // "SRCH", the word a NAC keeps for none.
        if (rule_.takes && rule_.takes(u"SRCH") && QStringLiteral("SRCH").startsWith(upper))
            return Intermediate;
        return Invalid;
    }

private:
    core::FieldRule rule_;
};

} // namespace

QValidator *field_validator(const core::FieldRule &rule, QObject *parent)
{
    return new FieldValidator(rule, parent);
}

void add_align_buttons(QHBoxLayout *row, QWidget *owner, const std::function<void(int)> &align)
{
    static const char *const tips[] = {"Align Left", "Align Center", "Align Right"};
    static const char *const marks[] = {"|<", "><", ">|"};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QToolButton(owner);
        button->setObjectName(QStringLiteral("Picture14_%1").arg(i));
        button->setToolTip(QLatin1String(tips[i]));
        button->setText(QLatin1String(marks[i]));
        QObject::connect(button, &QToolButton::clicked, owner, [align, i] { align(i); });
        row->addWidget(button);
    }
}

int add_page_unlaid(QTabWidget *tabs, QWidget *page, const QString &caption)
{
    // A layout switched off is passed over when its page shows; it lays out at the next show.
    QLayout *layout = page->layout();
    const bool enabled = layout && layout->isEnabled();
    if (enabled)
        layout->setEnabled(false);
    const int index = tabs->addTab(page, caption);
    // A layout that was off before the call stays off, and a page without a layout is just added.
    if (enabled)
        layout->setEnabled(true);
    return index;
}

} // namespace editors
