// The settings of the virtual control window: the options restored at start in their fixed
// order (each restore runs the control's handler, as a user's change would) and every value
// written back at close.
#include "core/control_names.h"
#include "core/folders.h"
#include "core/settings.h"
#include "scanner/vc/log_files.h"
#include "scanner/vc/vc_settings.h"
#include "scanner/vc/virtual_control_window.h"

namespace scanner::vc {

namespace {

// The section is fixed here and in write, so a value saved at close is looked up in the same place
// at the next start.
QString read(const QString &name, const QString &default_text)
{
    return core::get_setting(name, default_text, vc_section);
}

void write(core::SettingsWriter &store, const QString &name, const QString &value)
{
    store.save(name, value, vc_section);
}

using core::indexed;

// Windows colour value (&H00BBGGRR) of a colour.
QString colour_value(const QColor &c)
{
    // Red sits in the low byte and blue in the high one, and the result is decimal text. For
    // example, red 255, green 128, blue 0 gives 255 + 32768 = "33023".
    return QString::number(c.red() + 256 * c.green() + 65536 * c.blue());
}

} // namespace

// Each column width comes from its own setting, wvc0 to wvc12, and falls back to that column's
// default when nothing is stored. The count of 13 has to match the loop in write_settings.
void VirtualControlWindow::init_grid()
{
    for (int i = 0; i < 13; ++i)
        set_history_column_width(i,
            history_column_width(
                i, read(QStringLiteral("wvc%1").arg(i), history_column_default(i))));
}

// These connections must exist before init_settings runs if restored values are to reach the
// handlers. The signals fire on a change only, so restoring a control to the state it already has
// runs nothing.
void VirtualControlWindow::connect_option_handlers()
{
    // Folders per hour imply folders per day; a subtone delay implies logging the subtones.
    connect(
        control<QCheckBox>(QStringLiteral("check8")), &QCheckBox::toggled, this, [this](bool on) {
            // The implication works one way: clearing check8 leaves Check7 as it is.
            if (on)
                control<QCheckBox>(QStringLiteral("Check7"))->setChecked(true);
        });
    connect(
        control<QCheckBox>(QStringLiteral("Check12")), &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                control<QCheckBox>(QStringLiteral("Check6"))->setChecked(true);
        });
    connect(
        control<QCheckBox>(QStringLiteral("Check3")), &QCheckBox::toggled, this, [this](bool on) {
            // Only ticking acts on the recorder here; unticking stops nothing.
            if (on)
                recorder().auto_start();
        });
    connect(control<QComboBox>(QStringLiteral("Combo4")),
        qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
            // A delay of 0 is not passed on, so the recorder then keeps the delay it had.
            if (const int ms = save_delay_ms(index))
                recorder().set_save_delay_ms(ms);
        });
    connect(control<QComboBox>(QStringLiteral("Combo3")),
        qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
            // An index without a sample rate leaves the capture format alone. Otherwise rate and
            // bits are both set before the sync, so it works from a matching pair.
            if (sample_rate_of(index)) {
                capture_sample_rate_ = sample_rate_of(index);
                capture_bits_ = sample_bits_of(index);
                sync_capture_format();
            }
        });
    // The header options redraw the caption at once.
    for (int i = 0; i < 6; ++i)
        connect(control<QCheckBox>(indexed("Check18", i)), &QCheckBox::toggled, this,
            &VirtualControlWindow::update_caption);
    // One button of the pair is enough, as toggled fires both when it is chosen and when it is
    // released.
    connect(control<QRadioButton>(indexed("Option3", 1)), &QRadioButton::toggled, this,
        &VirtualControlWindow::update_caption);
}

void VirtualControlWindow::init_settings()
{
    // The boxes are cleared and the first Option3 button chosen as a base, because the reads below
    // only ever switch things on.
    for (int i = 0; i < 6; ++i)
        control<QCheckBox>(indexed("Check18", i))->setChecked(false);
    control<QRadioButton>(indexed("Option3", 0))->setChecked(true);
    for (int i = 0; i < 6; ++i) {
        if (setting_number(read(QStringLiteral("vc_header%1").arg(i), QStringLiteral("1x"))) == 1)
            control<QCheckBox>(indexed("Check18", i))->setChecked(true);
    }
    // The comparison is exact, matching the "True" that write_settings stores. The default text
    // differs from it, so without a stored value the first button stays chosen.
    if (read(QStringLiteral("VCheaderoption2"), QStringLiteral("0x")) == QLatin1String("True"))
        control<QRadioButton>(indexed("Option3", 1))->setChecked(true);
    auto *save_delay_list = control<QComboBox>(QStringLiteral("Combo4"));
    save_delay_list->clear();
    for (const QString &delay : save_delays())
        save_delay_list->addItem(delay);
    // Adding the first item to an empty combo box selects it. Dropping the selection makes a later
    // restore of index 0 a real change, so the Combo4 handler runs for it as well.
    save_delay_list->setCurrentIndex(-1);

    const std::vector<OptionSetting> options = restored_options(core::recordings_folder());
    for (size_t i = 0; i < options.size(); ++i) {
        const OptionSetting &o = options[i];
        // The nine boxes are cleared when the loop reaches this position and not earlier, so
        // options restored before it still find them unchanged.
        if (int(i) == file_name_boxes_first) {
            for (int b = 0; b < 9; ++b)
                control<QCheckBox>(indexed("Check17", b))->setChecked(false);
        }
        const QString text = read(o.value, o.default_text);
        QWidget *target = control(o.control);
        // An option whose control does not exist is skipped, and write_settings skips it likewise.
        if (!target)
            continue;
        // The casts below are unchecked, so each option's rule has to fit the real type of its
        // control.
        switch (o.rule) {
        // This rule sets the box both ways: a stored number other than 1 unticks it.
        case ReadRule::Box:
            static_cast<QCheckBox *>(target)->setChecked(setting_number(text) == 1);
            break;
        // This rule can only tick. A stored 0 leaves the box as it stands, including a tick that
        // another option's handler has just set.
        case ReadRule::BoxIfOne:
            if (setting_number(text) == 1)
                static_cast<QCheckBox *>(target)->setChecked(true);
            break;
        // A stored "False" is ignored; a button is released by choosing another one, not by its
        // own setting.
        case ReadRule::Choice:
            if (text == QLatin1String("True"))
                static_cast<QRadioButton *>(target)->setChecked(true);
            break;
        case ReadRule::ChoiceIfOne:
            if (setting_number(text) == 1)
                static_cast<QRadioButton *>(target)->setChecked(true);
            break;
        // An index outside the list keeps the current selection. With 5 entries 0 to 4 are
        // accepted, while the -1 saved when nothing was selected is passed over.
        case ReadRule::Index: {
            auto *combo = static_cast<QComboBox *>(target);
            const int index = setting_number(text);
            if (index >= 0 && index < combo->count())
                combo->setCurrentIndex(index);
            break;
        }
        case ReadRule::Caption: {
            auto *label = static_cast<QLabel *>(target);
            label->setText(text);
            label->setToolTip(text);
            // The text of this label doubles as the event log path, so the member must be set
            // along with it.
            if (o.control == QLatin1String("Label10"))
                event_log_path_ = text;
            break;
        }
        }
    }
}

void VirtualControlWindow::write_settings()
{
    // One write of the store for all of them.
    core::SettingsWriter store;
    // Widths are stored in twips under the names init_grid reads.
    for (int i = 0; i < 13; ++i)
        write(store, QStringLiteral("wvc%1").arg(i), QString::number(history_column_twips(i)));
    write(store, QStringLiteral("vc_color"), colour_value(back_color_));
    write(store, QStringLiteral("vc_colortxt"), colour_value(text_color_));
    write(store, QStringLiteral("vc_wstat"), padded_number(size_mode_));
    write(store, QStringLiteral("vc_ontop"), on_top_action_->isChecked() ? "1" : "0");
    write(store, QStringLiteral("vc_bold"), bold_font_action_->isChecked() ? "1" : "0");
    // The normal (restored) place and size, whatever state the window is in.
    const QRect normal = geometry_twips();
    write(store, QStringLiteral("vc396left"), twips_text(normal.x()));
    write(store, QStringLiteral("vc396top"), twips_text(normal.y()));
    for (int i = 0; i < 6; ++i)
        write(store, QStringLiteral("vc_header%1").arg(i),
            control<QCheckBox>(indexed("Check18", i))->isChecked() ? "1" : "0");
    write(store, QStringLiteral("VCheaderoption2"),
        control<QRadioButton>(indexed("Option3", 1))->isChecked() ? "True" : "False");
    write(store, QStringLiteral("vc_height"), twips_text(normal.height()));
    write(store, QStringLiteral("vc_width"), twips_text(normal.width()));
    // Minimized is tested first because a window can carry both states at once; such a window is
    // stored as 1, not 2.
    const int state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    write(store, QStringLiteral("vc_state"), QString::number(state));
    for (const OptionSetting &o : written_options()) {
        QWidget *source = control(o.control);
        if (!source)
            continue;
        // The form decides the stored text, and it has to suit the rule that reads the value back:
        // "1" or "0" for numeric rules, "True" or "False" for Choice.
        switch (o.form) {
        case WriteForm::Box:
            write(store, o.value, static_cast<QCheckBox *>(source)->isChecked() ? "1" : "0");
            break;
        case WriteForm::Choice:
            write(store, o.value,
                static_cast<QRadioButton *>(source)->isChecked() ? "True" : "False");
            break;
        case WriteForm::Index:
            write(
                store, o.value, QString::number(static_cast<QComboBox *>(source)->currentIndex()));
            break;
        case WriteForm::Text:
            write(store, o.value, static_cast<QLabel *>(source)->text());
            break;
        }
    }
    // This stores the position in the Combo3 list, not the rate in hertz, so reordering that list
    // would change the meaning of saved values.
    write(store, QStringLiteral("audiosamplerate"),
        QString::number(control<QComboBox>(QStringLiteral("Combo3"))->currentIndex()));
    write(store, QStringLiteral("audiochannels"), QString::number(capture_channels_));
    // The interval is taken from the timings in use, not from a control.
    write(store, QStringLiteral("interval"), QString::number(vc_.timings().poll_ms));
}

} // namespace scanner::vc
