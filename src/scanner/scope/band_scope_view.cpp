// The band scope window's view: the spectrum and waterfall drawn, the level scale with its gain
// and shift, the log threshold line, the marker under the mouse and the tuning to it.
#include "core/dialogs.h"
#include "core/folders.h"
#include "core/number_text.h"
#include "core/text_files.h"
#include "scanner/scope/band_scope_window.h"
#include "scanner/scope/scope_pictures.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace scanner::scope {

// Draws the model's statistics into the two pictures and turns mouse positions back into
// frequencies. The gain and shift buttons change view_ and the scale captions at once, while the
// graphs follow at their next draw. The spectrum is painted into the picture's image, and the
// marker and threshold positions are handed over beside it, so set_threshold() can move its line
// without redrawing the graph. spectrum_mouse_move() stores the marker frequency that
// tune_to_marker() later sends.
void BandScopeWindow::redraw_spectrum()
{
    spectrum_picture_->fit_image();
    QPainter p(&spectrum_picture_->image);
    int start = 1, end = 3200;
    spectrum_graph_.draw(p, spectrum_picture_->size(), model_.statistics, view_, 1, start, end);
    spectrum_picture_->marker_x = spectrum_graph_.marker_x;
    spectrum_picture_->threshold_y = spectrum_graph_.threshold_y;
    spectrum_picture_->update();
}

// This does not repaint the widget; callers follow it with waterfall_picture_->update().
void BandScopeWindow::draw_waterfall_row()
{
    const QString complaint = waterfall_graph_.draw(model_.statistics, view_, palette_);
    if (!complaint.isEmpty())
        core::dialogs().message(complaint);
}

// The bitmap is encoded once in memory and the same bytes go to both folders, so a failed encoding
// touches neither file.
void BandScopeWindow::save_waterfall()
{
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    if (!buffer.open(QIODevice::WriteOnly) || !waterfall_graph_.image().save(&buffer, "BMP"))
        return;
    for (const QString &folder : {core::app_data_folder(), core::data_folder()}) {
        core::make_folder_path(folder);
        core::write_text_file(folder + QStringLiteral("/waterfall.bmp"), bitmap);
    }
}

void BandScopeWindow::show_level_scale()
{
    // The scope:: is needed: inside this method the plain name would find the member function,
    // which takes no arguments.
    const ScaleCaptions captions = scope::show_level_scale(view_.scope_gain, view_.scope_shift);
    level_scale_labels_[1]->setText(captions.top);
    level_scale_labels_[2]->setText(captions.middle);
    level_scale_labels_[0]->setText(captions.bottom);
    graph_labels_[2]->setText(captions.gain);
}

void BandScopeWindow::gain_up_click()
{
    view_.scope_gain = gain_up(view_.scope_gain);
    show_level_scale();
}

void BandScopeWindow::gain_reset_click()
{
    view_.scope_gain = 1;
    show_level_scale();
}

void BandScopeWindow::gain_down_click()
{
    view_.scope_gain = gain_down(view_.scope_gain);
    show_level_scale();
}

void BandScopeWindow::shift_up_click()
{
    view_.scope_shift = shift_up(view_.scope_shift);
    show_level_scale();
}

void BandScopeWindow::shift_down_click()
{
    view_.scope_shift = shift_down(view_.scope_shift);
    show_level_scale();
}

void BandScopeWindow::reset_shift()
{
    view_.scope_shift = 0;
    show_level_scale();
}

// The model is not told here; sweep_reception() reads the slider on its next tick. Clearing the
// list keeps rows gathered under the old threshold from mixing with new ones.
void BandScopeWindow::set_threshold(int value)
{
    statistics_labels_[7]->setText(QString::number(value));
    statistics_labels_[8]->setText(QString::number(value));
    spectrum_graph_.place_threshold(value, spectrum_picture_->size());
    spectrum_picture_->threshold_y = spectrum_graph_.threshold_y;
    spectrum_picture_->update();
    clear_list();
}

void BandScopeWindow::spectrum_mouse_move(int x)
{
    if (model_.step_count == 0)
        return;
    // The division is in float because there may be more steps than pixels: 500 pixels for 1000
    // steps give 0.5, where whole numbers would give 0.
    const float d = float(spectrum_picture_->width()) / float(model_.step_count);
    if (d <= 0)
        return;
    // Steps count from 1. With 800 pixels and 400 steps d is 2, so x = 0 is step 1 and x = 5 is
    // step 3.
    const int n = 1 + int(float(x) / d);
    // The low end goes from units of 100 Hz to 10 Hz, the unit of the step code, and is widened
    // first so the product cannot overflow 32 bits.
    const std::int64_t f = std::int64_t(model_.sweep_low) * 10 + std::int64_t(model_.step_code) * n;
    marker_frequency_ = core::leading_number(fine_mhz_text(f));
    QString caption = QStringLiteral("Marker=") + locale_number(marker_frequency_);
    const auto level = [this, n](int column) {
        // tables_made is tested first, as there are no statistics before the first sweep. A step
        // without figures leaves its level blank.
        return model_.tables_made && model_.statistics.has(n)
            ? QString::number(model_.statistics.at(column, n))
            : QString();
    };
    caption += QStringLiteral(" sig:") + level(0) + QStringLiteral(" max:") + level(1)
        + QStringLiteral(" min:") + level(3);
    marker_label_->setText(caption);
}

// Only the caption changes here. marker_frequency_ keeps the value from the spectrum, so
// tune_to_marker() still goes there.
void BandScopeWindow::waterfall_mouse_move(int x)
{
    if (model_.step_count == 0)
        return;
    float d = float(spectrum_picture_->width()) / float(model_.step_count);
    if (d <= 0)
        d = 1;
    const int n = 1 + int(float(x) / d);
    const std::int64_t f = std::int64_t(model_.sweep_low) * 10 + std::int64_t(model_.step_code) * n;
    marker_label_->setText(QStringLiteral("Marker=") + fine_mhz_text(f));
}

// The command goes out only on an open link, but the label and the resume button change either
// way. A later tick may replace the label's text; its red colour stays until resume_click().
void BandScopeWindow::tune_to_marker()
{
    if (link_ && link_->is_open())
        link_->tune(tune_line(marker_frequency_));
    graph_labels_[4]->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    graph_labels_[4]->setText(locale_number(marker_frequency_));
    graph_buttons_[8]->setEnabled(true);
}

void BandScopeWindow::resume_click()
{
    if (link_)
        link_->resume();
    graph_buttons_[8]->setEnabled(false);
    graph_labels_[4]->setStyleSheet(QStringLiteral("color: rgb(0, 255, 0)"));
}

} // namespace scanner::scope
