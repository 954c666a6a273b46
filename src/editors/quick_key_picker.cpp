#include "editors/quick_key_picker.h"

#include "editors/system_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace editors {

namespace {

QLabel *legend(const QString &name, const QString &text, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background-color: %1;").arg(color.name()));
    return label;
}

} // namespace

QuickKeyPicker::QuickKeyPicker(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Picture6"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto *caption = new QLabel(QStringLiteral("EasyPick QuickKey"), this);
    caption->setObjectName(QStringLiteral("Label9"));
    outer->addWidget(caption);
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    for (int k = 0; k < 100; ++k) {
        auto *label = new QLabel(QString::number(k), this);
        label->setObjectName(QStringLiteral("Label10_%1").arg(k));
        label->setToolTip(QStringLiteral(" Double Click To Select"));
        label->setAlignment(Qt::AlignCenter);
        label->setFixedSize(20, 17);
        label->installEventFilter(this);
        grid->addWidget(label, k / 10, k % 10);
        keys_[size_t(k)] = label;
    }
    outer->addLayout(grid);
    outer->addWidget(legend("Label12_0", "Qkey Free", quick_key_color(0), this));
    outer->addWidget(legend("Label12_2", "Qkey Used by Single System", quick_key_color(1), this));
    outer->addWidget(
        legend("Label12_1", "Qkey Used by Multiple Systems", quick_key_color(2), this));
    outer->addStretch();
}

void QuickKeyPicker::show_counts(const std::array<int, 101> &counts, int chosen)
{
    for (int k = 0; k < 100; ++k) {
        const QString border = k == chosen ? QStringLiteral("border: 1px solid black;")
                                           : QStringLiteral("border: none;");
        keys_[size_t(k)]->setStyleSheet(
            QStringLiteral("background-color: %1; %2")
                .arg(quick_key_color(counts[size_t(k)]).name(), border));
        keys_[size_t(k)]->setProperty("framed", k == chosen);
    }
}

bool QuickKeyPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int k = 0; k < 100; ++k)
            if (watched == keys_[size_t(k)] && key_chosen) {
                key_chosen(k);
                return true;
            }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace editors
