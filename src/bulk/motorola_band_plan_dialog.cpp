/*
 * Edits a six-row band plan held in text boxes and step lists, which are the only working copy.
 * The constructor fills them from the target; the tool buttons read them through rows(), have a
 * band_plan_rows function change the copy and show it again. Only ok() stores anything, and only
 * once its two checks refuse no row. Refusals from reading, calculating and checking all end in
 * the same warning.
 */
#include "bulk/motorola_band_plan_dialog.h"

#include "bulk/bulk_controls.h"
#include "core/dialogs.h"
#include "gps/gps_controls.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bulk {

namespace {

// An invalid colour, the default, keeps the platform's look. Otherwise name() gives the style
// sheet its text: QColor(192, 255, 255) becomes #c0ffff.
QPushButton *make_button(
    QWidget *parent, const QString &name, const QString &caption, const QColor &colour = QColor())
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (colour.isValid())
        button->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour.name()));
    return button;
}

// A step list shows the entry with exactly the text; another text keeps the choice.
void set_step(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly);
    if (index >= 0)
        box->setCurrentIndex(index);
}

// Shows why rows were refused or their uppers left empty, when any were.
void show_refused_rows(const BandPlanRefusals &refused)
{
    // All refusals go into one message, a line each; with none no box opens, so callers need not
    // test first.
    QStringList lines;
    for (const BandPlanRefusal &refusal : refused)
        lines << refusal.message;
    if (!lines.isEmpty())
        core::dialogs().message(
            lines.join(QLatin1Char('\n')), core::Buttons::Ok, core::Icon::Warning);
}

} // namespace

MotorolaBandPlanDialog::MotorolaBandPlanDialog(core::BandPlanTarget &target, QWidget *parent)
    : QDialog(parent)
    , target_(target)
{
    setObjectName(QStringLiteral("frm_motplan"));
    setWindowTitle(QStringLiteral("Motorola Custom Plan:"));
    // No close-button hint is given, so the title bar has none; the dialog ends through Ok, Cancel
    // or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *layout = new QVBoxLayout(this);
    auto *frame = new QGroupBox(QStringLiteral("Motorola Bandplan:"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    const char *titles[] = {"Lower/Base:", "Upper:", "Step:", "Offset:"};
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(QString::fromLatin1(titles[c]), frame), 0, c + 1);
    for (int r = 0; r < 6; ++r) {
        grid->addWidget(new QLabel(QString::number(r + 1) + QLatin1Char(':'), frame), r + 1, 0);
        auto box = [&](const char *name, int index) {
            auto *edit = new QLineEdit(frame);
            edit->setObjectName(gps::indexed(name, index));
            return edit;
        };
        lower_[size_t(r)] = box("Text1", r);
        upper_[size_t(r)] = box("Text2", r);
        offset_[size_t(r)] = box("Text3", r);
        step_[size_t(r)] = new QComboBox(frame);
        step_[size_t(r)]->setObjectName(gps::indexed("Combo1", r));
        step_[size_t(r)]->addItems(core::band_plan_steps());
        // No step is a state of its own: rows() reads it as an empty text, and show_rows() comes
        // back to this index for one.
        step_[size_t(r)]->setCurrentIndex(-1);
        KeyCodeFilter::install(lower_[size_t(r)], frequency_key_accepted);
        KeyCodeFilter::install(upper_[size_t(r)], frequency_key_accepted);
        KeyCodeFilter::install(offset_[size_t(r)], offset_key_accepted);
        grid->addWidget(lower_[size_t(r)], r + 1, 1);
        grid->addWidget(upper_[size_t(r)], r + 1, 2);
        grid->addWidget(step_[size_t(r)], r + 1, 3);
        grid->addWidget(offset_[size_t(r)], r + 1, 4);
    }
    // The offset after row 6: the end of the last row.
    offset_[6] = new QLineEdit(QString::number(last_offset), frame);
    // rows() and show_rows() walk the six plan rows and do not reach this seventh box, so it keeps
    // last_offset even after Clear or a preset.
    offset_[6]->setObjectName(gps::indexed("Text3", 6));
    offset_[6]->hide();
    layout->addWidget(frame);

    auto *buttons = new QHBoxLayout;
    auto *calculate = make_button(
        this, QStringLiteral("Command4"), QStringLiteral("Calculate Upper for VHF/UHF systems"));
    auto *clear = make_button(
        this, QStringLiteral("Command5"), QStringLiteral("Clear"), QColor(192, 255, 255));
    auto *cancel = make_button(
        this, QStringLiteral("Command2"), QStringLiteral("Cancel"), QColor(255, 192, 192));
    auto *ok_button = make_button(
        this, QStringLiteral("Command1(0)"), QStringLiteral("Ok"), QColor(192, 255, 192));
    for (QPushButton *b : {calculate, clear, cancel, ok_button})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(calculate, &QPushButton::clicked, this, &MotorolaBandPlanDialog::calculate_upper);
    connect(clear, &QPushButton::clicked, this, &MotorolaBandPlanDialog::clear_rows);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_button, &QPushButton::clicked, this, &MotorolaBandPlanDialog::ok);

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    layout->addWidget(rule);
    auto *presets = new QHBoxLayout;
    presets->addWidget(new QLabel(QStringLiteral("Load Preset Bandplans:"), this));
    const std::array<std::pair<const char *, BandPlanPreset>, 3> preset_buttons = {
        {{"Rebanded", BandPlanPreset::Rebanded}, {"Standard 800", BandPlanPreset::Standard800},
            {"Splinter 800", BandPlanPreset::Splinter800}}};
    for (int i = 0; i < 3; ++i) {
        const char *const caption = preset_buttons[size_t(i)].first;
        const BandPlanPreset preset = preset_buttons[size_t(i)].second;
        auto *b = make_button(this, gps::indexed("Command3", i), QString::fromLatin1(caption),
            i == 0 ? QColor(192, 255, 255) : QColor());
        // The preset is copied into the lambda, since the loop's variable is gone by the time the
        // button is clicked.
        connect(b, &QPushButton::clicked, this, [this, preset] { load_preset(preset); });
        presets->addWidget(b);
    }
    layout->addLayout(presets);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Refused rows do not stop the dialog: what could be read is shown first, and the warning
    // opens from the constructor, before the caller can show the window.
    BandPlanRefusals refused;
    show_rows(read_band_plan(target_, &refused));
    show_refused_rows(refused);
}

BandPlanRows MotorolaBandPlanDialog::rows() const
{
    BandPlanRows rows;
    for (size_t r = 0; r < rows.size(); ++r)
        rows[r] = {
            lower_[r]->text(), upper_[r]->text(), step_[r]->currentText(), offset_[r]->text()};
    return rows;
}

void MotorolaBandPlanDialog::show_rows(const BandPlanRows &rows)
{
    for (size_t r = 0; r < rows.size(); ++r) {
        lower_[r]->setText(rows[r].lower);
        upper_[r]->setText(rows[r].upper);
        // set_step() leaves the choice alone when it finds no match, so an empty step has to be
        // cleared by index or the old step would stay.
        if (rows[r].step.isEmpty())
            step_[r]->setCurrentIndex(-1);
        else
            set_step(step_[r], rows[r].step);
        offset_[r]->setText(rows[r].offset);
    }
}

void MotorolaBandPlanDialog::load_preset(BandPlanPreset preset)
{
    // Starting from the shown rows keeps whatever the preset does not set. The bulk:: prefix is
    // needed because the member hides the free function of the same name.
    BandPlanRows r = rows();
    bulk::load_preset(r, preset);
    show_rows(r);
}

void MotorolaBandPlanDialog::calculate_upper()
{
    BandPlanRows r = rows();
    const BandPlanRefusals refused = bulk::calculate_upper(r);
    // Shown before the warning, so the uppers that could be worked out stand in the boxes while
    // the user reads about the others.
    show_rows(r);
    show_refused_rows(refused);
}

void MotorolaBandPlanDialog::clear_rows()
{
    // Touches only the controls; the target keeps its plan until Ok.
    BandPlanRows r = rows();
    clear_band_plan(r);
    show_rows(r);
}

void MotorolaBandPlanDialog::ok()
{
    // Every row is checked before anything is written; an upper that cannot be worked out is
    // refused the same way. The first box named keeps the focus and nothing is stored.
    BandPlanRows r = rows();
    // Both steps work on the copy r, so a refusal leaves the boxes as typed. Normalising runs only
    // on rows that passed the check.
    BandPlanRefusals refused = check_band_plan(r);
    if (refused.empty())
        refused = normalise_band_plan(r);
    if (!refused.empty()) {
        show_refused_rows(refused);
        QLineEdit *first = box_of(refused.front().row, refused.front().column);
        first->setFocus();
        first->selectAll();
        return;
    }
    // Shows the normalised texts, then stores that same copy, so boxes and target agree.
    show_rows(r);
    write_band_plan(r, target_);
    accept();
}

// The row counts from 0. A step is a list, not a line edit, so a refused step leads to the offset
// box of its row, like a refused offset.
QLineEdit *MotorolaBandPlanDialog::box_of(int row, BandPlanColumn column) const
{
    switch (column) {
    case BandPlanColumn::Lower:
        return lower_[size_t(row)];
    case BandPlanColumn::Upper:
        return upper_[size_t(row)];
    case BandPlanColumn::Offset:
    case BandPlanColumn::Step:
        break;
    }
    return offset_[size_t(row)];
}

} // namespace bulk
