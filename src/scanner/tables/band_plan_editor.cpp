/*
 * Shows a step list and a mode list for each band and moves them to and from the scanner through
 * TableExchange. A read or a send first asks the port guard, then queues one exchange step per
 * band, whose callback judges the reply. A read gathers its bands in read_ and fills the lists
 * only after the whole run succeeded; a send works from a copy of the lists and counts the refused
 * bands in refused_. The presets and the double-click on a heading change the lists alone. While
 * the exchange runs, its signal keeps the controls disabled.
 */
#include "scanner/tables/band_plan_editor.h"
#include "core/control_names.h"

#include "core/dialogs.h"
#include "core/port.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace scanner::tables {

namespace {
const QString vc_refusal = QStringLiteral("Close Virtual Control before reading data to scanner");
using core::indexed;
} // namespace

// The guard is kept as a reference, so it has to outlive the dialog. All lists start blank;
// nothing is read from the scanner until the user asks for it.
BandPlanEditor::BandPlanEditor(
    const core::PortSettings &port, const core::PortGuard &guard, QWidget *parent)
    : QDialog(parent)
    , guard_(guard)
{
    setObjectName(QStringLiteral("frm_bandplan"));
    setWindowTitle(QStringLiteral("Bandplan Editor:"));
    setModal(true);
    setWindowFlags(windowFlags() & ~Qt::WindowMinMaxButtonsHint);
    exchange_.set_port(&port);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    for (int column = 0; column < 2; ++column) {
        // Each half takes a label, a step and a mode column. Column 3 is the gap between the
        // halves, so the right half starts at column 4.
        const int c = column * 4;
        grid->addWidget(new QLabel(QStringLiteral("Band:"), frame), 0, c);
        grid->addWidget(new QLabel(QStringLiteral("Step:"), frame), 0, c + 1);
        auto *mode = new QLabel(QStringLiteral("Mode:"), frame);
        mode->setObjectName(indexed("Label3", column));
        // A QLabel has no double-click signal, so the dialog filters the heading's events and
        // eventFilter() looks the label up in mode_headings_.
        mode->installEventFilter(this);
        mode_headings_.push_back(mode);
        grid->addWidget(mode, 0, c + 2);
        if (column == 0)
            grid->setColumnMinimumWidth(3, 24);
    }
    for (int k = 0; k < band_count; ++k) {
        // Bands 1..16 in the left column, 17..31 in the right one.
        const int column = k < 16 ? 0 : 4;
        // Row 0 holds the headings. Band 16 (k = 15) lands in row 16 on the left, band 17 (k = 16)
        // in row 1 on the right.
        const int row = 1 + (k < 16 ? k : k - 16);
        auto *label = new QLabel(k == 0 ? QStringLiteral("1:") : QString::number(k + 1), frame);
        label->setObjectName(indexed("lbl_text", k));
        auto *step = new QComboBox(frame);
        step->setObjectName(indexed("cmb_step", k));
        step->addItems(band_step_texts());
        // Filling an empty combo box selects its first entry, so the selection is taken back to
        // -1, the blank of a Band.
        step->setCurrentIndex(-1);
        auto *mode = new QComboBox(frame);
        mode->setObjectName(indexed("cmb_mode", k));
        mode->addItems(band_mode_texts());
        mode->setCurrentIndex(-1);
        steps_[size_t(k)] = step;
        modes_[size_t(k)] = mode;
        controls_.push_back(step);
        controls_.push_back(mode);
        grid->addWidget(label, row, column);
        grid->addWidget(step, row, column + 1);
        grid->addWidget(mode, row, column + 2);
    }

    // Enters each button in controls_ as well, so set_busy() also disables Close during an
    // exchange.
    const auto button = [this](const QString &name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(name);
        controls_.push_back(b);
        return b;
    };
    QPushButton *read = button(QStringLiteral("Command1"), "Read from Scanner");
    QPushButton *send = button(QStringLiteral("Command3"), "Send To Scanner");
    QPushButton *xt396_defaults_button = button(indexed("Command4", 0), "Load Default 396/996XT");
    QPushButton *bc346_defaults_button = button(QStringLiteral("D"), "Load Default BC346XT");
    QPushButton *euro_plan1_button = button(indexed("Command4", 1), "Euro Plan1");
    QPushButton *euro_plan2_button = button(indexed("Command4", 2), "Euro Plan2");
    QPushButton *euro_plan3_button = button(indexed("Command4", 3), "Euro Plan3");
    QPushButton *close_button = button(QStringLiteral("Command5"), "Close");
    connect(read, &QPushButton::clicked, this, &BandPlanEditor::read_from_scanner);
    connect(send, &QPushButton::clicked, this, &BandPlanEditor::send_to_scanner);
    connect(xt396_defaults_button, &QPushButton::clicked, this,
        [this] { load_preset(BandPreset::Default396); });
    connect(bc346_defaults_button, &QPushButton::clicked, this,
        [this] { load_preset(BandPreset::Default346); });
    connect(
        euro_plan1_button, &QPushButton::clicked, this, [this] { load_preset(BandPreset::Euro1); });
    connect(
        euro_plan2_button, &QPushButton::clicked, this, [this] { load_preset(BandPreset::Euro2); });
    connect(
        euro_plan3_button, &QPushButton::clicked, this, [this] { load_preset(BandPreset::Euro3); });
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);

    auto *side = new QVBoxLayout;
    for (QPushButton *b : {read, send})
        side->addWidget(b);
    side->addSpacing(16);
    for (QPushButton *b : {xt396_defaults_button, bc346_defaults_button, euro_plan1_button,
             euro_plan2_button, euro_plan3_button})
        side->addWidget(b);
    side->addStretch();
    side->addWidget(close_button);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(side);
    // The dialog stays at the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Close is disabled during an exchange, but Escape can still end the dialog; the exchange is
    // stopped then, whichever way the dialog finished.
    connect(this, &QDialog::finished, &exchange_, &TableExchange::stop);
    connect(&exchange_, &TableExchange::running_changed, this,
        [this](bool running) { set_busy(running); });
}

// Position k holds band k + 1. A list without a selection gives -1, which is a Band's blank, so no
// translation is needed.
BandTable BandPlanEditor::table() const
{
    BandTable t;
    for (int k = 0; k < band_count; ++k)
        t[size_t(k)] = {steps_[size_t(k)]->currentIndex(), modes_[size_t(k)]->currentIndex()};
    return t;
}

// The reverse of table(): a position of -1 clears the list's selection.
void BandPlanEditor::show_table(const BandTable &table)
{
    for (int k = 0; k < band_count; ++k) {
        steps_[size_t(k)]->setCurrentIndex(table[size_t(k)].step);
        modes_[size_t(k)]->setCurrentIndex(table[size_t(k)].mode);
    }
}

// A fresh table has -1 for every step and mode, so showing it blanks all the rows.
void BandPlanEditor::clear_all()
{
    show_table(BandTable {});
}

void BandPlanEditor::set_busy(bool busy)
{
    for (QWidget *w : controls_)
        w->setEnabled(!busy);
}

// Returns true, after telling the user, when the caller must give up. Both transfers ask it before
// they build or send anything.
bool BandPlanEditor::refused_by_guard() const
{
    if (!guard_.held())
        return false;
    core::dialogs().message(
        core::port_held_message(guard_, vc_refusal), core::Buttons::Ok, core::Icon::Information);
    return true;
}

void BandPlanEditor::read_from_scanner()
{
    if (refused_by_guard())
        return;
    // Drops what an earlier read left behind, perhaps only some of its bands.
    read_ = BandTable {};
    std::vector<TableExchange::Step> steps;
    for (int band = 1; band <= band_count; ++band) {
        const QString line = dbc_query(band);
        // The line and the band are captured by value because the loop is over when the replies
        // come in. The callback returns an empty string for a good answer and the fault's text
        // otherwise.
        steps.push_back({line, 200, [this, line, band](const Reply &reply) -> QString {
                             if (!reply.ok())
                                 return answer_fault(line, reply)
                                     + QStringLiteral(" The band plan was not read; the lists "
                                                      "are unchanged.");
                             const std::optional<Band> value = parse_dbc_answer(reply.line);
                             if (!value)
                                 return QStringLiteral("The scanner's answer \"%1\" to \"%2\" "
                                                       "could not be read; the lists are "
                                                       "unchanged.")
                                     .arg(shown_answer(reply.line), line);
                             // Bands count from 1 and the table from 0: band 31 goes to position
                             // 30.
                             read_[size_t(band - 1)] = *value;
                             return QString();
                         }});
    }
    // The read ends program mode as the write does.
    exchange_.start(std::move(steps), {{QStringLiteral("EPG"), 0, {}}}, true, [this](bool ok) {
        // After a failed run read_ may hold only the first bands, so the lists are left as they
        // were.
        if (ok)
            show_table(read_);
    });
}

void BandPlanEditor::send_to_scanner()
{
    if (refused_by_guard())
        return;
    // All lines are built from this one copy, before the first of them is sent.
    const BandTable t = table();
    // The callbacks count in a member because they run after this function has returned; without
    // the reset, refusals of the previous send would be added.
    refused_ = 0;
    std::vector<TableExchange::Step> steps;
    for (int band = 1; band <= band_count; ++band) {
        const QString line = dbc_command(band, t[size_t(band - 1)]);
        steps.push_back({line, 200, [this, line, band](const Reply &reply) -> QString {
                             // A refusal is counted and reported as no fault, so one refused band
                             // does not keep the others from being sent.
                             if (reply.status == Reply::Status::Refused) {
                                 ++refused_;
                                 return QString();
                             }
                             // The message counts the bands before this one: a fault at band 8
                             // reads "7 of 31 bands". Refused bands are among those counted.
                             if (!reply.ok())
                                 return answer_fault(line, reply)
                                     + QStringLiteral(" Send To Scanner stopped after %1 of %2 "
                                                      "bands.")
                                           .arg(band - 1)
                                           .arg(band_count);
                             return QString();
                         }});
    }
    // A run that ends well may still contain refusals, as their callbacks returned no fault; the
    // count tells the two cases apart.
    exchange_.start(std::move(steps), {{QStringLiteral("EPG"), 0, {}}}, true, [this](bool ok) {
        if (ok && refused_ > 0)
            core::dialogs().message(
                QStringLiteral("The scanner refused %1 of the %2 bands sent; it keeps its own "
                               "settings for them.")
                    .arg(refused_)
                    .arg(band_count),
                core::Buttons::Ok, core::Icon::Warning);
    });
}

// Overwrites every row, edits not yet sent included. The scanner gets the plan only with the next
// send.
void BandPlanEditor::load_preset(BandPreset preset)
{
    show_table(band_preset(preset));
}

// Position 0 of the mode list is "AM". The steps stay as they are.
void BandPlanEditor::all_modes_am()
{
    for (QComboBox *mode : modes_)
        mode->setCurrentIndex(0);
}

// The event goes on to the base class in either case, so a double-click on a heading is acted on
// but not swallowed here.
bool BandPlanEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick
        && std::find(mode_headings_.begin(), mode_headings_.end(), watched) != mode_headings_.end())
        all_modes_am();
    return QDialog::eventFilter(watched, event);
}

} // namespace scanner::tables
